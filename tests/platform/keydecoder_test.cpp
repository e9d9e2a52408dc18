// Terminal key sequences (xterm, tmux, rxvt, Linux console) to the program's key codes.
#include "platform/keydecoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace {

// Every key decoded from bytes that arrive together, plus whatever a long pause releases.
std::vector<int> decode(const std::string& bytes) {
  KeyDecoder d;
  d.feed(bytes);
  // Far longer than the 25 ms Esc wait, so a held Esc comes out as a key and an unfinished
  // sequence is dropped before the keys are collected.
  d.tick(1000);
  std::vector<int> keys;
  for (int k; (k = d.get()) >= 0;) keys.push_back(k);
  return keys;
}

// The name becomes part of the test's name, so it must be unique in the list and hold only
// letters, digits and underscores.
struct Seq {
  const char* name;
  std::string bytes;
  int key;
};

}  // namespace

class KeySequence : public testing::TestWithParam<Seq> {};

TEST_P(KeySequence, DecodesToOneKey) {
  // The whole list is compared, so a sequence that gives the right key but leaves its tail behind
  // as text fails too.
  EXPECT_EQ(decode(GetParam().bytes), std::vector<int>{GetParam().key});
}

// AltE's literal is in two pieces because a hex escape takes every hex digit after it, and e is
// one. In the xterm forms the number after the semicolon is one plus the modifiers: 5 is Ctrl (4),
// 2 is Shift (1). The bytes C3 AF are U+00EF, which is also o (6F) with its eighth bit set; they
// must give the letter's code page byte 8B, not Alt-O.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeySequence,
    testing::Values(
        Seq{"Backspace_Del", "\x7f", Key::Backspace}, Seq{"Backspace_CtrlH", "\b", Key::Backspace},
        Seq{"Enter_CR", "\r", Key::Enter}, Seq{"Enter_LF", "\n", Key::Enter},
        Seq{"Plus", "+", Key::Plus}, Seq{"Minus", "-", Key::Minus},
        Seq{"AltE", "\x1b"
                    "e",
            Key::AltE},
        Seq{"AltI", "\x1bi", Key::AltI}, Seq{"AltP", "\x1bp", Key::AltP},
        Seq{"AltS", "\x1bs", Key::AltS}, Seq{"AltL", "\x1bl", Key::AltL}, Seq{"AltShiftL", "\x1bL", Key::AltL},
        Seq{"F1_ss3", "\x1bOP", Key::F1}, Seq{"F2_ss3", "\x1bOQ", Key::F2}, Seq{"F3_ss3", "\x1bOR", Key::F3},
        Seq{"F4_ss3", "\x1bOS", Key::F4}, Seq{"F1_vt220", "\x1b[11~", Key::F1},
        Seq{"F1_linux", "\x1b[[A", Key::F1}, Seq{"F5_linux", "\x1b[[E", Key::F5},
        Seq{"F5", "\x1b[15~", Key::F5}, Seq{"F6", "\x1b[17~", Key::F6}, Seq{"F7", "\x1b[18~", Key::F7},
        Seq{"F8", "\x1b[19~", Key::F8}, Seq{"F9", "\x1b[20~", Key::F9}, Seq{"F10", "\x1b[21~", Key::F10},
        Seq{"F12", "\x1b[24~", Key::F12},
        Seq{"CtrlF1", "\x1b[1;5P", Key::CtrlF1}, Seq{"CtrlF1_oldxterm", "\x1bO5P", Key::CtrlF1},
        Seq{"CtrlF8", "\x1b[19;5~", Key::CtrlF8}, Seq{"CtrlF9", "\x1b[20;5~", Key::CtrlF9},
        Seq{"CtrlF10", "\x1b[21;5~", Key::CtrlF10}, Seq{"CtrlF10_rxvt", "\x1b[21^", Key::CtrlF10},
        Seq{"Home", "\x1b[H", Key::Home}, Seq{"Home_vt220", "\x1b[1~", Key::Home}, Seq{"Home_rxvt", "\x1b[7~", Key::Home},
        Seq{"Up", "\x1b[A", Key::Up}, Seq{"Up_app", "\x1bOA", Key::Up}, Seq{"PgUp", "\x1b[5~", Key::PgUp},
        Seq{"Left", "\x1b[D", Key::Left}, Seq{"Right", "\x1b[C", Key::Right}, Seq{"End", "\x1b[F", Key::End},
        Seq{"End_vt220", "\x1b[4~", Key::End}, Seq{"Down", "\x1b[B", Key::Down}, Seq{"Down_app", "\x1bOB", Key::Down},
        Seq{"PgDn", "\x1b[6~", Key::PgDn}, Seq{"Ins", "\x1b[2~", Key::Ins}, Seq{"Del", "\x1b[3~", Key::Del},
        Seq{"ShiftUpIsUp", "\x1b[1;2A", Key::Up},
        // st with its keypad in local mode
        Seq{"Ins_st_local", "\x1b[4h", Key::Ins}, Seq{"Del_st_local", "\x1b[P", Key::Del},
        // xterm's Meta as Esc (DECSET 1036), the eighth-bit forms being text
        Seq{"AltO", "\x1bo", Key::AltO}, Seq{"LetterNotAltO", "\xc3\xaf", 0x8B},
        Seq{"Utf8ToCodePage", "\xc3\xa9", 0x82}, Seq{"Utf8FrameChar", "\xe2\x95\x90", 0xCD}),
    [](const testing::TestParamInfo<Seq>& i) { return std::string(i.param.name); });

