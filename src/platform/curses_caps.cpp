#define NCURSES_WIDECHAR 1
#include "platform/curses_caps.h"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/keys.h"

// Last: its capability macros have short names that would clash with the headers above.
#include <term.h>

namespace {

// Terminfo strings without padding: delays mean nothing to the terminals of today, and the
// frames do not go through tputs.
std::string nopad(const char* s) {
  std::string out;
  for (; *s; ++s) {
    if (s[0] == '$' && s[1] == '<') {
      const char* end = std::strchr(s, '>');
      if (end) {
        s = end;
        continue;
      }
    }
    out += *s;
  }
  return out;
}

std::string capstr(const char* name) {
  const char* s = tigetstr(name);
  return s && s != reinterpret_cast<const char*>(-1) ? nopad(s) : std::string();
}

TermCaps::Str1 capfn1(const char* name) {
  std::string f = capstr(name);
  if (f.empty()) return {};
  return [f](int n) { return nopad(tiparm(f.c_str(), n)); };
}

TermCaps::Str2 capfn2(const char* name) {
  std::string f = capstr(name);
  if (f.empty()) return {};
  return [f](int a, int b) { return nopad(tiparm(f.c_str(), a, b)); };
}

// Terminals whose line-drawing set fails in a UTF-8 locale (curses' own test): the user says
// so, terminfo says so, or it is the Linux console.
bool localebreaksacs() {
  if (const char* env = std::getenv("NCURSES_NO_UTF8_ACS")) return std::atoi(env) != 0;
  const int u8 = tigetnum("U8");
  if (u8 >= 0) return u8 > 0;
  const char* term = std::getenv("TERM");
  return term && std::strstr(term, "linux");
}

// The terminal's set as its description pairs them: letter, then the byte that draws it.
void readacs(char (&acs)[128]) {
  const std::string pairs = capstr("acsc");
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const auto letter = static_cast<unsigned char>(pairs[i]);
    if (letter > 0 && letter < 128) acs[letter] = pairs[i + 1];
  }
}

// The keys the program reads, as the description spells them; only escape sequences, which
// are all the decoder takes from it.
std::vector<std::pair<std::string, int>> readkeys() {
  static const std::pair<const char*, int> names[] = {
      {"kf1", Key::F1},
      {"kf2", Key::F2},
      {"kf3", Key::F3},
      {"kf4", Key::F4},
      {"kf5", Key::F5},
      {"kf6", Key::F6},
      {"kf7", Key::F7},
      {"kf8", Key::F8},
      {"kf9", Key::F9},
      {"kf10", Key::F10},
      {"kf11", Key::F11},
      {"kf12", Key::F12},
      {"kich1", Key::Ins},
      {"kdch1", Key::Del},
      {"khome", Key::Home},
      {"kend", Key::End},
      {"kpp", Key::PgUp},
      {"knp", Key::PgDn},
      {"kcuu1", Key::Up},
      {"kcud1", Key::Down},
      {"kcub1", Key::Left},
      {"kcuf1", Key::Right},
  };
  std::vector<std::pair<std::string, int>> keys;
  for (const auto& [name, key] : names) {
    const std::string seq = capstr(name);
    if (seq.size() >= 3 && seq[0] == '\x1b') keys.emplace_back(seq, key);
  }
  return keys;
}

}  // namespace

bool loadterminfo() {
  use_env(FALSE);  // the size is ours to read: curses could not hold a very large one
  int err = 0;
  return setupterm(nullptr, STDOUT_FILENO, &err) == OK;
}

void unloadterminfo() {
  if (cur_term) del_curterm(cur_term);
  cur_term = nullptr;
}

std::string terminfolacks(const std::string& name) {
  if (capstr("cup").empty()) return "terminal type " + name + " cannot move the cursor (TERM=" + name + ")";
  return "";
}

