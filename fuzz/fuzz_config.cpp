// Configuration lines, read as the start-up reads them: pieces of at most 89 characters.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/textfile.h"
#include "catalogue/config.h"
#include "require.h"

namespace {

// True when the text fits in room characters and holds no NUL, which a std::string could otherwise
// carry unnoticed in its middle.
bool ended(const std::string& s, size_t room) { return s.size() <= room && s.find('\0') == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextFile f;
  f.openmemory(std::string(reinterpret_cast<const char*>(data), size));
  // A new Config for each input, so a failure depends on that input alone.
  Config cfg;
  readconffile(cfg, f);
  require(cfg.menu.size() <= Config::maxmenu && cfg.makelst.size() <= Config::maxmakes);
  for (const MainMenu& m : cfg.menu) require(m.msg.size() <= 24 && m.filename.size() <= 23);
  for (const MakeEntry& e : cfg.makelst) require(e.title.size() <= 25 && e.filename.size() <= 29);
  // A printfile starting with '|' may have 80 characters, any other 19; the empty test comes
  // first.
  const size_t printroom = !cfg.printfile.empty() && cfg.printfile[0] == '|' ? 80 : 19;
  require(ended(cfg.p900save, 23) && ended(cfg.stylefilepfx, 16) && ended(cfg.printfile, printroom));
  require(ended(cfg.helpfile, 11) && ended(cfg.logofile, 12) && ended(cfg.confiletxt, 12));
  // An empty autoyear fails too, since its [0] reads as NUL and not as a dot.
  require(cfg.autoyear.size() <= 5 && cfg.autoyear[0] == '.');
  const int bufsize = static_cast<int>(cfg.msgbufpt.size());
  // A slot holds 0 or an offset from 2 to bufsize - 1; 1 and negative values are refused.
  auto slotok = [&](int off) { return off == 0 || (off >= 2 && off < bufsize); };
  for (int off : cfg.msgxr) require(slotok(off) && cfg.text(off).size() <= 80);
  for (int off : cfg.footxr) require(slotok(off) && cfg.text(off).size() <= 80);
  for (int off : cfg.hdrxr) require(slotok(off) && cfg.text(off).size() <= 80);
  // Offsets before and beyond the buffer must give an empty text.
  require(cfg.text(-5).empty() && cfg.text(bufsize + 10).empty());
  return 0;
}
