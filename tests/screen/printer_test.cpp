// The printer stream: a printout counts as printed only when every byte reached the file.
#include "screen/printer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "../scratchdir.h"

namespace {

std::string slurp(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Printer, FlushTellsWhetherThePrintoutArrived) {
  ScratchDir dir;
  Printer p;
  ASSERT_TRUE(p.open("PRN"));
  p.write("line one\n");
  p.printf("%d\n", 42);
  EXPECT_TRUE(p.flush());
  EXPECT_EQ(slurp("PRN"), "line one\n42\n");

  // A device that takes nothing: the bytes wait in the buffer, the flush finds out.
  ASSERT_TRUE(p.open("/dev/full"));
  p.write("lost\n");
  EXPECT_FALSE(p.flush());
  // A printout larger than the buffer fails at the write itself; still one answer.
  p.write(std::string(1 << 16, 'x'));
  p.write("more\n");
  EXPECT_FALSE(p.flush());
  // Each printout is judged on its own: nothing written, nothing lost.
  EXPECT_TRUE(p.flush());
}

TEST(Printer, NoPrinterIsNeverSuccess) {
  Printer p;
  p.write("nowhere\n");
  EXPECT_FALSE(p.flush());
  p.capture();
  p.write("kept\n");
  EXPECT_TRUE(p.flush());
  EXPECT_EQ(p.captured(), "kept\n");
}

}  // namespace