TermInfo readterminfo(bool compat) {
  TermInfo ti;
  TermLook& look = ti.look;
  TermCaps& caps = ti.caps;
  look.compat = compat;
  caps.cup = capfn2("cup");
  caps.csr = capfn2("csr");
  caps.hpa = capfn1("hpa");
  caps.vpa = capfn1("vpa");
  caps.cuf = capfn1("cuf");
  caps.cub = capfn1("cub");
  caps.cud = capfn1("cud");
  caps.cuu = capfn1("cuu");
  caps.cr = capstr("cr");
  caps.cud1 = capstr("cud1");
  caps.cuu1 = capstr("cuu1");
  caps.cuf1 = capstr("cuf1");
  caps.cub1 = capstr("cub1");
  caps.ind = capstr("ind");
  caps.ri = capstr("ri");
  caps.ech = capfn1("ech");
  caps.el = capstr("el");
  caps.bce = tigetflag("bce") > 0;
  caps.sgr0 = capstr("sgr0");
  caps.bold = capstr("bold");
  caps.blink = capstr("blink");
  caps.rev = capstr("rev");
  caps.smul = capstr("smul");
  if (compat) {
    caps.smacs = capstr("smacs");
    caps.rmacs = capstr("rmacs");
  }
  const int colours = tigetnum("colors");
  // Only the ANSI colour strings are spoken here; without them the monochrome attributes at
  // least show the highlight.
  caps.setaf = capfn1("setaf");
  caps.setab = capfn1("setab");
  look.colour = colours >= 8 && tigetnum("pairs") > 1 && caps.setaf && caps.setab;
  look.bright16 = colours >= 16;
  if (!look.colour) caps.setaf = caps.setab = {};
  caps.colour = look.colour;
  caps.utf8 = look.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  look.acsbroken = look.utf8 && localebreaksacs();
  caps.lastcell = tigetflag("am") <= 0 || tigetflag("xenl") > 0;
  ti.canhide = !capstr("civis").empty();
  // Attributes that cannot be turned off again are better not turned on.
  if (caps.sgr0.empty()) caps.bold = caps.blink = caps.rev = caps.smul = caps.smacs = caps.rmacs = {};
  if (!caps.smacs.empty() && !look.acsbroken) readacs(look.acs);
  ti.cup = caps.cup;
  ti.csr = caps.csr;
  ti.clear = capstr("clear");
  if (ti.clear.empty() && caps.cup) ti.clear = caps.cup(0, 0) + capstr("ed");
  ti.civis = capstr("civis");
  ti.cnorm = capstr("cnorm");
  ti.bellstr = capstr("bel");
  if (ti.bellstr.empty()) ti.bellstr = capstr("flash");
  ti.smcup = capstr("smcup");
  // The keypad in transmit mode sends what the description says (st's Insert and Delete are
  // not the description's without it). A Meta key that sets the eighth bit (xterm's default)
  // would make Alt-O a letter of the text: where the terminal has Meta, it is asked to send
  // Esc before the key instead, its own setting saved first. Never smm: it asks for the bit.
  const bool meta = tigetflag("km") > 0;
  ti.keysin = capstr("smkx") + (meta ? "\x1b[?1036s\x1b[?1036h" : "");
  ti.keysout = capstr("rmkx") + (meta ? "\x1b[?1036r" : "");
  ti.start = capstr("enacs") + ti.smcup + capstr("rmir") + capstr("smam") + capstr("op") + ti.keysin;
  ti.keys = readkeys();
  return ti;
}

std::string restorebytes(const TermInfo& ti) {
  std::string out = capstr("sgr0");
  const std::string rmacs = capstr("rmacs");
  if (ti.look.compat && out.find(rmacs) == std::string::npos) out += rmacs;
  // Cleared in the shell's colours: a terminal that has no alternate screen (the Linux
  // console, screen without altscreen) would keep the last frame under the prompt. One that
  // has it clears only the program's screen.
  out += capstr("op") + ti.clear;
  return out + ti.cnorm + ti.keysout + capstr("rmcup");
}
