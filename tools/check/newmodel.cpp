// A new model to start from: a price file of its own that the checker passes, with one example
// of every line kind and relation, and the model's line added to its make file.
#include "newmodel.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "check.h"
#include "catalogue/config.h"
#include "catalogue/diag.h"
#include "catalogue/loadmodel.h"
#include "catalogue/makelist.h"
#include "catalogue/pricesession.h"
#include "catalogue/univfile.h"
#include "platform/textfile.h"
#include "files.h"
#include "shown.h"
#include "sink.h"

namespace {

// Returns the exit status as well as printing, so a caller can leave with "return fail(...)" in
// one step.
int fail(const std::string& what) {
  putline(stderr, "vquote-check --new-model: " + what);
  return checkunusable;
}

// A ';' would end the field early, and a blank in front is what marks a model line in the make
// file, so a make or model name may contain neither there. Blanks inside a name are accepted.
bool plain(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~' || c == ';') return false;
  // The test for empty comes first because s[0] and s.back() need at least one character.
  return !s.empty() && s[0] != ' ' && s.back() != ' ';
}

// Answers by opening, so a file that is there but cannot be opened counts as absent. writefile
// looks again with stat and link before a new name is taken.
bool exists(const std::string& name) {
  TextFile t;
  return t.open(name);
}

// Only a make file is given a model line: one the configuration names (at any model year),
// inside the catalogue folder (the current one). Why not, naming those allowed; "" when it is.
std::string notmakefile(const Config& cfg, const std::string& makefile) {
  // The list of allowed names is built only for the message, each entry's pattern filled in for
  // the configured model year.
  if (!configuredmake(cfg, makefile)) {
    std::string allowed;
    for (const MakeEntry& e : cfg.makelst)
      allowed += (allowed.empty() ? "" : ", ") + makefilename(e.filename, cfg.autoyear);
    return "make file " + makefile + " is not one the configuration names: " +
           (allowed.empty() ? std::string("it names none (no M line)") : "one of " + allowed + ", at any model year");
  }
  // An M line may itself lead out of the folder (../, a link).
  char here[PATH_MAX], real[PATH_MAX];
  // A name that cannot be resolved is not refused here; newmodelmain opens the make file later and
  // stops there if that fails.
  if (!::realpath(".", here) || !::realpath(opened(makefile).c_str(), real)) return "";
  const size_t n = std::strlen(here);
  // The character after the common prefix must be '/', otherwise /data/cat would also accept
  // /data/cat2/x. When the folder is the root itself, n is 1 and real[1] is already the first
  // letter of a name, hence the second case.
  if (std::strncmp(real, here, n) == 0 && (real[n] == '/' || (n == 1 && here[0] == '/'))) return "";
  return "make file " + makefile + " is outside the catalogue folder (" + real + "): nothing written";
}

// Written beside its final name and renamed into place; never over a file when fresh.
std::string writefile(const std::string& name, const std::string& data, bool fresh) {
  // The temporary file stands in the same folder as the final name, because rename and link work
  // only within one file system.
  const std::string tmp = name + ".new";
  struct stat st {};
  const bool known = ::stat(name.c_str(), &st) == 0;
  if (fresh && known) return name + " exists";
  // The 'x' makes fopen fail when the .new file already exists. That return comes before the
  // clean-up below, so a .new file this call did not create is neither overwritten nor removed.
  FILE* fp = std::fopen(tmp.c_str(), "wbx");
  if (!fp) return std::string("cannot write ") + tmp + ": " + std::strerror(errno);
  bool ok = std::fwrite(data.data(), 1, data.size(), fp) == data.size();
  // fclose stands first in the condition so that the file is closed even after a short write.
  // Buffered bytes may reach the disk only here, so its result counts as much as fwrite's.
  ok = std::fclose(fp) == 0 && ok;
  // The rename puts a new file in place of the old one, which would lose the old permissions; they
  // are copied while the file still has its temporary name.
  if (ok && known) ::chmod(tmp.c_str(), st.st_mode & 07777);
  // link() refuses an existing name, so a file that appeared meanwhile stays.
  if (ok && fresh) ok = ::link(tmp.c_str(), name.c_str()) == 0 && ::unlink(tmp.c_str()) == 0;
  else if (ok) ok = std::rename(tmp.c_str(), name.c_str()) == 0;
  if (!ok) {
    // The reason is saved first, since remove may change errno.
    const std::string why = std::strerror(errno);
    std::remove(tmp.c_str());
    return "cannot write " + name + ": " + why;
  }
  return "";
}

// The price block, every example line commented.
std::string skeleton(const std::string& make, const std::string& model, const PriceSession& ps, const char* nl) {
  // Stays 0 when no universal text is found, and then both the information line and the option
  // line that would name one are left out.
  int u = 0;  // a universal text the file may name, when the catalogue has one
  for (int n = 1; n <= maxuniv && !u; ++n)
    if (ps.univtext(n)) u = n;
  const std::string un = std::to_string(u);
  char three[8];
  // The information text takes the number with three digits and the option line takes it plain:
  // for u = 7 they are "#007" and "#7;O;300;350;".
  std::snprintf(three, sizeof three, "#%03d", u);
  std::vector<std::string> l = {
      "* " + make + " " + model + ": a price file to start from, written by vquote-check --new-model.",
      "* Lines that begin with * are comments. Replace every example with the model's own lines,",
      "* then run vquote-check on the folder. Fields end at ';'; relation lines begin with one blank.",
      "*",
      "* Information text (F2): every line up to the first '>' line; the empty line ends it.",
      make + " " + model + " - one line about the model.",
      "Standard on every style: write them here.",
  };
  if (u) l.push_back(three);
  // The empty string in front is the line that ends the information text. Each id named by a
  // relation line below has a line of its own in this list, so renaming or dropping an entry means
  // changing the relation lines that name it.
  l.insert(l.end(), {
                        "",
                        "* Header, percentage of invoice to list for invoices written 0, shipping charge.",
                        ">H" + make + " " + model,
                        "%87",
                        ">s400;",
                        "* >+ cost-plus rounding from here on: an invoice written odd and below its list is raised by 1.",
                        ">+",
                        "* Styles: id;O;invoice;list;description; their relation lines say what each style changes:",
                        "* I standard, E not available, O offered, s selected and charged, p package only,",
                        "* d an alternative shipping charge, D the style's shipping charge, $ the style's own price.",
                        ">S",
                        "ST1;O;18000;20700;" + model + " base style",
                        " ST1;I;ENG1",
                        " ST1;E;TRIM2",
                        " ST1;s;GUARD",
                        " ST1;p;WINTER",
                        " ST1;d;SHIP2",
                        "ST2;O;19500;22400;" + model + " luxury style",
                        " ST2;I;TRIM2",
                        " ST2;E;TRIM1",
                        " ST2;E;UNDER;MATS",
                        " ST2;O;ROOF",
                        " ST2;$;AUTO;540;630",
                        " ST2;D;SHIP2",
                        "* Options: id;status;invoice;list;description. Status O offered, I standard, E not available,",
                        "* p package only, d an alternative shipping charge; S, s, P, c and C below. >C and >c: captions.",
                        ">O",
                        ">C;Engine and gearbox;",
                        "ENG1;I;0;0;Standard engine",
                        "ENG2;O;0;690;Larger engine (invoice from the % line)",
                        " ENG2;e;ENG1",
                        "AUTO;O;600;700;Automatic gearbox",
                        " AUTO;2;ENG1;ENG2",
                        ">C;Trim;",
                        "TRIM1;O;0;0;Cloth seats",
                        "TRIM2;O;0;0;Leather seats",
                        ">C;Packages;",
                        "* i includes, s selects and charges, o offers, e excludes, N needs, n 1 2 need one of a class.",
                        "TOW;O;250;290;Towing package",
                        " TOW;i;HITCH",
                        " TOW;N;ENG2",
                        " TOW;1;AUTO",
                        "HITCH;p;0;0;Trailer hitch",
                        "WINTER;O;80;94;Winter package",
                        " WINTER;s;HEAT",
                        " WINTER;$;HEAT;0;0",
                        " WINTER;o;ROOF",
                        "HEAT;O;95;110;Heated seats",
                        " HEAT;&;80;95;TRIM2;",
                        " HEAT;|;85;100;ST2;ENG2;",
                        "* n, 1 and 2: one of the entries named in each class used must be on the vehicle.",
                        " HEAT;n;TRIM1;TRIM2",
                        "ROOF;E;400;460;Sunroof",
                        " ROOF;u;WINTER",
                        "* r and P are kept for reference; no rule acts on them.",
                        " ROOF;r;ST2",
                        " ROOF;P;TRIM2",
                        ">c;Care and notes;",
                        "* S selected from the start, its own rules apply; s selected and charged, its rules do not.",
                        "UNDER;S;120;140;Underbody sealing",
                        "MATS;s;40;50;Floor mats",
                        "* P not offered: an empty line; c a note line, never printed; C a line of text only.",
                        "RADIO;P;0;0;Radio delete",
                        "NOTE;c;0;0;Ask about fleet prices",
                        "TEXT;C;0;0;Prices include preparation",
                        "* A style's s selects and charges even an E option.",
                        "GUARD;E;60;70;Mud guards",
                    });
  if (u) l.insert(l.end(), {">C;Universal options;", "#" + un + ";O;300;350;"});
  // "*eof" must stay the last entry: a price file ends at its first one, and anything added behind
  // it would not be read.
  l.insert(l.end(), {">C;Other charges;", "SHIP2;E;450;450;Shipping, luxury style",
                     "SHIPW;d;470;470;Shipping, western states", "*eof"});
  std::string out;
  for (const std::string& s : l) out += s + nl;
  return out;
}

// The digits of a model line's position field, [first, last); false without one.
bool position(const std::string& s, size_t at, size_t end, size_t& first, size_t& last) {
  // s[at] is the first byte of a line and end its line end. The position is the fourth field: in "
  // Sample;SAMPLE4;21;0" three ';' are passed and the span covers the "0". A make line has no
  // blank in front and gives false.
  if (at >= end || s[at] != ' ') return false;
  for (int k = 0; k < 3; ++k) {
    at = s.find(';', at);
    if (at == std::string::npos || at >= end) return false;
    ++at;
  }
  while (at < end && s[at] == ' ') ++at;
  first = last = at;
  while (last < end && std::isdigit(static_cast<unsigned char>(s[last]))) ++last;
  // An empty span gives false, so the caller's stol has at least one digit to read.
  return last > first;
}

// Where the lists end: just past their "*eof" line, else the file's end.
size_t listsend(const std::string& s) {
  for (size_t at = 0; at < s.size();) {
    const size_t nl = s.find('\n', at);
    // The offset returned is the first byte of the "*eof" line, so text inserted there lands
    // before the marker, and the marker itself belongs to the part behind the lists.
    if (s.compare(at, 4, "*eof") == 0) return at;
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  return s.size();
}

// The make file with `add` inserted at byte at of its lists, every block position behind the
// lists moved by the bytes the lists grew (a position that grows a digit grows them again).
std::string insertlines(const std::string& old, size_t at, const std::string& add) {
  const size_t oldend = listsend(old);
  long shift = static_cast<long>(add.size());
  std::string out;
  // Each round starts again from the old text with the growth measured in the round before.
  // Example: 20 bytes are added and a position is 990. Round one writes 1010, a digit longer, so
  // the lists grew by 21; round two writes 1011, the growth is 21 again, and the loop ends.
  for (int round = 0; round < 8; ++round) {
    std::string lists = old.substr(0, at) + add + old.substr(at, oldend - at);
    for (size_t l = 0; l < lists.size();) {
      size_t e = lists.find('\n', l);
      if (e == std::string::npos) e = lists.size();
      size_t first = 0, last = 0;
      if (position(lists, l, e, first, last)) {
        const long v = std::stol(lists.substr(first, last - first));
        // Positions are compared in the old file's offsets. One that points before the end of the
        // lists, such as the 0 of a model with its own price file, is left as it is.
        if (v >= static_cast<long>(oldend)) {
          std::string n = std::to_string(v + shift);
          // A field written with leading zeros keeps its width: "00990" moved by 20 becomes
          // "01010", and the line does not grow.
          if (last - first > n.size() && lists[first] == '0') n.insert(0, last - first - n.size(), '0');
          lists.replace(first, last - first, n);
          // The replacement may have changed the line's length, so its end is looked up again
          // before stepping to the next line.
          e = lists.find('\n', l);
          if (e == std::string::npos) e = lists.size();
        }
      }
      l = e + 1;
    }
    out = lists + old.substr(oldend);
    const long grown = static_cast<long>(lists.size()) - static_cast<long>(oldend);
    if (grown == shift) break;
    shift = grown;
  }
  return out;
}

}  // namespace

// The names, the configuration, the make file and the free file name are all settled before the
// first write, so a refusal up to that point leaves the catalogue as it was. argc counts the
// option itself, which arrives as argv[0].
int newmodelmain(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: vquote-check --new-model DIR MAKEFILE MAKE MODEL\n", stderr);
    return checkunusable;
  }
  const std::string dir = argv[1], makefile = argv[2], make = argv[3], model = argv[4];
  // A make line that begins with '*', '#' or '>' is read as no make at all.
  if (!plain(make) || make.size() > 17 || std::strchr("*#>", make[0]))
    return fail("make \"" + make + "\": at most 17 plain characters, no ';', not beginning with '*', '#' or '>'");
  if (!plain(model) || model.size() > 19) return fail("model \"" + model + "\": at most 19 plain characters, no ';'");
  // Must come before readconfig, since the names in the configuration are relative to the data
  // folder.
  if (chdir(dir.c_str()) != 0) return fail("cannot enter folder " + dir + ": " + std::strerror(errno));

