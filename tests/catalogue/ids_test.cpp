// Ids as the readers and the lookup see them.
#include <gtest/gtest.h>

#include "readers_rig.h"

namespace {

// An id given twice names its first entry, styles before options; a caption's blank id is
// named by nothing.
TEST(Relations, DuplicateIdsNameTheFirstEntry) {
  rig::Loaded l;
  bigbuf& b = l.load(">S\nX1;O;1;2;x\n>O\nA1;O;1;2;a\nA1;O;3;4;b\nX1;O;1;2;c\n>C;Cap;\n CAP;i;A1;X1;       ;\n"
                     " CAP;$;A1;5;6\n");
  ASSERT_EQ(b.optcnt, 5);
  const option& cap = b.options[4];
  ASSERT_EQ(cap.iecnt, 2);
  EXPECT_EQ(b.ie[cap.iexr].ref, 1);
  EXPECT_EQ(b.ie[cap.iexr + 1].ref, 0);
  ASSERT_EQ(cap.prcnt, 1);
  EXPECT_EQ(b.pchg[cap.prxr].ref, 1);
  EXPECT_EQ(findopt(b, "X1     ", 1), 0);
  EXPECT_EQ(findopt(b, "A1     ", 1), 1);
  EXPECT_EQ(findopt(b, "A1", 1), 1);  // a shorter id compares only its own characters
  EXPECT_EQ(findopt(b, "       ", 1), -1);
}

}  // namespace
