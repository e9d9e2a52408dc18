// Terminal bytes to program key codes (keys.h). Pure: the caller says how much time passed.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

class KeyDecoder {
 public:
  // A lone Esc is taken as the Esc key once this long has passed without a following byte.
  // Terminals send a whole sequence in one write, so 25 ms separates a key from a sequence
  // and keeps Esc, which leaves every screen, within 30 ms of the key press.
  static constexpr int escwait = 25;
  // Once a sequence is under way, its remaining bytes may be this late (slow links).
  static constexpr int seqwait = 300;

  // One byte, arriving elapsed_ms after the previous byte or tick.
  void feed(uint8_t byte, int elapsed_ms = 0);
  void feed(const std::string& bytes);
  // Time passed with no byte.
  void tick(int elapsed_ms);
  // Next decoded key, or -1.
  int get();
  // Milliseconds until a held-back sequence resolves by itself; -1 when nothing is held.
  int holdtime() const;
  // Forget held bytes and decoded keys (typed-ahead input is being discarded).
  void reset();
  // The key sequences the terminal's description names (bytes, key): they win over the usual
  // reading of the same bytes. "ESC [ P" is F1 only where one of them says so, else Delete
  // (st's with its keypad in local mode).
  void describe(std::vector<std::pair<std::string, int>> keys);

 private:
  enum class State { Ground,
                     Esc,
                     Csi,
                     Ss3,
                     LinuxF,
                     Utf8,
                     Skip };

  void ground(uint8_t b);
  void escape(uint8_t b);
  void csi(uint8_t b);
  void ss3(uint8_t b);
  void utf8(uint8_t b);
  void finishcsi(char final);
  int described(char intro, char final) const;
  void expire();
  void emit(int key) { keys_.push_back(key); }
  void start(State s);

  State state_ = State::Ground;
  int waited_ = 0;      // ms since the last byte of a held sequence
  std::string params_;  // parameter bytes of the sequence in progress (at most a few kept)
  bool overlong_ = false;
  char32_t uchar_ = 0;  // UTF-8 character being assembled
  int uneed_ = 0;       // continuation bytes still to come
  int skip_ = 0;        // raw bytes of a mouse report still to swallow
  std::deque<int> keys_;
  std::vector<std::pair<std::string, int>> described_;
};
