// The two configuration files: line kinds, the text buffer and its slots. Never writes a file.
#include "pricing/config.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "screen/console.h"
#include "screen/textfile.h"

namespace {

// Every store writes this many bytes: the text, cut to it, then zeros.
constexpr int storelen = 80;
// A DOS allocation never exceeded 64K; larger sizes are taken as this.
constexpr long maxbuf = 65535;

// The result is a copy, so a setting outlives the line buffer that readconffile reuses.
std::string cut(std::string_view s, size_t n) { return std::string(s.substr(0, std::min(s.size(), n))); }

std::string_view noeol(std::string_view s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Texts that come before the buffer, or no longer fit in it, are dropped.
void storetext(Config& cfg, int& slot, std::string_view text) {
  // Zero means that no "ms" line has made the buffer yet, so that line must come before the texts
  // it is to hold.
  if (cfg.nextmsgxr == 0) return;
  const long size = static_cast<long>(cfg.msgbufpt.size());
  const long off = cfg.nextmsgxr;
  const long keep = std::min<long>(static_cast<long>(text.size()), storelen);
  // The text needs room for its closing zero too. When it is dropped, the slot keeps the offset it
  // had.
  if (off + keep + 1 > size) return;
  char* p = cfg.msgbufpt.data() + off;
  std::memcpy(p, text.data(), static_cast<size_t>(keep));
  // The zeros reach up to 80 bytes past the start, over space that later texts will use. That is
  // harmless only because texts are appended: rewriting an earlier slot in place would wipe the
  // texts after it.
  std::memset(p + keep, 0, static_cast<size_t>(std::min<long>(off + storelen, size) - off - keep));
  slot = static_cast<int>(off);
  // The step is the uncut length plus 2: "Hello" stored at 2 puts the next text at 9. After a text
  // cut to 80, the skipped bytes are still zero from the allocation and end it.
  cfg.nextmsgxr = static_cast<int>(std::min<long>(off + static_cast<long>(text.size()) + 2, size + 2));
}

// The year as "%2d" would print it, digits beyond what the suffix holds cut off.
std::string yearsuffix(std::string_view f) {
  size_t n = 0;
  while (n < f.size() && f[n] >= '0' && f[n] <= '9') ++n;
  std::string_view d = f.substr(0, n);
  while (!d.empty() && d[0] == '0') d.remove_prefix(1);
  // No digits, or only zeros, give ".90"; "94" gives ".94", "05" gives ". 5" and "12345" is cut to
  // ".1234".
  std::string y = d.empty() ? "90" : std::string(d);
  if (y.size() == 1) y = " " + y;
  return cut("." + y, 5);
}

}  // namespace

namespace conf {

// out is a view into line, so it is valid only as long as line is; on false it is left unchanged.
bool field(std::string_view line, int n, std::string_view& out) {
  size_t pos = 0;
  for (int i = 0; i < n; ++i) {
    size_t p = line.find(';', pos);
    if (p == std::string_view::npos) return false;
    pos = p + 1;
  }
  size_t end = line.find(';', pos);
  out = end == std::string_view::npos ? noeol(line.substr(pos)) : line.substr(pos, end - pos);
  return true;
}

long leadnum(std::string_view s, long big) {
  if (s.empty() || s[0] < '0' || s[0] > '9') return -1;
  long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
    // Stopping here keeps v from overflowing, however many digits follow.
    if (v > big) return big;
  }
  return v;
}

int slotnum(std::string_view line, int maxslot) {
  // The cap is one above maxslot, so a number that is too large stays distinct from the last slot:
  // with maxslot 25, "f25" gives 25 and "f26" gives -1. The line must not be empty, or substr
  // throws.
  long n = leadnum(line.substr(1), maxslot + 1L);
  if (n < 0) return 0;
  return n > maxslot ? -1 : static_cast<int>(n);
}

}  // namespace conf

using conf::field;
using conf::leadnum;
using conf::slotnum;

std::string Config::text(int offset) const {
  // An unset slot holds 0 and so reads as an empty text.
  if (offset <= 1 || offset >= static_cast<int>(msgbufpt.size())) return "";
  const char* p = msgbufpt.data() + offset;
  size_t n = 0;
  while (offset + n < msgbufpt.size() && p[n]) ++n;
  return std::string(p, n);
}

