// The model's colour and trim lines: the note lines under a caption that names them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/notelines.h"
#include "readers_rig.h"

namespace {

TEST(NoteLines, ColoursAndTrimsUnderTheirOwnCaptionsOnly) {
  rig::Loaded l;
  l.load(">S\nS1;O;100;120;Sedan\n>O\nA;O;171;201;Option A\n"
         ">C;Paint colours;\n?RED;c;0;0;  Garnet red  \n?BLUE;c;0;0;Harbour blue\n"
         ">C;Interior trim;\n?GREY;c;0;0;Grey cloth trim\n"
         ">C;Appearance and protection;\n?PAINT;c;0;0;Solid paint colours at no extra charge\n"
         ">C;EXTERIOR COLOR;\n?WHITE;c;0;0;Polar white\n"
         ">C;Upholstery;\n?LEATH;c;0;0;Leather\n");
  EXPECT_EQ(notelines(l.ps, l.b(), true), (std::vector<std::string>{"Garnet red", "Harbour blue", "Polar white"}));
  EXPECT_EQ(notelines(l.ps, l.b(), false), (std::vector<std::string>{"Grey cloth trim", "Leather"}));
  // No caption that names them: none.
  rig::Loaded bare;
  bare.load(">S\nS1;O;100;120;Sedan\n>O\n?RED;c;0;0;Garnet red\n");
  EXPECT_TRUE(notelines(bare.ps, bare.b(), true).empty());
}

}  // namespace
