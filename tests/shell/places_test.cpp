// The catalogue folder on the command line, the demo's whereabouts, and output names that never
// land in the catalogue folder.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/places.h"
#include "shell/startup.h"
#include "shell_rig.h"

namespace {

std::vector<const char*> argvof(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"vquote"};
  for (auto& a : args) argv.push_back(a.c_str());
  return argv;
}

std::string shown(const std::vector<std::string>& args) {
  std::string s;
  for (auto& a : args) s += "'" + a + "' ";
  return s;
}

TEST(Place, DirAndDemoFromTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    std::string dir;
    bool demo;
    bool error;
  };
  const Case cases[] = {
      {{}, "", false, false},
      {{"d", "m"}, "", false, false},
      {{"--dir", "/srv/cat"}, "/srv/cat", false, false},
      {{"b", "--dir", "demo", "s"}, "demo", false, false},
      {{"--dir=rel/cat"}, "rel/cat", false, false},
      {{"--demo", "Q"}, "", true, false},
      {{"--dir"}, "", false, true},
      {{"d", "--dir", ""}, "", false, true},
      {{"--dir="}, "", false, true},
      {{"--dir", "a", "--demo"}, "", false, true},
      {{"--demo", "--dir=a"}, "", false, true},
      {{"--dir", "a", "--dir", "b"}, "", false, true},
      // The value of --dir is taken whole, even when it looks like an option.
      {{"--dir", "--demo"}, "--demo", false, false},
      {{"--directory", "x", "-dir"}, "", false, false},
  };
  for (const auto& c : cases) {
    const auto argv = argvof(c.args);
    const Place p = catalogueplace(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(p.dir, c.dir) << shown(c.args);
    EXPECT_EQ(p.demo, c.demo) << shown(c.args);
    EXPECT_EQ(!p.error.empty(), c.error) << shown(c.args) << p.error;
  }
}

// A folder after --dir is no switch, whatever letter it starts with; everything else still is.
TEST(Place, FolderAfterDirIsNoSwitch) {
  struct Case {
    std::vector<std::string> args;
    int debug, fscreen, meminfo;
  };
  const Case cases[] = {
      {{"--dir", "demo"}, 0, 1, 0},
      {{"--dir", "bin", "d"}, 1, 1, 0},
      {{"s", "--dir", "d", "b"}, 0, 0, 1},
      {{"--dir=demo"}, 0, 1, 0},
      {{"--demo", "d"}, 1, 1, 0},
      {{"--dir", "--dir", "d"}, 1, 1, 0},
  };
  for (const auto& c : cases) {
    const auto argv = argvof(c.args);
    Switches sw;
    parseswitches(sw, static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(sw.debug, c.debug) << shown(c.args);
    EXPECT_EQ(sw.fscreen, c.fscreen) << shown(c.args);
    EXPECT_EQ(sw.meminfo, c.meminfo) << shown(c.args);
  }
}

TEST(Place, OutputNamesResolveAgainstTheStartFolder) {
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"/home/sales", "PRN", "/home/sales/PRN"},
      {"/home/sales/", "out.prn", "/home/sales/out.prn"},
      {"/home/sales", "spool\\OUT.PRN ", "/home/sales/spool\\OUT.PRN "},
      {"/home/sales", "../shared/prn", "/home/sales/../shared/prn"},
      {"/home/sales", "/dev/usb/lp0", "/dev/usb/lp0"},
      {"/home/sales", "\\dev\\lp0", "\\dev\\lp0"},
      {"/home/sales", "|lpr -P front", "|lpr -P front"},
      {"/home/sales", "  |lpr", "  |lpr"},
      {"/home/sales", "", ""},
      {"/home/sales", "   ", "   "},
      {"", "PRN", "PRN"},
  };
  for (const auto& [start, name, want] : cases) EXPECT_EQ(outputpath(start, name), want) << start << " + " << name;
}

TEST(Place, DemoIsLookedForBesideTheProgramFirst) {
  using V = std::vector<std::string>;
  const std::tuple<std::string, std::string, V> cases[] = {
      // Installed (also under a staging folder): the prefix's share/, then the built-in prefix.
      {"/opt/vq/bin/vquote", "/src/build", V{"/opt/vq/share/vquote/demo", "/usr/local/share/vquote/demo"}},
      // Run from its build folder: the source tree's demo before anything installed elsewhere.
      {"/src/build/vquote", "/src/build",
       V{"/src/share/vquote/demo", "/src/demo", "/usr/local/share/vquote/demo"}},
      {"/vquote", "/src/build", V{"/share/vquote/demo", "/usr/local/share/vquote/demo"}},
      {"", "/src/build", V{"/usr/local/share/vquote/demo"}},
  };
  for (const auto& [exe, build, want] : cases)
    EXPECT_EQ(democandidates(exe, build, "/src/demo", "/usr/local/share"), want) << exe;
  // This test program lives in the build folder, so the source demo is found.
  const std::string d = demodir();
  ASSERT_FALSE(d.empty());
  EXPECT_TRUE(std::filesystem::exists(d + "/config.94")) << d;
}

// The printer of a catalogue in a read-only folder writes in the start folder: a printer file
// with a relative name is made there, and a command runs there, so its own relative names
// ("|cat >> quote.prn") land there too.
TEST(Place, PrinterWritesInTheStartFolderNotTheCatalogue) {
  for (const char* printer : {"P1;quote.prn;", "PP;|cat >> quote.prn;"}) {
    ScratchDir start;
    const std::string cat = start.path() + "/catalogue";
    ASSERT_EQ(::mkdir(cat.c_str(), 0755), 0);
    std::ofstream(cat + "/config.94") << printer << "\n";
    ASSERT_EQ(::chmod(cat.c_str(), 0555), 0);
    ASSERT_EQ(::chdir(cat.c_str()), 0);
    Rig r;
    r.app.startdir = start.path();
    init(r.app, 7);  // a message would wait for a key the rig does not have, and throw
    r.app.prn.write("line\n");
    EXPECT_TRUE(r.app.prn.flush()) << printer;
    r.app.prn.close();
    EXPECT_EQ(start.read("quote.prn"), "line\n") << printer;
    EXPECT_FALSE(std::filesystem::exists(cat + "/quote.prn")) << printer;
    ASSERT_EQ(::chdir(start.path().c_str()), 0);
    ::chmod(cat.c_str(), 0755);
  }
}

}  // namespace