void procconf(Config& cfg, const char* text) {
  if (!text) return;
  const std::string_view line(text);
  if (line.empty()) return;
  std::string_view f1, f2, f3;
  const bool has1 = field(line, 1, f1);
  switch (line[0]) {
    case '9':
      if (!has1) return;
      cfg.p900 = 1;
      cfg.p900save = cut(f1, 23);
      return;
    case 'L':
      if (has1) cfg.stylefilepfx = cut(f1, 16);
      return;
    case 'Y':
      if (has1) cfg.autoyear = yearsuffix(f1);
      return;
    case 'M':
      if (!field(line, 2, f2) || cfg.makefilecnt() >= Config::maxmakes) return;
      cfg.makelst.push_back({cut(f1, 25), cut(f2, 29)});
      return;
    case 'D': {
      if (!field(line, 2, f2) || cfg.menucnt() >= Config::maxmenu) return;
      MainMenu m{f2.empty() ? '\0' : f2[0], cut(f1, 24), ""};
      // An 'f' entry without its third field is dropped whole, not added with an empty file name.
      if (m.proc == 'f') {
        if (!field(line, 3, f3)) return;
        m.filename = cut(f3, 23);
      }
      cfg.menu.push_back(m);
      return;
    }
    case 'm':
      if (!has1) return;
      if (line.size() > 1 && line[1] == 's') {
        // "ms;100000" allocates 65535 bytes. A size of 0 is accepted too: every text is then
        // dropped, and later "ms" lines are still refused.
        long size = leadnum(f1, maxbuf);
        if (size < 0 || cfg.nextmsgxr != 0) return;  // a second buffer would orphan the texts
        cfg.msgbufpt.assign(static_cast<size_t>(size), '\0');
        // This skips the two reserved offsets and also marks the buffer as made.
        cfg.nextmsgxr = 2;
      } else if (int n = slotnum(line, 9); n >= 0) {
        storetext(cfg, cfg.msgxr[n], f1);
      }
      return;
    case 'f':
      if (int n = slotnum(line, 25); has1 && n >= 0) storetext(cfg, cfg.footxr[n], f1);
      return;
    case 'h':
      if (int n = slotnum(line, 25); has1 && n >= 0) storetext(cfg, cfg.hdrxr[n], f1);
      return;
    case 'F':
      if (!has1 || line.size() < 2) return;
      switch (line[1]) {
        case 'H':
        case 'O': cfg.helpfile = cut(f1, 11); break;
        case 'L': cfg.logofile = cut(f1, 12); break;
        case 'C': cfg.confiletxt = cut(f1, 12); break;
        case 'Q': {
          std::string dir = cut(f1, 79);
          while (!dir.empty() && dir.back() == ' ') dir.pop_back();
          // A blank folder name leaves the earlier setting in place.
          if (!dir.empty()) cfg.quotesdir = dir;
          break;
        }
        default: break;
      }
      return;
    case 'P': {
      if (line.size() < 4) return;
      // The name starts at the fourth character, whatever the second and third are: "P1;LPT1;"
      // gives "LPT1".
      std::string_view dev = line.substr(3);
      size_t end = dev.find(';');
      // A command needs room for its options; a file or device name keeps its old limit.
      const size_t room = !dev.empty() && dev[0] == '|' ? 80 : 19;
      cfg.printfile = cut(end == std::string_view::npos ? noeol(dev) : dev.substr(0, end), room);
      return;
    }
    default:
      return;
  }
}

void readconffile(Config& cfg, TextFile& fp) {
  char line[90];
  while (fp.fgetl(line, sizeof line)) {
    if (line[0] == '*' || line[0] == ' ') continue;
    procconf(cfg, line);
  }
}

bool readconfig(Config& cfg, Console* con) {
  // Without this, a second call would add its makes to the old ones and run into the limit of
  // five.
  cfg.makelst.clear();
  // "config.YR " with the year ".94 " becomes "config.94". The name is fixed before any line is
  // read, so a 'Y' line in either file can't change which first file this call opens.
  cfg.conffile = cfg.conffile.substr(0, cfg.conffile.find('.')) + cfg.autoyear.substr(0, 3);

  bool found = false;
  TextFile fp;
  if (fp.open(cfg.conffile)) {
    found = true;
    readconffile(cfg, fp);
    fp.close();
  } else if (con) {
    std::string msg = "IO error " + cfg.conffile + " \n";
    con->dispmsg(msg.c_str());
  }
  // Opened only now because an "FC" line in the first file may have renamed it. Its single-valued
  // settings replace those of the first file, while menu and make entries are added. If it can't
  // be opened, nothing is reported.
  if (fp.open(cfg.confiletxt)) {
    readconffile(cfg, fp);
    fp.close();
  }
  return found;
}
