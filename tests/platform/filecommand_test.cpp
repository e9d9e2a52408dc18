// Commands handed a file: how their words are split, and that the file's name reaches them as
// one argument whatever it holds, without a shell ever reading it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/filecommand.h"
#include "../scratchdir.h"

namespace {

using Words = std::vector<std::string>;

TEST(CommandWords, SplitAtBlanksQuotesKeepThem) {
  const struct {
    const char* line;
    Words words;
  } cases[] = {
      {"lp -d office", {"lp", "-d", "office"}},
      {"  mail   -s \"Your quote\"  a@b.example ", {"mail", "-s", "Your quote", "a@b.example"}},
      {"a 'b c'd \"\" e", {"a", "b cd", "", "e"}},
      {"x\\ y z", {"x y", "z"}},
      // What a shell would act on is plain text here.
      {"echo $(rm -rf x); `id` | cat > f", {"echo", "$(rm", "-rf", "x);", "`id`", "|", "cat", ">", "f"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    std::string bad;
    EXPECT_EQ(commandwords(c.line, bad), c.words) << c.line;
    EXPECT_EQ(bad, "") << c.line;
  }
  std::string bad;
  EXPECT_TRUE(commandwords("mail -s 'open", bad).empty());
  EXPECT_EQ(bad, "a ' quote is not closed");
}

struct RunFile : ::testing::Test {
  ScratchDir dir;
  std::string script(const std::string& name, const std::string& body) {
    dir.write(name, "#!/bin/sh\n" + body);
    const std::string path = dir.path() + "/" + name;
    ::chmod(path.c_str(), 0700);
    return path;
  }
};

TEST_F(RunFile, TheFileIsOneArgumentNeverShellText) {
  const std::string rec = script("rec.sh", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$0.args\"\n");
  const std::string name = dir.path() + "/O'Brien; \"Dana\" $(touch pwned) `touch pwned2` & x.pdf";
  dir.write(name.substr(dir.path().size() + 1), "%PDF-");
  EXPECT_EQ(runwithfile({rec, "first word", "-x"}, name, dir.path(), 5000), "");
  EXPECT_EQ(dir.read("rec.sh.args"), "[first word]\n[-x]\n[" + name + "]\n");
  EXPECT_FALSE(dir.exists("pwned"));
  EXPECT_FALSE(dir.exists("pwned2"));
}

TEST_F(RunFile, ItsStatusCounts) {
  const struct {
    std::string body;
    std::string why;
  } cases[] = {
      {"exit 0\n", ""},
      {"exit 3\n", " ended with status 3"},
      {"kill -9 $$\n", " was ended by signal 9"},
      {"exec sleep 10\n", " did not finish in 0 s"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string s = script("s" + std::to_string(++n) + ".sh", c.body);
    EXPECT_EQ(runwithfile({s}, "f.pdf", "", 300), c.why.empty() ? "" : s + c.why) << c.body;
  }
  EXPECT_EQ(runwithfile({dir.path() + "/missing"}, "f.pdf", "", 1000), dir.path() + "/missing: No such file or directory");
  EXPECT_EQ(runwithfile({}, "f.pdf", "", 1000), "no command");
}

// As a printer command: the terminal is not its to write on, and what it leaves running ends
// with it.
TEST_F(RunFile, ItNeitherReachesTheTerminalNorOutlivesItself) {
  const std::string s = script("bg.sh",
                               "sleep 1000 & echo $! > \"$0.bg\"\n"
                               "if (echo x > /dev/tty) 2>/dev/null; then echo yes; else echo no; fi > \"$0.tty\"\n");
  EXPECT_EQ(runwithfile({s}, "f.pdf", "", 5000), "");
  EXPECT_EQ(dir.read("bg.sh.tty"), "no\n");
  const int bg = std::stoi(dir.read("bg.sh.bg"));
  // Gone, or a zombie no one has reaped yet.
  bool gone = false;
  for (int i = 0; i < 200 && !gone; ++i) {
    std::ifstream stat("/proc/" + std::to_string(bg) + "/stat");
    std::string line;
    gone = !std::getline(stat, line) || line.find(") Z") != std::string::npos;
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(gone) << "a job it left in the background";
}

bool ended(int pid) {
  for (int i = 0; i < 200; ++i) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.find(") Z") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST_F(RunFile, WhatLeavesItsSessionIsEndedToo) {
  // setsid takes a process out of the command's session, and so out of reach of its kill; a
  // grandchild of it comes back only once the process between has gone.
  const std::string s = script("away.sh",
                               "setsid sleep 1003 & echo $! > \"$0.setsid\"\n"
                               "nohup sleep 1004 >/dev/null 2>&1 & echo $! > \"$0.nohup\"\n"
                               "setsid sh -c 'sleep 1005 & echo $! > \"$1\"; wait' sh \"$0.deep\" &\n"
                               "while [ ! -s \"$0.deep\" ]; do sleep 0.01; done\n");
  EXPECT_EQ(runwithfile({s}, "f.pdf", "", 5000), "");
  for (const char* f : {"away.sh.setsid", "away.sh.nohup", "away.sh.deep"}) {
    const std::string pid = dir.read(f);
    ASSERT_FALSE(pid.empty()) << f;
    EXPECT_TRUE(ended(std::stoi(pid))) << f << ": still running";
    if (!ended(std::stoi(pid))) ::kill(std::stoi(pid), SIGKILL);
  }
}

// Looked at rather than waited for: a look does not wait, the bound still holds, and whatever
// is left of it goes with its owner.
TEST_F(RunFile, ALookedAtCommandEndsWithinItsBoundOrWithItsOwner) {
  const std::string s = script("slow.sh", "sleep 0.2; exit 4\n");
  FileCommand c;
  ASSERT_TRUE(c.start({s}, "f.pdf", "", 5000));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(c.step(), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  int r;
  while ((r = c.step()) < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(c.why(), s + " ended with status 4");
  EXPECT_FALSE(c.running());

  FileCommand late;
  ASSERT_TRUE(late.start({script("late.sh", "exec sleep 10\n")}, "f.pdf", "", 200));
  while ((r = late.step()) < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(late.why(), dir.path() + "/late.sh did not finish in 0 s");

  const std::string bg = script("bg.sh", "sleep 1006 & echo $! > \"$0.bg\"; wait\n");
  {
    FileCommand owned;
    ASSERT_TRUE(owned.start({bg}, "f.pdf", "", 5000));
    for (int i = 0; i < 400 && dir.read("bg.sh.bg").empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(owned.step(), -1);
  }
  const std::string pid = dir.read("bg.sh.bg");
  ASSERT_FALSE(pid.empty());
  EXPECT_TRUE(ended(std::stoi(pid))) << "its job outlived its owner";
}

}  // namespace
