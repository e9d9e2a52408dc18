// Text files as DOS read them (fgetl, CR LF, Ctrl-Z, "*eof", scrambled lines, byte offsets)
// and the DOS file-name rules, on files and in memory alike.
#include "platform/textfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

// A scratch folder of its own for each test.
class Scratch {
 public:
  // mkdtemp fills in the X's of its argument in place, so the template is a writable string of its
  // own. If it fails, dir_ stays empty and the destructor removes nothing.
  Scratch() {
    std::string tmpl = (fs::temp_directory_path() / "vq_textfile_XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~Scratch() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  const std::string& dir() const { return dir_; }
  // Takes a path relative to the scratch folder and makes the folders above it first. The stream
  // is a temporary, closed at the end of its statement, so the bytes are on disk before the path
  // is returned. Binary mode keeps CR LF as given.
  std::string write(const std::string& rel, const std::string& data) const {
    fs::path p = fs::path(dir_) / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << data;
    return p.string();
  }
  std::string read(const std::string& rel) const {
    std::ifstream in(fs::path(dir_) / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string dir_;
};

std::string scrambled(std::string line) {
  scramble(line.data(), line.size());
  return line;
}

}  // namespace

// Every reading test runs on a file on disk and on the same bytes in memory.
class Reading : public testing::TestWithParam<bool> {
 protected:
  // The test parameter picks the source: true writes the bytes to a scratch file and opens that,
  // false hands the same bytes to openmemory.
  TextFile& open(const std::string& data) {
    if (GetParam()) {
      EXPECT_TRUE(tf.open(scratch.write("data.txt", data)));
    } else {
      tf.openmemory(data);
    }
    return tf;
  }
  // Reads to the end with a buffer size of n. The buffer has eight bytes more, filled with 0x55,
  // and the byte at index n must still hold that value after each line. The stop above 10000 lines
  // ends a test whose reader fails to reach the end.
  Lines all(int n) {
    Lines out;
    std::vector<char> buf(static_cast<size_t>(n) + 8, '\x55');
    while (tf.fgetl(buf.data(), n)) {
      out.emplace_back(buf.data());
      EXPECT_EQ(buf[static_cast<size_t>(n)], '\x55') << "wrote past the buffer";
      if (out.size() > 10000) break;
    }
    return out;
  }
  Scratch scratch;
  TextFile tf;
};

INSTANTIATE_TEST_SUITE_P(TextFile, Reading, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "File" : "Memory"; });

struct PieceCase {
  const char* name;
  std::string data;
  int n;
  Lines lines;
};

class Pieces : public testing::TestWithParam<PieceCase> {};

// The buffer has exactly n bytes here, with no spare room as in Reading::all, so n counts the
// closing NUL too.
TEST_P(Pieces, FgetlReadsLinesAsDosTextModeDid) {
  TextFile tf;
  tf.openmemory(GetParam().data);
  Lines got;
  std::vector<char> buf(static_cast<size_t>(GetParam().n));
  while (tf.fgetl(buf.data(), GetParam().n)) got.emplace_back(buf.data());
  EXPECT_EQ(got, GetParam().lines);
}

// n includes the terminator: with n = 4 a piece holds three characters, so "abcdefgh\n" comes back
// as "abc", "def", "gh\n". A CR LF pair takes one place, which lets "ab\r\n" fit in n = 4 as
// "ab\n", while n = 3 gives "ab" and then "\n". The literals are split after \x1a because a hex
// escape would otherwise take the following c and d as more digits.
INSTANTIATE_TEST_SUITE_P(
    TextFile, Pieces,
    testing::Values(PieceCase{"CrLfIsOneLineEnd", "abc\r\ndef\r\n", 80, {"abc\n", "def\n"}},
                    PieceCase{"LfAlone", "abc\ndef\n", 80, {"abc\n", "def\n"}},
                    PieceCase{"LoneCrStays", "a\rb\r\n", 80, {"a\rb\n"}},
                    PieceCase{"LastLineWithoutEnd", "abc\ndef", 80, {"abc\n", "def"}},
                    PieceCase{"LongLineInPieces", "abcdefgh\n", 4, {"abc", "def", "gh\n"}},
                    PieceCase{"LineEndAsOwnPiece", "abc\n", 4, {"abc", "\n"}},
                    PieceCase{"CrLfFitsLastPlace", "ab\r\ncd\r\n", 4, {"ab\n", "cd\n"}},
                    PieceCase{"CrLfSplitByPiece", "ab\r\n", 3, {"ab", "\n"}},
                    PieceCase{"CtrlZEndsTheFile", "ab\r\n\x1a"
                                                  "cd\r\n",
                              80,
                              {"ab\n"}},
                    PieceCase{"CtrlZMidLine", "ab\x1a"
                                              "cd\n",
                              80,
                              {"ab"}},
                    PieceCase{"EofEndsTheFile", "one\ntwo\n*eof\nthree\n", 80, {"one\n", "two\n"}},
                    PieceCase{"EofWithMoreOnItsLine", "one\n*eof of makes\nthree\n", 80, {"one\n"}},
                    PieceCase{"NotQuiteEof", "*eo\n*EOF\nx\n", 80, {"*eo\n", "*EOF\n", "x\n"}},
                    PieceCase{"EmptyFile", "", 80, {}},
                    PieceCase{"BlankLines", "\r\n\r\n", 80, {"\n", "\n"}},
                    PieceCase{"ScrambledReadsPlain", scrambled("Hello world\n") + "plain\n", 80, {"Hello world\n", "plain\n"}},
                    PieceCase{"ScrambledEofEnds", "a\n" + scrambled("*eof\n") + "b\n", 80, {"a\n"}}),
    [](const testing::TestParamInfo<PieceCase>& i) { return i.param.name; });

TEST(Scramble, LineAndItsScrambledFormReadTheSame) {
  const Lines plain = {"Option 12;Sun roof;\n", "a\n", "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n",
                       "tail"};
  std::string file;
  for (const std::string& l : plain) {
    std::string s = scrambled(l);
    // The high first byte is what sets a stored scrambled line apart from plain text; the cast is
    // needed because char may be signed and would then compare as negative.
    EXPECT_GE(static_cast<unsigned char>(s[0]), 0x80) << "a scrambled plain line starts high";
    EXPECT_EQ(s.back(), l.back()) << "the last byte stays as it was";
    file += s;
    // A line without a line end has to be the last in the file, or the next one would run on from
    // it.
    if (l.back() != '\n') break;
  }
  TextFile tf;
  tf.openmemory(file);
  char buf[100];
  for (const std::string& l : plain) {
    ASSERT_TRUE(tf.fgetl(buf, sizeof buf));
    EXPECT_EQ(buf, l);
  }
  EXPECT_EQ(tf.fgetl(buf, sizeof buf), nullptr);
}

// The sample holds a control byte and 0xFF besides plain text. The check that one pass changes the
// string keeps a scramble that does nothing from passing.
TEST(Scramble, TwiceGivesTheOriginal) {
  std::string s = "Any text at all \x01\xff\n";
  std::string t = s;
  scramble(t.data(), t.size());
  EXPECT_NE(t, s);
  scramble(t.data(), t.size());
  EXPECT_EQ(t, s);
}

// fgetl returns three characters for "ab\r\n", but tell moves by the four stored bytes. Offsets
// are therefore usable with seek: 4 is the start of "cd", whatever the line looked like once read.
TEST_P(Reading, TellAndSeekAreByteOffsetsInTheStoredFile) {
  open("ab\r\ncd\r\nef\r\n");
  char buf[80];
  EXPECT_EQ(tf.tell(), 0);
  ASSERT_TRUE(tf.fgetl(buf, sizeof buf));
  EXPECT_EQ(tf.tell(), 4) << "a CR LF counts two bytes";
  ASSERT_TRUE(tf.fgetl(buf, sizeof buf));
  EXPECT_EQ(tf.tell(), 8);
  ASSERT_TRUE(tf.seek(4));
  ASSERT_TRUE(tf.fgetl(buf, sizeof buf));
  EXPECT_STREQ(buf, "cd\n");
  tf.rewind();
  ASSERT_TRUE(tf.fgetl(buf, sizeof buf));
  EXPECT_STREQ(buf, "ab\n");
}

TEST_P(Reading, PriceBlockAfterEofIsReachedBySeek) {
  // A make file: its model list ends at "*eof"; a price block follows at a known offset.
  const std::string list = "Make;Ford;\r\nModel;F100;\r\n*eof\r\n";
  open(list + "Price block\r\n*eof\r\nnext block\r\n");
  EXPECT_EQ(all(80), (Lines{"Make;Ford;\n", "Model;F100;\n"}));
  char buf[80];
  EXPECT_EQ(tf.fgetl(buf, sizeof buf), nullptr) << "nothing after *eof is read";
  // list ends with its "*eof" line, so its size is the offset of the first byte of the price
  // block. The seek also lifts the end state that made the fgetl above return null.
  ASSERT_TRUE(tf.seek(static_cast<long>(list.size())));
  EXPECT_EQ(all(80), Lines{"Price block\n"});
  // "Price block\r\n" is 13 bytes and "*eof\r\n" is 6, together 19: the position stands after the
  // whole marker line, not in front of it. Seeking to that same position is then enough to go on
  // with the next block.
  EXPECT_EQ(tf.tell(), static_cast<long>(list.size() + 19));
  ASSERT_TRUE(tf.seek(tf.tell()));
  EXPECT_EQ(all(80), Lines{"next block\n"});
}

TEST_P(Reading, SeekBeforeCtrlZReadsAgain) {
  // The Ctrl-Z is the byte at offset 4, after "ab\r\n". A seek to 0 meets it again and stops there
  // again, while a seek to 5 starts just behind it.
  open("ab\r\n\x1a"
       "cd\r\n");
  EXPECT_EQ(all(80), Lines{"ab\n"});
  ASSERT_TRUE(tf.seek(0));
  EXPECT_EQ(all(80), Lines{"ab\n"});
  ASSERT_TRUE(tf.seek(5));
  EXPECT_EQ(all(80), Lines{"cd\n"}) << "past the Ctrl-Z byte the rest is readable by position";
}

TEST_P(Reading, HugeBinaryLineComesBackInBoundedPieces) {
  std::string data(100000, 'x');
  // Puts a byte from 0x80 to 0xF7 at each seventh place, the first byte included, so that the line
  // starts high as a scrambled one does and pieces start with high and plain bytes alike.
  for (size_t i = 0; i < data.size(); i += 7) data[i] = static_cast<char>(0x80 + i % 120);
  data += "\r\nend\r\n";
  open(data);
  Lines got = all(80);
  ASSERT_FALSE(got.empty());
  // The short line after the huge one must come back by itself, which shows that the pieces stop
  // at the line end. The limit of 79 below is the buffer size of 80 less the terminator.
  EXPECT_EQ(got.back(), "end\n");
  for (const std::string& l : got) EXPECT_LE(l.size(), 79u);
}

TEST_P(Reading, NulBytesNeitherCrashNorStopTheFile) {
  // The length 6 is given because the constructor from a plain literal would stop at the NUL. The
  // first line comes back as "a" since all() copies up to the first NUL; its "b" is passed over
  // and "c" is still read.
  open(std::string("a\0b\nc\n", 6));
  Lines got = all(80);
  EXPECT_EQ(got, (Lines{"a", "c\n"}));
}

// Covers a file that was not opened, a buffer with room for the terminator alone, and a null
// buffer. All three give null, just as the end of the text does.
TEST(TextFile, ClosedOrTinyBufferReadsNothing) {
  TextFile tf;
  char buf[4] = "zz";
  EXPECT_EQ(tf.fgetl(buf, sizeof buf), nullptr);
  tf.openmemory("abc\n");
  EXPECT_EQ(tf.fgetl(buf, 1), nullptr);
  EXPECT_EQ(tf.fgetl(nullptr, 10), nullptr);
}

// The first line is read before the move, so b must take over the position along with the text and
// go on with "two". The moved-from object then reports itself closed.
TEST(TextFile, MovedFileKeepsItsPlace) {
  TextFile a;
  a.openmemory("one\ntwo\n");
  char buf[20];
  a.fgetl(buf, sizeof buf);
  TextFile b = std::move(a);
  ASSERT_TRUE(b.fgetl(buf, sizeof buf));
  EXPECT_STREQ(buf, "two\n");
  EXPECT_FALSE(a.isopen());
}

class DosNames : public testing::Test {
 protected:
  Scratch s;
};

TEST_F(DosNames, TrailingBlanksAreNotPartOfTheName) {
  const std::string path = s.write("VQ_conf.txt", "x");
  EXPECT_EQ(dosname(path + "   "), path);
  EXPECT_EQ(dosname(path + " \t\r\n"), path);
  TextFile tf;
  EXPECT_TRUE(tf.open(path + "  "));
}

TEST_F(DosNames, BackslashSeparatesFolders) {
  const std::string path = s.write("data/ford/f100.dat", "x");
  EXPECT_EQ(dosname(s.dir() + "\\data\\ford\\f100.dat"), path);
}

// Each part of the path, folders and file name, is matched without regard to case, and the result
// has the spelling found on disk. The trailing blank is dropped in the same call.
TEST_F(DosNames, NameDifferingOnlyInCaseIsUsedWhenTheExactOneIsMissing) {
  s.write("DATA/Ford/F100.DAT", "line\n");
  EXPECT_EQ(dosname(s.dir() + "\\data\\FORD\\f100.dat "), s.dir() + "/DATA/Ford/F100.DAT");
  TextFile tf;
  ASSERT_TRUE(tf.open(s.dir() + "\\data\\ford\\F100.dat"));
  char buf[20];
  ASSERT_TRUE(tf.fgetl(buf, sizeof buf));
  EXPECT_STREQ(buf, "line\n");
}

TEST_F(DosNames, ExactNameWinsOverOtherCases) {
  s.write("option.90", "exact");
  s.write("OPTION.90", "upper");
  EXPECT_EQ(dosname(s.dir() + "/OPTION.90"), s.dir() + "/OPTION.90");
  // On a file system that tells case apart both files exist side by side, so each exact request
  // must return its own name. For "Option.90" both are candidates, and the expected one comes
  // first in byte order, capitals before small letters.
  EXPECT_EQ(dosname(s.dir() + "/option.90"), s.dir() + "/option.90");
  // With neither exact, the choice does not depend on the folder's order.
  EXPECT_EQ(dosname(s.dir() + "/Option.90"), s.dir() + "/OPTION.90");
}

// The folder OUT is found as Out, and the missing last part is added as it was asked for, which
// lets a new file be created in an existing folder. When the folder is missing too, the path keeps
// its spelling.
TEST_F(DosNames, MissingFileKeepsTheFolderFound) {
  s.write("Out/keep", "");
  EXPECT_EQ(dosname(s.dir() + "\\OUT\\prn"), s.dir() + "/Out/prn");
  EXPECT_EQ(dosname(s.dir() + "/none/x.dat"), s.dir() + "/none/x.dat");
  TextFile tf;
  EXPECT_FALSE(tf.open(s.dir() + "/none/x.dat"));
}

// "/SUB" matches the folder "sub" by the case rule and still gives no file. A name of blanks is
// trimmed to nothing and is refused like the empty one.
TEST_F(DosNames, FoldersDoNotOpenAsFiles) {
  s.write("sub/f", "");
  EXPECT_EQ(dosopen(s.dir() + "/SUB", "rb"), nullptr);
  TextFile tf;
  EXPECT_FALSE(tf.open(s.dir() + "/sub"));
  EXPECT_FALSE(tf.open(""));
  EXPECT_FALSE(tf.open("   "));
}

// Regression: a configuration naming a device (FC;/dev/zero;) read it for ever at start-up,
// and a viewed /dev/zero printed without end on F8.
TEST_F(DosNames, DevicesAndPipesDoNotOpenForReading) {
  TextFile tf;
  for (const char* dev : {"/dev/zero", "/dev/null", "/dev/stdin", "/dev/tty"}) {
    EXPECT_FALSE(tf.open(dev)) << dev;
    EXPECT_EQ(dosopen(dev, "rb"), nullptr) << dev;
  }
  // The refusal of devices holds for reading; output to one has to go on working.
  Printer p;
  EXPECT_TRUE(p.open("/dev/null")) << "the printer may be a device";
}

TEST_F(DosNames, PrinterAppendsThroughTheSameRules) {
  s.write("Spool/PRN.TXT", "before\n");
  {
    // The inner block ends the printer's life before the file is read back, so nothing can still
    // be waiting in a buffer.
    Printer p;
    ASSERT_TRUE(p.open(s.dir() + "\\spool\\prn.txt  "));
    p.printf("%s %d\n", "line", 7);
    p.write(std::string(3000, 'w') + "\n");
    p.flush();
  }
  EXPECT_EQ(s.read("Spool/PRN.TXT"), "before\nline 7\n" + std::string(3000, 'w') + "\n");
}

TEST(Printer, CaptureCollectsLongFormattedLinesWhole) {
  Printer p;
  EXPECT_FALSE(p.isopen());
  // Text printed before capture() has nowhere to go and must not turn up in the captured text
  // later.
  p.printf("lost\n");
  p.capture();
  EXPECT_TRUE(p.isopen());
  std::string big(1500, 'q');
  p.printf("%s|%5d\n", big.c_str(), 42);
  EXPECT_EQ(p.captured(), big + "|   42\n");
}

namespace {

// The byte-at-a-time reading of DOS text mode, as lines were read before they were read a
// line at a time: CR LF as LF (also across the end of the buffer), Ctrl-Z ends the text.
std::vector<std::string> bytewise(const std::string& data, int n) {
  std::vector<std::string> lines;
  size_t pos = 0;
  // Kept outside the line loop: once Ctrl-Z is met, the calls for later lines must find the text
  // ended too.
  bool ended = false;
  for (;;) {
    std::string line;
    // The limit n - 1 leaves a place for the terminator that fgetl writes.
    while (!ended && static_cast<int>(line.size()) < n - 1 && pos < data.size()) {
      char c = data[pos++];
      if (c == 0x1A) {
        ended = true;
        break;
      }
      // The LF is taken together with its CR even when one place is left, so the pair is not
      // split: "ab\r\n" with n = 4 gives "ab\n" in one piece.
      if (c == '\r' && pos < data.size() && data[pos] == '\n') {
        ++pos;
        c = '\n';
      }
      line += c;
      if (c == '\n') break;
    }
    // A blank line still holds "\n", so an empty string means that the text is used up. The marker
    // is tested on each piece, not on whole lines: "abcd*eof" with n = 5 gives "abcd" and then
    // ends.
    if (line.empty() || line.compare(0, 4, "*eof") == 0) return lines;
    lines.push_back(line);
  }
}

}  // namespace

// A regression guard for the line-at-a-time reader: random texts of line ends, CRs, Ctrl-Z and
// "*eof" in every buffer size give the same lines as the byte loop.
TEST(TextFileLines, SameLinesAsTheByteLoop) {
  // The fixed seed makes each run use the same texts, so a failure can be repeated. The comma
  // expression first steps the seed, then yields 15 of its upper bits.
  uint32_t seed = 12345;
  auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  // CR and LF stand twice to make line ends and CR LF pairs frequent. Order matters: the first
  // seven entries are the ones used in most rounds, without Ctrl-Z or the letters of the marker.
  const char alphabet[] = {'a', 'b', '\r', '\n', '\r', '\n', ' ', 0x1A, '*', 'e', 'o', 'f'};
  for (int round = 0; round < 3000; ++round) {
    std::string data;
    const int len = static_cast<int>(rnd() % 60);
    // One round in seven draws from all twelve characters; the others use the first seven, so that
    // most texts are not cut short by an early Ctrl-Z.
    for (int i = 0; i < len; ++i) data += alphabet[rnd() % (round % 7 == 0 ? 12 : 7)];
    // Gives sizes from 2 to 13, which stay within the 16 bytes of buf below.
    const int n = 2 + static_cast<int>(rnd() % 12);
    TextFile f;
    f.openmemory(data);
    std::vector<std::string> got;
    char buf[16];
    while (f.fgetl(buf, n)) got.push_back(buf);
    ASSERT_EQ(got, bytewise(data, n)) << "n " << n << " data " << testing::PrintToString(data);
  }
}