  Config cfg;
  // Collects what the readers report without printing it; only the failures tested below are told
  // to the user.
  DiagList quiet;
  ReadCtx ctx;
  ctx.sink = &quiet;
  if (!readconfig(cfg, nullptr, &ctx)) return fail(cfg.conffile + ": cannot open the configuration file");
  if (std::string why = notmakefile(cfg, makefile); !why.empty()) return fail(why);
  auto ps = std::make_unique<PriceSession>();
  loaduniv(*ps, univfilename(cfg.optionfile, cfg.autoyear), ctx);
  auto mk = std::make_unique<MakeTables>();
  mk->makefile = makefile;
  makeinit(*mk, ctx);
  // The tables must come from the very file asked for: the line numbers used below are theirs, and
  // the result is written to opened(makefile).
  if (!mk->makesfp.isopen() || opened(mk->makefile) != opened(makefile)) return fail("cannot open the make file " + makefile);
  const int mx = findmake(*mk, make);
  if (mx >= 0 && findmodel(*mk, mx, model) >= 0)
    return fail("make \"" + make + "\" of " + opened(makefile) + " has a model \"" + model + "\" already: nothing written");

  // The price file's name: the model's letters and the year's digit, made unique.
  std::string base;
  // Up to seven letters and digits, in capitals: "Sample-1 LX" gives "SAMPLE1". A name with none,
  // such as "--", falls back to "MODEL".
  for (char c : model)
    if (std::isalnum(static_cast<unsigned char>(c)) && base.size() < 7) base += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (base.empty()) base = "MODEL";
  const char yd = cfg.autoyear.find_last_of("0123456789") != std::string::npos ? cfg.autoyear[cfg.autoyear.find_last_of("0123456789")] : '0';
  std::string lst;
  // First the base itself, then its first six characters with A to Z, each followed by the year's
  // last digit. With digit 4, "SAMPLE1" is tried as SAMPLE14, SAMPLEA4, SAMPLEB4 and so on, which
  // keeps the name within eight characters.
  for (int k = 0; k <= 26 && lst.empty(); ++k) {
    const std::string c = (k == 0 ? base : base.substr(0, 6) + static_cast<char>('A' + k - 1)) + yd;
    if (!exists(cfg.stylefilepfx + c + "S")) lst = c;
  }
  if (lst.empty()) return fail("every price file name for \"" + model + "\" is taken");
  std::string pricefile = cfg.stylefilepfx + lst + "S";
  // writefile passes the name straight to the system, where only '/' separates folders, so
  // backslashes from the configured prefix are turned.
  for (char& c : pricefile)
    if (c == '\\') c = '/';

