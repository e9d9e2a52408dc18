// Text references: pool offsets, universal numbers and what switch d tells of bad ones.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "readers_rig.h"
#include "platform/headless.h"

namespace {

TEST(Datapt, PoolOffsetsAndUniversalNumbers) {
  rig::Pool p;
  struct Row {
    int xr;
    const char* text;
  } rows[] = {
      {256, "Coupe"},
      {300, "At three hundred"},
      {303, "three hundred"},  // an offset, wherever it falls
      {255, ""},               // the pool holds nothing below 256
      {254, ""},               // a universal number, and none is ever loaded
      {12, "Tinted glass"},    // not the pool's text at 12
      {190, "Warranty: 3 years"},
      {7, ""},  // not in the universal file
      {0, ""},
      {-3, ""},
      {poolsize - 1, ""},
      {poolsize, ""},
      {32767, ""},
  };
  for (const Row& r : rows) {
    const char* t = datapt(p.ps, r.xr);
    ASSERT_NE(t, nullptr) << r.xr;
    EXPECT_STREQ(t, r.text) << r.xr;
  }
  // A text that runs to the pool's end without its NUL is not read past the pool.
  std::memset(p.ps.stringpt + poolsize - 10, 'x', 10);
  EXPECT_STREQ(datapt(p.ps, poolsize - 10), "");
}

TEST(Datapt, BadReferencesToldOnlyWithSwitchD) {
  rig::Pool p;
  struct Row {
    int xr;
    const char* message;  // nullptr: none
  } rows[] = {
      {0, "Universal option 0 requested."},
      {7, "Error for 7 on info data."},
      {254, "Error for 254 on info data."},
      {12, nullptr},
      {255, nullptr},
      {300, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.xr);
    for (int debug : {0, 1}) {
      Headless con{' ', ' '};
      datapt(p.ps, r.xr, &con, debug);
      bool told = debug && r.message;
      EXPECT_EQ(con.keysleft(), told ? 1u : 2u) << debug;
      if (told) {
        EXPECT_EQ(con.script().shown.text(23, 3, static_cast<int>(std::strlen(r.message))), r.message);
        EXPECT_EQ(con.script().shown.text(24, 3, 24), "Hit any key to continue.");
      }
    }
  }
  // Each resolution tells it again.
  Headless con{' ', ' ', ' '};
  datapt(p.ps, 7, &con, 1);
  datapt(p.ps, 7, &con, 1);
  EXPECT_EQ(con.keysleft(), 1u);
}

}  // namespace
