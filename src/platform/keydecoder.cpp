// Decoding of xterm, tmux, rxvt and Linux console key sequences into PC key codes.
#include "platform/keydecoder.h"

#include <cstdlib>
#include <utility>

#include "platform/cp437.h"
#include "platform/keys.h"

int altscan(int letter) {
  // PC scan codes of the letter keys, as Alt reports them.
  static const char qwerty[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
  if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
  if (letter < 'a' || letter > 'z') return 0;
  for (int i = 0; i < static_cast<int>(sizeof qwerty); ++i)
    if (qwerty[i] == letter) return 16 + i;
  return 0;
}

namespace {

constexpr int shift = 1, alt = 2, ctrl = 4;  // xterm's modifier parameter minus one

// PC scan code of Alt with a digit or punctuation key (shifted or not); 0 when none.
int altpunct(int c) {
  static const char digits[] = "1234567890-=";
  static const char shifted[] = "!@#$%^&*()_+";
  for (int i = 0; i < 12; ++i)
    if (c == digits[i] || c == shifted[i]) return 0x78 + i;
  switch (c) {
    case '[':
    case '{': return 0x1A;
    case ']':
    case '}': return 0x1B;
    case ';':
    case ':': return 0x27;
    case '\'':
    case '"': return 0x28;
    case '`':
    case '~': return 0x29;
    case '\\':
    case '|': return 0x2B;
    case ',':
    case '<': return 0x33;
    case '.':
    case '>': return 0x34;
    case '/':
    case '?': return 0x35;
    default: return 0;
  }
}

// F1-F12 with modifiers: Ctrl wins over Alt, Alt over Shift, as the PC keyboard reports them.
int fkey(int n, int mod) {
  if (n >= 1 && n <= 10) {
    if (mod & ctrl) return 300 + 0x5E + n - 1;
    if (mod & alt) return 300 + 0x68 + n - 1;
    if (mod & shift) return 300 + 0x54 + n - 1;
    return 300 + 0x3B + n - 1;
  }
  if (n == 11 || n == 12) {
    const int k = n - 11;
    if (mod & ctrl) return 300 + 0x89 + k;
    if (mod & alt) return 300 + 0x8B + k;
    if (mod & shift) return 300 + 0x87 + k;
    return 300 + 0x85 + k;
  }
  return -1;
}

enum Nav { Home,
           Up,
           PgUp,
           Left,
           Right,
           End,
           Down,
           PgDn,
           Ins,
           Del };

// Cursor keys: plain (Shift gives the same), Ctrl, Alt scan codes.
int navkey(Nav n, int mod) {
  static const int codes[10][3] = {
      {0x47, 0x77, 0x97},
      {0x48, 0x8D, 0x98},
      {0x49, 0x84, 0x99},
      {0x4B, 0x73, 0x9B},
      {0x4D, 0x74, 0x9D},
      {0x4F, 0x75, 0x9F},
      {0x50, 0x91, 0xA0},
      {0x51, 0x76, 0xA1},
      {0x52, 0x92, 0xA2},
      {0x53, 0x93, 0xA3},
  };
  return 300 + codes[n][mod & ctrl ? 1 : mod & alt ? 2
                                                   : 0];
}

// Key of a "CSI n ~" sequence (vt220, xterm, rxvt, Linux console), or -1.
int tildekey(int n, int mod) {
  switch (n) {
    case 1:
    case 7: return navkey(Home, mod);
    case 2: return navkey(Ins, mod);
    case 3: return navkey(Del, mod);
    case 4:
    case 8: return navkey(End, mod);
    case 5: return navkey(PgUp, mod);
    case 6: return navkey(PgDn, mod);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return fkey(n - 10, mod);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return fkey(n - 11, mod);
    case 23:
    case 24: return fkey(n - 12, mod);
    // rxvt and the Linux console send Shift-F3 to Shift-F10 as F13 to F20.
    case 25:
    case 26: return fkey(n - 22, mod | shift);
    case 28:
    case 29: return fkey(n - 23, mod | shift);
    case 31:
    case 32:
    case 33:
    case 34: return fkey(n - 24, mod | shift);
    default: return -1;
  }
}

// Key of a final letter after CSI or SS3 (cursor keys and F1-F4), or -1.
int letterkey(char f, int mod) {
  switch (f) {
    case 'A': return navkey(Up, mod);
    case 'B': return navkey(Down, mod);
    case 'C': return navkey(Right, mod);
    case 'D': return navkey(Left, mod);
    case 'H': return navkey(Home, mod);
    case 'F': return navkey(End, mod);
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return fkey(f - 'P' + 1, mod);
    default: return -1;
  }
}

// Numbers of a parameter string "a;b;c"; missing ones count as 1 (xterm's default).
void numbers(const std::string& p, int out[2], int& count) {
  out[0] = out[1] = 1;
  count = 0;
  size_t i = 0;
  while (i <= p.size() && count < 2) {
    size_t j = p.find(';', i);
    if (j == std::string::npos) j = p.size();
    if (j > i) out[count] = std::atoi(p.substr(i, j - i).c_str());
    ++count;
    i = j + 1;
  }
}

int modifier(int count, const int n[2]) { return count >= 2 && n[1] >= 2 ? (n[1] - 1) & 7 : 0; }

}  // namespace

void KeyDecoder::start(State s) {
  state_ = s;
  waited_ = 0;
  params_.clear();
  overlong_ = false;
}

void KeyDecoder::feed(uint8_t b, int elapsed_ms) {
  if (elapsed_ms > 0) tick(elapsed_ms);
  waited_ = 0;
  switch (state_) {
    case State::Ground: ground(b); break;
    case State::Esc: escape(b); break;
    case State::Csi: csi(b); break;
    case State::Ss3: ss3(b); break;
    case State::LinuxF:
      state_ = State::Ground;
      if (b >= 'A' && b <= 'E') emit(fkey(b - 'A' + 1, 0));
      else if (b < 0x20 || b >= 0x7F) ground(b);
      break;
    case State::Utf8: utf8(b); break;
    case State::Skip:
      if (--skip_ <= 0) state_ = State::Ground;
      break;
  }
}

void KeyDecoder::feed(const std::string& bytes) {
  for (unsigned char c : bytes) feed(c, 0);
}

void KeyDecoder::tick(int elapsed_ms) {
  if (state_ == State::Ground || elapsed_ms <= 0) return;
  waited_ += elapsed_ms;
  if (holdtime() == 0) expire();
}

int KeyDecoder::holdtime() const {
  if (state_ == State::Ground) return -1;
  const int limit = state_ == State::Esc ? escwait : seqwait;
  return waited_ >= limit ? 0 : limit - waited_;
}

void KeyDecoder::expire() {
  // Nothing followed: Esc alone is the Esc key; Esc with [ or O alone was Alt with that key.
  if (state_ == State::Esc) emit(Key::Esc);
  else if (state_ == State::Csi && params_.empty() && !overlong_) emit(300 + altpunct('['));
  else if (state_ == State::Ss3 && params_.empty()) emit(300 + altscan('o'));
  state_ = State::Ground;  // anything else half-received is dropped, never shown as text
}

int KeyDecoder::get() {
  if (keys_.empty()) return -1;
  int k = keys_.front();
  keys_.pop_front();
  return k;
}

void KeyDecoder::reset() {
  state_ = State::Ground;
  waited_ = 0;
  params_.clear();
  keys_.clear();
}

void KeyDecoder::ground(uint8_t b) {
  if (b == 0x1B) {
    start(State::Esc);
  } else if (b == 0x7F || b == 0x08) {
    emit(Key::Backspace);
  } else if (b == '\r' || b == '\n') {
    emit(Key::Enter);
  } else if (b == 0) {
    emit(300 + 3);  // Ctrl-@, which the PC reports as scan code 3 without a character
  } else if (b < 0x80) {
    emit(b);
  } else if (b >= 0xC2 && b <= 0xF4) {
    uneed_ = b < 0xE0 ? 1 : b < 0xF0 ? 2
                                     : 3;
    uchar_ = b & (b < 0xE0 ? 0x1F : b < 0xF0 ? 0x0F
                                             : 0x07);
    start(State::Utf8);
  }
  // other bytes of 0x80 and above cannot start a character: dropped
}

void KeyDecoder::escape(uint8_t b) {
  state_ = State::Ground;
  if (b == '[') {
    start(State::Csi);
  } else if (b == 'O') {
    start(State::Ss3);
  } else if (b == 0x1B) {
    emit(Key::Esc);
    start(State::Esc);
  } else if (altscan(b)) {
    emit(300 + altscan(b));
  } else if (b > ' ' && b < 0x7F && altpunct(b)) {
    emit(300 + altpunct(b));
  } else if (b == '\r' || b == '\n') {
    emit(300 + 0x1C);  // Alt-Enter
  } else if (b == 0x7F || b == 0x08) {
    emit(300 + 0x0E);  // Alt-Backspace
  } else {
    emit(Key::Esc);
    ground(b);
  }
}

void KeyDecoder::csi(uint8_t b) {
  if (b < 0x20 || b >= 0x7F) {  // not part of any sequence: drop what came so far
    state_ = State::Ground;
    ground(b);
  } else if (b >= 0x30 && b <= 0x3F) {
    if (params_.size() < 16) params_ += static_cast<char>(b);
    else overlong_ = true;
  } else if (b == '$' && !params_.empty()) {
    finishcsi('$');  // rxvt's Shift form
  } else if (b < 0x30) {
    overlong_ = true;  // intermediates: no key sequence has them
  } else if (b == '[' && params_.empty() && !overlong_) {
    state_ = State::LinuxF;
  } else if (b == 'M' && params_.empty() && !overlong_) {
    state_ = State::Skip;  // an X10 mouse report: three raw bytes follow
    skip_ = 3;
  } else {
    finishcsi(static_cast<char>(b));
  }
}

void KeyDecoder::describe(std::vector<std::pair<std::string, int>> keys) { described_ = std::move(keys); }

// The key the description names for ESC, intro, the parameters and final; -1 when none.
int KeyDecoder::described(char intro, char final) const {
  if (overlong_ || described_.empty()) return -1;
  const std::string seq = std::string("\x1b") + intro + params_ + final;
  for (const auto& [bytes, key] : described_)
    if (bytes == seq) return key;
  return -1;
}

void KeyDecoder::finishcsi(char final) {
  state_ = State::Ground;
  if (const int k = described('[', final); k >= 0) {
    emit(k);
    return;
  }
  if (overlong_ || (!params_.empty() && (params_[0] < '0' || params_[0] > ';'))) return;
  int n[2], count;
  numbers(params_, n, count);
  int mod = modifier(count, n);
  int key = -1;
  switch (final) {
    // st with its keypad in local mode: Insert sets insert mode ("ESC [ 4 h"), Delete deletes
    // a character ("ESC [ P"; with parameters it is a modified F1).
    case 'h': key = params_ == "4" ? navkey(Nav::Ins, 0) : -1; break;
    case 'P': key = params_.empty() ? navkey(Nav::Del, 0) : letterkey(final, mod); break;
    case '~': key = tildekey(n[0], mod); break;
    case '^': key = tildekey(n[0], mod | ctrl); break;          // rxvt Ctrl
    case '@': key = tildekey(n[0], mod | ctrl | shift); break;  // rxvt Ctrl-Shift
    case '$': key = tildekey(n[0], mod | shift); break;         // rxvt Shift
    case 'Z': key = 300 + 0x0F; break;                          // Shift-Tab
    case 'a':
    case 'b':
    case 'c':
    case 'd':  // rxvt Shift arrows
      key = letterkey(static_cast<char>(final - 'a' + 'A'), shift);
      break;
    default: key = letterkey(final, mod); break;
  }
  if (key >= 0) emit(key);
}

void KeyDecoder::ss3(uint8_t b) {
  if (b < 0x20 || b >= 0x7F) {
    state_ = State::Ground;
    ground(b);
    return;
  }
  if ((b >= '0' && b <= '9') || b == ';') {
    if (params_.size() < 16) params_ += static_cast<char>(b);
    return;
  }
  state_ = State::Ground;
  if (const int k = described('O', static_cast<char>(b)); k >= 0) {
    emit(k);
    return;
  }
  // Older xterms put the modifier straight after SS3 ("ESC O 5 P").
  int mod = 0;
  if (!params_.empty()) {
    size_t semi = params_.rfind(';');
    int m = std::atoi(params_.c_str() + (semi == std::string::npos ? 0 : semi + 1));
    mod = m >= 2 ? (m - 1) & 7 : 0;
  }
  int key = letterkey(static_cast<char>(b), mod);
  if (key < 0) {
    static const char keypad[] = "*+,-./0123456789";  // application keypad j..y
    if (b == 'M') key = Key::Enter;
    else if (b == 'X') key = '=';
    else if (b >= 'j' && b <= 'y') key = keypad[b - 'j'];
    else if (b >= 'a' && b <= 'd') key = letterkey(static_cast<char>(b - 'a' + 'A'), ctrl);  // rxvt
  }
  if (key >= 0) emit(key);
}

void KeyDecoder::utf8(uint8_t b) {
  if (b < 0x80 || b > 0xBF) {  // broken character: drop it, the byte starts afresh
    state_ = State::Ground;
    ground(b);
    return;
  }
  uchar_ = uchar_ << 6 | (b & 0x3F);
  if (--uneed_ > 0) return;
  state_ = State::Ground;
  // Only characters beyond ASCII: a typed glyph must not turn into a control code.
  int c = unicodecp437(uchar_);
  if (c >= 0x80) emit(c);
}