  // Read as raw bytes and whole, past "*eof" too, because block positions are byte offsets and
  // everything not changed has to be written back exactly.
  const std::string old = readbytes(mk->makefile);
  // One CR LF anywhere in the make file decides the line ends of both the added lines and the new
  // price file.
  const char* nl = old.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::string add = " " + model + ";" + lst + ";21;0" + nl;
  size_t at;
  if (mx >= 0) {
    const makeinfo& mi = mk->makelist[mx];
    // The line after which the model goes: that of the make's last model, or the make's own line
    // while it has no models.
    const int line = mi.modcnt > 0 ? mk->modelline[mi.modxr + mi.modcnt - 1] : mk->makeline[mx];
    at = 0;
    for (int k = 0; k < line && at < old.size(); ++k) {
      const size_t e = old.find('\n', at);
      at = e == std::string::npos ? old.size() : e + 1;
    }
  } else {
    // A new make brings its own line, with the model line directly under it, at the end of the
    // lists.
    add = make + ";" + make + nl + add;
    at = listsend(old);
  }
  // Without a final line end the added text would run on from the file's last line.
  if (at == old.size() && !old.empty() && old.back() != '\n') add = nl + add;

  // The price file first: a make file never names a file that is not there.
  const std::string text = skeleton(make, model, *ps, nl);
  if (std::string why = writefile(pricefile, text, true); !why.empty()) return fail(why);
  if (std::string why = writefile(opened(makefile), insertlines(old, at, add), false); !why.empty()) {
    // The price file is taken back when the make file cannot be written, so no unnamed file stays
    // behind and the name is free for another try.
    std::remove(pricefile.c_str());
    return fail(why);
  }
  // A make not found is added: said, so that a misspelt make does not pass unnoticed.
  std::printf("wrote %s; added model \"%s\" (file %s) under %smake \"%s\" in %s\n", pricefile.c_str(), model.c_str(),
              lst.c_str(), mx >= 0 ? "" : "a new ", make.c_str(), opened(makefile).c_str());
  return checkclean;
}