// What the terminal's description names wins; the rest is read as usual.
TEST(KeyDecoder, TheDescriptionsKeysComeFirst) {
  const struct {
    const char* name;
    // Pairs of a byte sequence and its key. Only the exact bytes match: a described CSI P leaves
    // CSI 1;5P to the usual reading.
    std::vector<std::pair<std::string, int>> described;
    std::string bytes;
    int key;
  } cases[] = {
      {"CSI P described as F1", {{"\x1b[P", Key::F1}}, "\x1b[P", Key::F1},
      {"CSI P not described", {{"\x1bOP", Key::F1}}, "\x1b[P", Key::Del},
      {"with parameters it stays Ctrl-F1", {{"\x1b[P", Key::F1}}, "\x1b[1;5P", Key::CtrlF1},
      {"an SS3 key", {{"\x1bOw", Key::Home}}, "\x1bOw", Key::Home},
      {"a tilde key", {{"\x1b[2~", Key::Del}}, "\x1b[2~", Key::Del},
      {"others as usual", {{"\x1b[P", Key::F1}}, "\x1b[3~", Key::Del},
  };
  for (const auto& c : cases) {
    // A new decoder for each case, so that no description carries over to the next.
    KeyDecoder d;
    d.describe(c.described);
    d.feed(c.bytes);
    d.tick(1000);
    EXPECT_EQ(d.get(), c.key) << c.name;
    EXPECT_EQ(d.get(), -1) << c.name;
  }
}

TEST(KeyDecoder, LoneEscArrivesAfterTwentyFiveMilliseconds) {
  KeyDecoder d;
  d.feed(0x1b);
  // The milliseconds until a held Esc counts as a key of its own; -1, as below, when nothing
  // waits.
  EXPECT_EQ(d.holdtime(), 25);
  d.tick(24);
  EXPECT_EQ(d.get(), -1) << "still waiting for the rest of a sequence";
  // Ticks add up: 24 and 1 reach the 25.
  d.tick(1);
  EXPECT_EQ(d.get(), Key::Esc);
  EXPECT_EQ(d.holdtime(), -1);
}

TEST(KeyDecoder, SequenceWithinTheWaitIsOneKeyAndLateBytesAreText) {
  KeyDecoder d;
  d.feed(0x1b);
  // The second argument is the time passed before the byte arrives. 20 ms is within the Esc wait,
  // so the bracket joins the Esc.
  d.feed('[', 20);
  d.feed('B', 100);  // the rest of a sequence may be late
  EXPECT_EQ(d.get(), Key::Down);
  EXPECT_EQ(d.get(), -1);

  d.feed(0x1b);
  d.feed('x', 31);  // after the Esc wait: Esc, then the letter
  EXPECT_EQ(d.get(), Key::Esc);
  EXPECT_EQ(d.get(), 'x');
}

TEST(KeyDecoder, EscTwiceIsTwoEscKeys) {
  // The second Esc neither completes a sequence with the first nor replaces it.
  EXPECT_EQ(decode("\x1b\x1b"), (std::vector<int>{Key::Esc, Key::Esc}));
}

TEST(KeyDecoder, BrokenAndUnknownSequencesNeverTurnIntoText) {
  EXPECT_EQ(decode("\x1b[1"), std::vector<int>{}) << "cut short";
  EXPECT_EQ(decode("\x1b[99~x"), std::vector<int>{'x'}) << "unknown key";
  // The number is too long for any integer type, yet everything up to the tilde must be swallowed
  // and the y after it kept.
  EXPECT_EQ(decode("\x1b[" + std::string(5000, '1') + "~y"), std::vector<int>{'y'}) << "endless";
  // Three more bytes belong to the report after its M, here a blank and two exclamation marks;
  // only z is typed text.
  EXPECT_EQ(decode("\x1b[M !!z"), std::vector<int>{'z'}) << "mouse report";
  // FF occurs nowhere in UTF-8, and 80 only continues a character already begun.
  EXPECT_EQ(decode("\xff\x80q"), std::vector<int>{'q'}) << "bytes that start no character";
}

TEST(KeyDecoder, ResetForgetsHeldBytesAndKeys) {
  KeyDecoder d;
  // Leaves two finished keys waiting and a sequence half read. Were the held bytes to survive the
  // reset, the tilde would complete CSI 2~ and give Ins.
  d.feed("ab\x1b[2");
  d.reset();
  d.feed("~");
  d.tick(1000);
  EXPECT_EQ(d.get(), '~');
  EXPECT_EQ(d.get(), -1);
}

TEST(KeyDecoder, RandomBytesGiveOnlyKeyCodes) {
  // A fixed seed, so that a failure can be repeated.
  std::mt19937 rng(12345);
  // One decoder takes the whole run, so each byte meets whatever state the earlier ones left.
  KeyDecoder d;
  for (int i = 0; i < 200000; ++i) {
    // At least a quarter of the bytes are Esc, to start many sequences, and the pauses of 0 to 39
    // ms fall on both sides of the 25 ms wait.
    d.feed(static_cast<uint8_t>(rng() % 4 == 0 ? 0x1b : rng()), static_cast<int>(rng() % 40));
    // Emptied after each byte, so the test stops at the first key out of range.
    for (int k; (k = d.get()) >= 0;) ASSERT_LT(k, 512);
  }
}
