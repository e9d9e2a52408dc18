// Command-line switches: first character only, no dash or slash, order free.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/startup.h"

namespace {

// argv only borrows the strings, so args must outlive the call; as a parameter it does. sw starts
// from its own defaults, which the tests therefore check too.
Switches parse(std::vector<std::string> args) {
  std::vector<const char*> argv{"vquote"};
  for (auto& a : args) argv.push_back(a.c_str());
  Switches sw;
  parseswitches(sw, static_cast<int>(argv.size()), argv.data());
  return sw;
}

// Expected values after parsing. fscreen and Quit start at 1 and their switches turn them off; the
// other three start at 0.
struct SwitchCase {
  std::vector<std::string> args;
  int debug, fscreen, mono, meminfo, Quit;
};

// "debugging" counts as d, while "-d" begins with a dash and changes nothing. Repeating d leaves
// debug at 1, so a switch sets a value and does not count.
TEST(Switches, FirstCharacterOfEachArgumentDecides) {
  const SwitchCase cases[] = {
      {{}, 0, 1, 0, 0, 1},
      {{"d"}, 1, 1, 0, 0, 1},
      {{"D"}, 1, 1, 0, 0, 1},
      {{"debugging"}, 1, 1, 0, 0, 1},
      {{"-d"}, 0, 1, 0, 0, 1},
      {{"/d"}, 0, 1, 0, 0, 1},
      {{"b"}, 0, 0, 0, 0, 1},
      {{"Bios"}, 0, 0, 0, 0, 1},
      {{"m"}, 0, 1, 1, 0, 1},
      {{"M"}, 0, 1, 1, 0, 1},
      {{"s"}, 0, 1, 0, 1, 1},
      {{"Stack"}, 0, 1, 0, 1, 1},
      {{"q"}, 0, 1, 0, 0, 0},
      {{"Q"}, 0, 1, 0, 0, 0},
      {{"x", "", "7", "--help"}, 0, 1, 0, 0, 1},
      {{"Q", "s", "m", "b", "d"}, 1, 0, 1, 1, 0},
      {{"d", "d", "dd"}, 1, 1, 0, 0, 1},
  };
  for (const auto& c : cases) {
    std::string shown;
    // Quotes make an empty argument visible in a failure message.
    for (auto& a : c.args) shown += "'" + a + "' ";
    Switches sw = parse(c.args);
    EXPECT_EQ(sw.debug, c.debug) << shown;
    EXPECT_EQ(sw.fscreen, c.fscreen) << shown;
    EXPECT_EQ(sw.mono, c.mono) << shown;
    EXPECT_EQ(sw.meminfo, c.meminfo) << shown;
    EXPECT_EQ(sw.Quit, c.Quit) << shown;
  }
}

// --help, -h and --version are whole arguments, looked at before any switch; help wins.
TEST(Switches, HelpAndVersionAreWholeArguments) {
  const std::pair<std::vector<std::string>, Request> cases[] = {
      {{}, Request::run},
      {{"--help"}, Request::help},
      {{"-h"}, Request::help},
      {{"d", "--version"}, Request::version},
      {{"--version", "-h"}, Request::help},
      {{"help"}, Request::run},
      {{"--helpme"}, Request::run},
      {{"-v"}, Request::run},
      {{"version"}, Request::run},
      {{"--dir", "-h"}, Request::run},  // the folder's name, not a request
      {{"--dir", "--version"}, Request::run},
      {{"--dir", "-h", "-h"}, Request::help},
      {{"--dir", "--dir", "-h"}, Request::help},  // the second --dir is the folder
  };
  for (const auto& [args, want] : cases) {
    std::vector<const char*> argv{"vquote"};
    for (auto& a : args) argv.push_back(a.c_str());
    EXPECT_EQ(request(static_cast<int>(argv.size()), argv.data()), want) << (args.empty() ? "" : args[0]);
  }
  // The usage names every switch of the table and where the files are read.
  const std::string u = usage();
  for (const char* sw : {"d, D", "b, B", "m, M", "s, S", "Q, q", "current folder"})
    EXPECT_NE(u.find(sw), std::string::npos) << sw;
}

}  // namespace
