// The printer stream: a printout counts as printed only when every byte reached the printer.
#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "../scratchdir.h"
#include "platform/textfile.h"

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

// The printer that stops taking bytes, the FIFO, the command: every printout has an answer in
// about the printer's bound, and the program is never held longer.
namespace {

using Clock = std::chrono::steady_clock;

long long msince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

constexpr int shortbound = 300;
const std::string big(200 << 10, 'b');  // more than a pipe holds

TEST(PrinterBound, FifoWithoutReaderDoesNotOpen) {
  ScratchDir dir;
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  Printer p;
  const auto t = Clock::now();
  EXPECT_FALSE(p.open("fifo"));
  EXPECT_LT(msince(t), 100);
  EXPECT_FALSE(p.isopen());
  EXPECT_NE(p.why().find("nobody reading"), std::string::npos) << p.why();
}

TEST(PrinterBound, FifoWhoseReaderStopsGivesUpAfterTheBoundAndRecovers) {
  ScratchDir dir;
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  const int reader = ::open("fifo", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Printer p;
  ASSERT_TRUE(p.open("fifo"));
  p.setbound(shortbound);
  const auto t = Clock::now();
  p.write(big);
  EXPECT_FALSE(p.flush());
  // The printer counts whole milliseconds from a truncated clock: its bound may end up to one
  // millisecond before this one's.
  EXPECT_GE(msince(t), shortbound - 1);
  EXPECT_LT(msince(t), shortbound + 1000);

  // The reader empties the pipe: the next printout goes through whole.
  char sink[4096];
  while (::read(reader, sink, sizeof sink) > 0) {
  }
  p.write("after\n");
  EXPECT_TRUE(p.flush());
  ASSERT_EQ(::read(reader, sink, sizeof sink), 6);
  EXPECT_EQ(std::string(sink, 6), "after\n");
  ::close(reader);

  // A reader gone for good is a print error, not the end of the program.
  p.write("nobody\n");
  EXPECT_FALSE(p.flush());
}

TEST(PrinterBound, SlowReaderThatKeepsReadingIsWaitedFor) {
  ScratchDir dir;
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  const int reader = ::open("fifo", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Printer p;
  ASSERT_TRUE(p.open("fifo"));
  p.setbound(shortbound);
  size_t got = 0;
  std::thread slow([&] {
    char sink[16 << 10];
    const auto t = Clock::now();
    while (got < big.size() && msince(t) < 10000) {
      std::this_thread::sleep_for(std::chrono::milliseconds(shortbound / 3));
      const ssize_t n = ::read(reader, sink, sizeof sink);
      if (n > 0) got += static_cast<size_t>(n);
    }
  });
  const auto t = Clock::now();
  p.write(big);
  const bool good = p.flush();
  const long long took = msince(t);
  slow.join();
  ::close(reader);
  EXPECT_TRUE(good);
  EXPECT_GT(took, shortbound) << "longer than the bound in all, never that long without progress";
  EXPECT_EQ(got, big.size());
}

TEST(PrinterCommand, ReceivesEachPrintoutOnItsInputAndItsStatusCounts) {
  ScratchDir dir;
  struct Case {
    const char* cmd;
    std::string text;
    bool good;
  } cases[] = {
      {"|cat >> out", "first\n", true},
      {"|cat >> out", big, true},
      {"|cat >/dev/null; exit 1", "refused\n", false},
      {"|exit 0", "", true},  // nothing printed: nothing started
      {"|no-such-command-here", "x\n", false},
  };
  std::string want;
  for (const Case& c : cases) {
    Printer p;
    p.setbound(shortbound);
    ASSERT_TRUE(p.open(c.cmd)) << c.cmd;
    p.write(c.text);
    EXPECT_EQ(p.flush(), c.good) << c.cmd;
    if (std::string(c.cmd) == "|cat >> out") want += c.text;
  }
  EXPECT_EQ(dir.read("out"), want);

  Printer p;
  ASSERT_TRUE(p.open("|cat >> twice"));
  for (const char* s : {"one\n", "two\n"}) {
    p.write(s);
    EXPECT_TRUE(p.flush());
  }
  EXPECT_EQ(dir.read("twice"), "one\ntwo\n") << "started again for each printout";
  p.write("");
  p.flush();
  EXPECT_FALSE(Printer().open("|  ")) << "a bare bar names no command";
}

TEST(PrinterCommand, NeverTalksToTheScreen) {
  ScratchDir dir;
  Printer p;
  ASSERT_TRUE(p.open("|exec 4>&1; readlink /proc/self/fd/4 /proc/self/fd/2 > where; cat > /dev/null"));
  p.write("x\n");
  EXPECT_TRUE(p.flush());
  EXPECT_EQ(dir.read("where"), "/dev/null\n/dev/null\n");
}

TEST(PrinterCommand, OneThatStallsIsKilledAfterTheBound) {
  ScratchDir dir;
  // Small printouts fit in the pipe and the command never ends; big ones never fit.
  for (const std::string& text : {std::string("small\n"), big}) {
    Printer p;
    p.setbound(shortbound);
    ASSERT_TRUE(p.open("|echo $$ > pid; exec sleep 30"));
    const auto t = Clock::now();
    p.write(text);
    EXPECT_FALSE(p.flush()) << text.size();
    EXPECT_LT(msince(t), 2 * shortbound + 1000) << text.size();
    const int pid = std::stoi(dir.read("pid"));
    EXPECT_NE(::kill(pid, 0), 0) << "the command is gone";
  }
}

// A process is gone, or a zombie its new parent has yet to reap.
bool gone(int pid) {
  for (int i = 0; i < 200; ++i) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const size_t paren = line.rfind(')');
    if (paren != std::string::npos && line.compare(paren, 3, ") Z") == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST(PrinterCommand, OneThatReadsSlowlyGetsTheWholePrintout) {
  // A line per 40 ms: eight seconds for 200 lines, far past the bound, taking bytes all along.
  ScratchDir dir;
  Printer p;
  ASSERT_TRUE(p.open("|while IFS= read -r l; do sleep 0.04; echo \"$l\"; done > out"));
  std::string text;
  for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + "\n";
  p.write(text);
  EXPECT_TRUE(p.flush());
  EXPECT_EQ(dir.read("out"), text);
}

TEST(PrinterCommand, HasTheExitBoundOnceItHasEveryByteAndTheWaitMayBeLeft) {
  ScratchDir dir;
  {
    // Past the progress bound after its last byte: still waited for.
    Printer p;
    p.setbound(shortbound);
    ASSERT_TRUE(p.open("|cat > out; sleep 0.6"));
    p.write("spooled\n");
    EXPECT_TRUE(p.flush());
    EXPECT_EQ(dir.read("out"), "spooled\n");
  }
  {
    Printer p;
    p.setbound(shortbound);
    p.setexitbound(2 * shortbound);
    ASSERT_TRUE(p.open("|cat > /dev/null; echo $$ > pid; exec sleep 30"));
    const auto t = Clock::now();
    p.write("x\n");
    EXPECT_FALSE(p.flush());
    EXPECT_GE(msince(t), 2 * shortbound - 1);  // whole milliseconds, as above
    EXPECT_TRUE(gone(std::stoi(dir.read("pid"))));
  }
  {
    // Left: the command finishes on its own, its result comes later, once.
    Printer p;
    p.setbound(shortbound);
    ASSERT_TRUE(p.open("|cat > out2; sleep 0.5; exit 3"));
    p.write("later\n");
    int asked = 0;
    EXPECT_TRUE(p.flush([&] { return ++asked > 2; }));
    EXPECT_TRUE(p.finishing());
    EXPECT_EQ(p.result(), -1);
    const auto t = Clock::now();
    int r;
    while ((r = p.result()) < 0 && msince(t) < 5000) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(r, 0) << "exit 3 is a print error";
    EXPECT_FALSE(p.finishing());
    EXPECT_EQ(p.result(), -1);
    EXPECT_EQ(dir.read("out2"), "later\n");
  }
  {
    // Leaving is not offered while the command still has bytes to take.
    Printer p;
    p.setbound(shortbound);
    ASSERT_TRUE(p.open("|echo $$ > pid; exec sleep 30"));
    p.write("never read\n");
    EXPECT_FALSE(p.flush([] { return true; }));
    EXPECT_FALSE(p.finishing());
  }
}

TEST(PrinterCommand, NothingItStartedOutlivesIt) {
  ScratchDir dir;
  Printer p;
  ASSERT_TRUE(p.open("|sleep 1000 & echo $! > bg; cat > /dev/null"));
  p.write("x\n");
  EXPECT_TRUE(p.flush());
  EXPECT_TRUE(gone(std::stoi(dir.read("bg")))) << "a job it left in the background";

  // One still finishing when the program goes: endall, as the exit and signal paths call it.
  Printer q;
  ASSERT_TRUE(q.open("|cat > /dev/null; sleep 1001 & echo $! > bg2; echo $$ > pid; wait"));
  q.write("y\n");
  EXPECT_TRUE(q.flush([] { return true; }));
  ASSERT_TRUE(q.finishing());
  for (int i = 0; i < 200 && dir.read("bg2").empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  Printer::endall();
  EXPECT_TRUE(gone(std::stoi(dir.read("bg2"))));
  EXPECT_TRUE(gone(std::stoi(dir.read("pid"))));
}

TEST(PrinterFile, ATerminalIsNoPrinter) {
  // A pseudo-terminal of our own stands for the one the program runs on.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string pts = ::ptsname(master);
  struct Case {
    std::string name;
    bool opens;
  } cases[] = {{"/dev/tty", false}, {"/dev/console", false}, {pts, false}, {"/dev/null", true}};
  for (const Case& c : cases) {
    if (::access(c.name.c_str(), F_OK) != 0) continue;  // a system without a console
    Printer p;
    EXPECT_EQ(p.open(c.name), c.opens) << c.name;
    EXPECT_EQ(p.why(), c.opens ? "" : c.name + ": a terminal, not a printer");
  }
  ::close(master);
}

TEST(PrinterFile, IsCreatedByTheFirstPrintoutOnly) {
  ScratchDir dir;
  Printer p;
  ASSERT_TRUE(p.open("PRN"));
  EXPECT_TRUE(p.isopen());
  EXPECT_FALSE(dir.exists("PRN"));
  EXPECT_TRUE(p.flush());
  EXPECT_FALSE(dir.exists("PRN")) << "an empty printout creates nothing";
  p.write("one\n");
  EXPECT_TRUE(p.flush());
  EXPECT_EQ(dir.read("PRN"), "one\n");

  dir.write("file", "");
  for (const char* bad : {"no-such-folder/PRN", "file/PRN"}) {
    Printer q;
    EXPECT_FALSE(q.open(bad)) << bad;
    EXPECT_NE(q.why().find(bad), std::string::npos) << q.why();
  }
  Printer folder;
  EXPECT_FALSE(folder.open("."));
}

TEST(PrinterFile, IsfileFindsTheSameFileUnderAnyName) {
  ScratchDir dir;
  dir.write("data.txt", "data\n");
  dir.write("other.txt", "other\n");
  ASSERT_EQ(::link("data.txt", "hard.txt"), 0);
  ASSERT_EQ(::symlink("data.txt", "soft.txt"), 0);
  ASSERT_EQ(::mkdir("sub", 0700), 0);
  struct Case {
    const char* printer;
    const char* file;
    bool same;
  } cases[] = {
      {"data.txt", "data.txt", true},
      {"DATA.TXT", "data.txt", true},
      {"hard.txt", "data.txt", true},
      {"soft.txt", "data.txt", true},
      {"sub/../data.txt", "data.txt", true},
      {"other.txt", "data.txt", false},
      {"data.txt", "missing.txt", false},
      // Neither there yet: the printer would create what is later read.
      {"save.dat", "SAVE.DAT", true},
      {"sub/save.dat", "save.dat", false},
  };
  for (const Case& c : cases) {
    Printer p;
    ASSERT_TRUE(p.open(c.printer)) << c.printer;
    EXPECT_EQ(p.isfile(c.file), c.same) << c.printer << " vs " << c.file;
  }
  Printer cmd;
  ASSERT_TRUE(cmd.open("|cat > data.txt"));
  EXPECT_FALSE(cmd.isfile("data.txt")) << "what a command does is its operator's business";
}

TEST(PrinterFile, AFileTheProgramReadIsNeverWritten) {
  ScratchDir dir;
  dir.write("price.dat", "data\n");
  TextFile f;
  ASSERT_TRUE(f.open("price.dat"));
  f.close();
  Printer p;
  ASSERT_TRUE(p.open("PRICE.DAT"));
  p.write("over the data\n");
  EXPECT_FALSE(p.flush());
  EXPECT_EQ(dir.read("price.dat"), "data\n");

  // Once that name holds another file, the old one's inode means nothing.
  ASSERT_EQ(::unlink("price.dat"), 0);
  dir.write("new.prn", "");
  Printer q;
  ASSERT_TRUE(q.open("new.prn"));
  q.write("fine\n");
  EXPECT_TRUE(q.flush());
}

}  // namespace
