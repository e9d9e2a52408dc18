// The data checker: reads a catalogue the way the program does and lists what the readers met.
#include "check.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "pricing/config.h"
#include "pricing/diag.h"
#include "pricing/lines.h"
#include "pricing/loadmodel.h"
#include "pricing/makelist.h"
#include "pricing/pricesession.h"
#include "pricing/tablecheck.h"
#include "pricing/textref.h"
#include "pricing/univfile.h"
#include "screen/textfile.h"
#include "shown.h"

namespace {

// The name a file is found by on this system (trailing blanks gone, backslashes as folder
// separators, the case of the file on disk), so a report names the file that was read.
std::string opened(const std::string& name) {
  std::string n = dosname(name);
  return n.empty() ? name : n;
}

std::string place(const Diag& d) {
  return d.line > 0 ? d.file + ":" + std::to_string(d.line) + ": " + d.what : d.file + ": " + d.what;
}

// Keeps the reports in order, each naming its file as opened. A lookup miss is told twice,
// once by the lookup and once by the line that needed it; only the fuller second report is kept.
class CheckSink : public DiagSink {
 public:
  void report(const Diag& d) override {
    Diag n = d;
    n.file = shownname(d.file);
    // Without the universal file every reference to it is empty: one cause, told once.
    if (univmissing && d.what.find("universal text ") != std::string::npos &&
        d.what.find(" is not loaded") != std::string::npos) {
      emptyrefs.insert(place(n));
      return;
    }
    if (!diags.empty()) {
      Diag& last = diags.back();
      if (last.file == n.file && last.line == n.line && n.what.find(last.what) != std::string::npos) {
        last = n;
        return;
      }
    }
    diags.push_back(n);
  }
  void add(const std::string& file, int line, const std::string& what) { report(Diag{file, line, what, {}, {}}); }

  // A file name that a reader wrote into the reports since report number `from`, as opened.
  void renamein(size_t from, const std::string& raw) {
    const std::string to = shownname(raw);
    if (raw.empty() || to == raw) return;
    auto namechar = [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
             c == '-' || c == '\\' || c == '/';
    };
    for (size_t k = from; k < diags.size(); ++k) {
      std::string& w = diags[k].what;
      for (size_t at = w.find(raw); at != std::string::npos; at = w.find(raw, at)) {
        const size_t end = at + raw.size();
        if ((at > 0 && namechar(w[at - 1])) || (end < w.size() && namechar(w[end]))) {
          at = end;
          continue;
        }
        w.replace(at, raw.size(), to);
        at += to.size();
      }
    }
  }

  // The line starts of a file read whole, so the readers need not count lines to reach a
  // block, and a position can be told against them.
  void learn(const std::string& raw, const std::string& bytes) {
    std::vector<long>& v = starts_[raw];
    v.assign(1, 0);
    for (size_t k = 0; k < bytes.size(); ++k)
      if (bytes[k] == '\n') v.push_back(static_cast<long>(k + 1));
  }
  const std::vector<long>* starts(const std::string& raw) const {
    auto it = starts_.find(raw);
    return it == starts_.end() ? nullptr : &it->second;
  }
  int linesbefore(const std::string& file, long pos) const override {
    const std::vector<long>* v = starts(file);
    if (!v) return -1;
    auto it = std::lower_bound(v->begin(), v->end(), pos);
    return it != v->end() && *it == pos ? static_cast<int>(it - v->begin()) : -1;
  }

  std::vector<Diag> diags;
  bool univmissing = false;
  std::set<std::string> emptyrefs;  // references left empty by a missing universal file

 private:
  std::map<std::string, std::vector<long>> starts_;
  const std::string& shownname(const std::string& raw) {
    auto it = names_.find(raw);
    if (it == names_.end()) it = names_.emplace(raw, opened(raw)).first;
    return it->second;
  }
  std::map<std::string, std::string> names_;
};

// A run of the same message in the same file beyond this many lines is summarised.
constexpr size_t runshown = 3;

// Writes each problem once (a block shared by two models is read twice), a long run of one
// message in one file as its first lines and a count; returns how many problems there are.
int writediags(const std::vector<Diag>& diags, FILE* out) {
  std::set<std::string> seen;
  std::vector<const Diag*> once;
  for (const Diag& d : diags)
    if (seen.insert(place(d)).second) once.push_back(&d);
  for (size_t k = 0; k < once.size();) {
    size_t end = k + 1;
    while (end < once.size() && once[end]->file == once[k]->file && once[end]->what == once[k]->what) ++end;
    const size_t run = end - k;
    const size_t shown = run > runshown + 1 ? runshown : run;
    for (size_t j = k; j < k + shown; ++j) putline(out, place(*once[j]));
    if (shown < run) {
      const Diag& next = *once[k + shown];
      putline(out, place(Diag{next.file, next.line, "... and " + std::to_string(run - shown) + " more of the same", {}, {}}));
    }
    k = end;
  }
  return static_cast<int>(once.size());
}

// Why a file cannot be read as data, for a report: what it is instead of a plain file.
std::string whynot(const std::string& name) {
  const std::string n = dosname(name);
  struct stat st;
  if (::stat(n.c_str(), &st) != 0) {
    if (errno == ELOOP) return "a loop of symbolic links";
    if (errno == ENOENT) {
      struct stat l;
      return ::lstat(n.c_str(), &l) == 0 ? "a symbolic link to nothing" : "";
    }
    return std::strerror(errno);
  }
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (S_ISFIFO(st.st_mode)) return "it is a FIFO (named pipe), not a file";
  if (S_ISSOCK(st.st_mode)) return "it is a socket, not a file";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device, not a file";
  FILE* fp = std::fopen(n.c_str(), "rb");
  if (!fp) return std::strerror(errno);
  std::fclose(fp);
  return "";
}

// The other entries of a file's folder whose names differ from its own only in case: on the
// system the catalogue was written for they were one file.
std::vector<std::string> casetwins(const std::string& opened) {
  std::vector<std::string> out;
  const size_t slash = opened.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : opened.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? opened : opened.substr(slash + 1);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d))
    if (base != e->d_name && ::strcasecmp(base.c_str(), e->d_name) == 0) out.push_back(e->d_name);
  ::closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

// A character for a report: quoted when printable, else its byte value.
std::string shownchar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u > ' ' && u < 0x7F) return std::string("'") + c + "'";
  char b[16];
  std::snprintf(b, sizeof b, "byte 0x%02X", u);
  return b;
}

// A configuration number with more than digits in its field: the digits before the first other
// character are read (none: 0), the rest is not.
std::string partnumber(const char* what, std::string_view field, long v) {
  while (!field.empty() && (field.back() == ' ' || field.back() == '\r' || field.back() == '\n')) field.remove_suffix(1);
  if (field.empty() || field.find_first_not_of("0123456789") == std::string_view::npos) return "";
  return std::string(what) + " \"" + std::string(field) + "\" is read as " + std::to_string(std::max(v, 0L));
}

// What the configuration scan keeps for the checks after both files are read.
struct ConfScan {
  int fcline = 0;  // line of the first file's FC line that named the second file; 0: none
};

// Replays one configuration file line by line on a scratch copy of the settings, so that the
// lines the program drops or cuts without a word can be named.
void scanconfig(Config& cfg, const std::string& name, bool first, ConfScan& scan, CheckSink& sink) {
  TextFile f;
  if (!f.open(name)) return;
  char buf[90];
  int line = 1;
  bool midline = false;
  // The mark turns the first line into scrambled bytes: that one cause is all it is told.
  bool bom = false;
  if (FILE* raw = dosopen(name, "rb")) {
    unsigned char head[3] = {};
    bom = std::fread(head, 1, 3, raw) == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF;
    std::fclose(raw);
  }
  if (bom)
    sink.add(name, 1, "the file begins with a UTF-8 byte-order mark: its first line is read as a scrambled line (save the file without one)");
  auto add = [&](const std::string& what) {
    if (!(bom && line == 1)) sink.add(name, line, what);
  };
  // A cut told as the data readers tell theirs.
  ReadCtx at;
  at.sink = &sink;
  at.file = name;
  auto cut = [&](const char* what, std::string_view text, size_t max) {
    at.line = line;
    vqread::cutlen(at, text.data(), text.size(), max, what);
  };
  while (f.fgetl(buf, sizeof buf)) {
    size_t len = std::strlen(buf);
    bool ended = len > 0 && buf[len - 1] == '\n';
    if (midline) add("line longer than 89 characters: the rest is read as a line of its own");
    const char k = buf[0];
    if (k != '*' && k != ' ' && k != '\n' && k != '\r' && k != '\0') {
      const size_t makes = cfg.makelst.size(), menus = cfg.menu.size();
      const int next = cfg.nextmsgxr;
      std::string_view f1, f2, f3;
      const bool has1 = conf::field(buf, 1, f1);
      procconf(cfg, buf);
      switch (k) {
        case '9':
        case 'L':
        case 'Y':
          if (!has1) {
            add("'" + std::string(1, k) + "' line without ';' before its value: ignored");
          } else if (k == '9') {
            cut("file name", f1, 23);
          } else if (k == 'L') {
            cut("price file prefix", f1, 16);
          } else if (conf::leadnum(f1, 99999) <= 0) {
            add("year \"" + std::string(f1) + "\" is not a year number: the year is 90");
          } else if (std::string w = partnumber("year", f1, conf::leadnum(f1, 99999)); !w.empty()) {
            add(w);
          }
          break;
        case 'M':
          if (cfg.makelst.size() == makes) {
            add(makes >= Config::maxmakes ? "more than 5 make files: line ignored"
                                          : "make-file line needs M;title;file;: ignored");
          } else {
            conf::field(buf, 2, f2);
            cut("make-file title", f1, 25);
            cut("make file name", f2, 29);
            if (cfg.makelst.back().filename.empty()) add("make-file line with an empty file name");
          }
          break;
        case 'D':
          if (cfg.menu.size() == menus) {
            add(menus >= Config::maxmenu ? "more than 8 menu entries: line ignored"
                                         : "menu line needs D;text;kind; (and file; for kind f): ignored");
          } else {
            const MainMenu& m = cfg.menu.back();
            cut("menu text", f1, 24);
            if (m.proc == 'f') {
              conf::field(buf, 3, f3);
              cut("menu file name", f3, 23);
              TextFile t;
              if (!t.open(m.filename))
                add("menu entry '" + m.msg + "': cannot open its file " + opened(m.filename));
            } else if (!m.proc || !std::strchr("pdlq", m.proc)) {
              add("menu entry '" + m.msg + "': kind " + shownchar(m.proc) +
                  " is not one of f, p, d, l, q: choosing it shows a configuration error");
            }
          }
          break;
        case 'm':
        case 'f':
        case 'h':
          if (!has1) {
            add("'" + std::string(1, k) + "' line without ';' before its text: ignored");
          } else if (k == 'm' && buf[1] == 's') {
            if (next != 0)
              add("second buffer line (ms): ignored");
            else if (cfg.nextmsgxr == 0)
              add("buffer line (ms) without a size: ignored");
            else if (std::string w = partnumber("buffer size", f1, conf::leadnum(f1, 65535)); !w.empty())
              add(w);
          } else {
            const std::string_view slot(buf + 1, static_cast<size_t>(std::strchr(buf, ';') - buf - 1));
            if (std::string w = partnumber("text number", slot, conf::leadnum(slot, 999999999)); !w.empty()) add(w);
            if (conf::slotnum(buf, k == 'm' ? 9 : 25) < 0)
              add(std::string("text number ") + std::to_string(conf::leadnum(buf + 1, 999999999)) +
                  " has no slot: line ignored");
            else if (next == 0)
              add("text before the buffer line (ms): ignored");
            else if (cfg.nextmsgxr == next)
              add("text buffer too small for this text: line ignored");
            else
              cut("text", f1, 80);
          }
          break;
        case 'F':
          if (!has1) {
            add("'F' line without ';' before its file name: ignored");
          } else if (!std::strchr("HOLC", buf[1])) {
            add("'F' line of unknown kind " + shownchar(buf[1]) + " (only FH, FO, FL, FC): ignored");
          } else if (buf[1] == 'C') {
            cut("file name", f1, 12);
            if (first && opened(cfg.confiletxt) == opened(name))
              add("FC line names the file it stands in: the file is read a second time as the second configuration file");
            else if (first)
              scan.fcline = line;
            else
              add("FC line in the second configuration file: it changes nothing that is read");
          } else {
            cut("file name", f1, buf[1] == 'L' ? 12 : 11);
          }
          break;
        case 'P':
          if (len < 4 || buf[3] == '\n' || buf[3] == ';') {
            add("printer line needs the device from its fourth character (P?;device;): ignored");
          } else {
            std::string dev(buf + 3);
            dev = dev.substr(0, std::min(dev.find(';'), dev.find_first_of("\r\n")));
            cut("printer device", dev, 19);
            if (buf[2] != ';')
              add("printer line: the device is read from the fourth character, so it is \"" + dev.substr(0, 19) +
                  "\" (write P?;device;)");
          }
          break;
        default:
          add("line of unknown kind " + shownchar(k) + ": ignored");
          break;
      }
    }
    midline = !ended;
    if (ended) ++line;
  }
}

// Whole file as bytes, for checking where the price blocks inside a make file begin.
std::string readbytes(const std::string& name) {
  std::string s;
  FILE* fp = dosopen(name, "rb");
  if (!fp) return s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) s.append(buf, n);
  std::fclose(fp);
  return s;
}

// Where the make lists end: just past the line that begins "*eof"; the file size without one.
size_t listsend(const std::string& s) {
  for (size_t at = 0; at < s.size();) {
    size_t nl = s.find('\n', at);
    if (s.compare(at, 4, "*eof") == 0) return nl == std::string::npos ? s.size() : nl + 1;
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  return s.size();
}

// Reads a make file as the program does; the names it puts in its reports as opened.
void readmakefile(MakeTables& mk, const std::string& name, ReadCtx& ctx, CheckSink& sink) {
  const size_t first = sink.diags.size();
  mk.makefile = name;
  makeinit(mk, ctx);
  sink.renamein(first, name);
  sink.renamein(first, mk.makefile);
}

// What the position checks need of a make file, learnt from one read of it.
struct MakeBytes {
  size_t size = 0;
  size_t lists = 0;     // where the make lists end
  bool crlf = false;    // some line ends in CR LF
  const std::vector<long>* starts = nullptr;
};

MakeBytes makebytes(const std::string& raw, CheckSink& sink) {
  const std::string bytes = readbytes(raw);
  sink.learn(raw, bytes);
  return MakeBytes{bytes.size(), listsend(bytes), bytes.find("\r\n") != std::string::npos, sink.starts(raw)};
}

// False when the model's block cannot be read where it is said to be.
bool checkposition(const MakeTables& mk, int x, const MakeBytes& mb, CheckSink& sink) {
  const modellist& m = mk.models[x];
  if (m.pricefp < 0) return false;  // the make file's reader has told of it
  if (m.pricefp == 0) return true;
  const long pos = m.pricefp;
  const int line = mk.modelline[x];
  std::string who = std::string("model ") + m.model + ": price block position " + std::to_string(m.pricefp);
  const std::vector<long>& st = *mb.starts;
  auto after = std::lower_bound(st.begin(), st.end(), pos);
  if (static_cast<size_t>(pos) >= mb.size) {
    sink.add(mk.makefile, line, who + " is past the end of the file (" + std::to_string(mb.size) + " bytes)");
  } else if (after == st.end() || *after != pos) {
    auto before = after - 1;  // st starts with 0 and pos > 0
    std::string near = "the nearest line starts are byte " + std::to_string(*before) + " (line " +
                       std::to_string(before - st.begin() + 1) + ")";
    if (after != st.end())
      near += " and byte " + std::to_string(*after) + " (line " + std::to_string(after - st.begin() + 1) + ")";
    if (mb.crlf) near += "; positions count the bytes of the file as it stands, CR included";
    sink.add(mk.makefile, line, who + " is not at the start of a line: " + near);
  } else if (static_cast<size_t>(pos) < mb.lists) {
    sink.add(mk.makefile, line, who + " lies within the make lists, before the \"*eof\" line");
  }
  return true;
}

// Once per file that the catalogue reads: names that only case tells apart.
void checkfile(const std::string& raw, CheckSink& sink, std::set<std::string>& done) {
  const std::string o = opened(raw);
  if (!done.insert(o).second) return;
  const auto twins = casetwins(o);
  if (twins.empty()) return;
  std::string list;
  for (const std::string& t : twins) list += (list.empty() ? "" : ", ") + t;
  sink.add(raw, 0, "names differ only in case from this file's: " + list + " (one file on the system the catalogue was written for); " + o + " is read");
}

// The reports from number `first` on in line order within each file: the file `lead` first,
// the others in the order they were first reported.
void sortreports(CheckSink& sink, size_t first, const std::string& lead) {
  std::vector<std::string> files{lead};
  auto rank = [&](const std::string& f) {
    return static_cast<size_t>(std::find(files.begin(), files.end(), f) - files.begin());
  };
  for (size_t k = first; k < sink.diags.size(); ++k)
    if (rank(sink.diags[k].file) == files.size()) files.push_back(sink.diags[k].file);
  std::stable_sort(sink.diags.begin() + static_cast<long>(first), sink.diags.end(), [&](const Diag& a, const Diag& b) {
    const size_t ra = rank(a.file), rb = rank(b.file);
    return ra != rb ? ra < rb : a.line < b.line;
  });
}

// loadmodel, the names in its reports as opened and the reports in line order (the two passes
// report in their own order).
int loadsorted(PriceSession& ps, MakeTables& mk, int x, const std::string& pfx, ReadCtx& ctx, CheckSink& sink) {
  const size_t first = sink.diags.size();
  int r = loadmodel(ps, mk, x, pfx, ctx);
  const std::string own = stylefilename(pfx, mk.models[x].lstname);
  if (mk.models[x].pricefp == 0) sink.renamein(first, own);
  if (r != 0 && mk.models[x].pricefp == 0 && sink.diags.size() > first) {
    if (std::string why = whynot(own); !why.empty()) sink.diags.back().what += ": " + why;
  }
  sortreports(sink, first, opened(mk.makefile));
  return r;
}

// The missing universal file's report (number at) with the count of references it left empty.
void tellemptyrefs(CheckSink& sink, size_t at) {
  if (!sink.univmissing || sink.emptyrefs.empty() || at >= sink.diags.size()) return;
  const size_t k = sink.emptyrefs.size();
  sink.diags[at].what += ": " + std::to_string(k) + (k == 1 ? " reference to its texts is" : " references to its texts are") + " left empty";
}

}  // namespace

int checkcatalogue(FILE* out, FILE* err) {
  Config cfg;
  if (!readconfig(cfg, nullptr)) {
    const std::string why = whynot(cfg.conffile);
    putline(err, "vquote-check: " + cfg.conffile + ": cannot open the configuration file" + (why.empty() ? "" : ": " + why));
    return checkunusable;
  }
  CheckSink sink;
  std::set<std::string> files;
  checkfile(cfg.conffile, sink, files);
  {
    Config scratch;
    scratch.conffile = cfg.conffile;
    ConfScan scan;
    scanconfig(scratch, cfg.conffile, true, scan, sink);
    TextFile second;
    if (opened(scratch.confiletxt) == opened(cfg.conffile)) {
      // Told at its FC line; its own lines were all told once already.
    } else if (second.open(scratch.confiletxt)) {
      second.close();
      checkfile(scratch.confiletxt, sink, files);
      scanconfig(scratch, scratch.confiletxt, false, scan, sink);
    } else if (scan.fcline > 0) {
      // Without an FC line a missing second file is normal; one named on purpose is not.
      sink.add(cfg.conffile, scan.fcline,
               "cannot open the second configuration file " + opened(scratch.confiletxt) + ": it is not read");
    }
  }
  if (cfg.makelst.empty()) sink.add(cfg.conffile, 0, "no make file configured (no M line): nothing to price");

  auto ps = std::make_unique<PriceSession>();
  ReadCtx ctx;
  ctx.sink = &sink;
  const std::string univname = univfilename(cfg.optionfile, cfg.autoyear);
  const size_t univat = sink.diags.size();
  sink.univmissing = loaduniv(*ps, univname, ctx) != 0;
  if (!sink.univmissing) checkfile(univname, sink, files);

  int makefiles = 0, models = 0;
  for (const MakeEntry& e : cfg.makelst) {
    auto mk = std::make_unique<MakeTables>();
    const size_t first = sink.diags.size();
    readmakefile(*mk, makefilename(e.filename, cfg.autoyear), ctx, sink);
    if (!mk->makesfp.isopen()) continue;
    ++makefiles;
    checkfile(mk->makefile, sink, files);
    const MakeBytes bytes = makebytes(mk->makefile, sink);
    if (mk->makecnt == 0) sink.add(mk->makefile, 0, "no make line: the make list is empty");
    for (int k = 0; k < mk->makecnt; ++k)
      if (mk->makelist[k].modcnt == 0)
        sink.add(mk->makefile, mk->makeline[k], std::string("make ") + mk->makelist[k].make + " has no models");
    for (int x = 0; x < mk->modelcnt; ++x) {
      ++models;
      if (!checkposition(*mk, x, bytes, sink)) continue;
      if (mk->models[x].pricefp == 0) {
        const std::string own = stylefilename(cfg.stylefilepfx, mk->models[x].lstname);
        if (TextFile t; t.open(own)) checkfile(own, sink, files);
      }
      int r = loadsorted(*ps, *mk, x, cfg.stylefilepfx, ctx, sink);
      if (r != 0) continue;
      const bigbuf& b = *ps->base2;
      std::string who = std::string("model ") + mk->models[x].model;
      if (b.stylecnt == 0) sink.add(mk->makefile, mk->modelline[x], who + ": its price block has no styles");
      if (std::string f = tablefault(*ps, b); !f.empty())
        sink.add(mk->makefile, mk->modelline[x], who + ": tables inconsistent after loading (" + f + ")");
    }
    // The make file's own lines first, blocks inside it included, then the models' own files.
    sortreports(sink, first, opened(mk->makefile));
  }

  tellemptyrefs(sink, univat);
  int n = writediags(sink.diags, out);
  std::fprintf(out, "%s in %d make file%s and %d model%s\n",
               n == 0 ? "no problems" : (std::to_string(n) + (n == 1 ? " problem" : " problems")).c_str(), makefiles,
               makefiles == 1 ? "" : "s", models, models == 1 ? "" : "s");
  return n == 0 ? checkclean : checkproblems;
}

std::string loadonemodel(OneModel& m, const std::string& makefile, const std::string& make, const std::string& model) {
  if (!readconfig(m.cfg, nullptr)) return m.cfg.conffile + ": cannot open the configuration file";
  CheckSink sink;
  ReadCtx ctx;
  ctx.sink = &sink;
  sink.univmissing = loaduniv(*m.ps, univfilename(m.cfg.optionfile, m.cfg.autoyear), ctx) != 0;

  MakeTables& mk = *m.mk;
  readmakefile(mk, makefile, ctx, sink);
  std::string fatal;
  if (!mk.makesfp.isopen()) {
    fatal = "cannot open the make file " + opened(makefile) + " (nor " + opened(mk.makefile) + ")";
  } else if (int mx = findmake(mk, make); mx < 0) {
    fatal = opened(mk.makefile) + " has no make \"" + make + "\"";
  } else if (int x = findmodel(mk, mx, model); x < 0) {
    fatal = "make \"" + make + "\" of " + opened(mk.makefile) + " has no model \"" + model + "\"";
  } else {
    const size_t before = sink.diags.size();
    const std::string who = opened(mk.makefile) + ":" + std::to_string(mk.modelline[x]) + ": model " + model;
    const bool placed = checkposition(mk, x, makebytes(mk.makefile, sink), sink);
    if (!placed) {
      fatal = who + ": negative price block position " + std::to_string(mk.models[x].pricefp);
    } else if (loadsorted(*m.ps, mk, x, m.cfg.stylefilepfx, ctx, sink) != 0) {
      fatal = sink.diags.size() > before ? place(sink.diags.back()) + " (" : std::string("model ") + model + " (";
      fatal += "the program says \"NO INFORMATION FOR THIS MODEL\")";
    } else if (m.ps->base2->optcnt <= 0) {
      // Nothing to show or try; the first thing loading met is the likeliest reason.
      fatal = who + ": its price block yields no entry";
      if (sink.diags.size() > before) fatal += " (" + place(sink.diags[before]) + ")";
    }
  }
  tellemptyrefs(sink, 0);
  m.diags = std::move(sink.diags);
  return fatal;
}

int dumpmodel(const std::string& makefile, const std::string& make, const std::string& model, FILE* out, FILE* err) {
  // A model that cannot be dumped is told in one line, without the problems met on the way.
  OneModel m;
  if (std::string fatal = loadonemodel(m, makefile, make, model); !fatal.empty()) {
    putline(err, "vquote-check: " + fatal);
    return checkunusable;
  }
  const std::string d = shown(dumptables(*m.ps, *m.ps->base2, true, true), true);
  std::fwrite(d.data(), 1, d.size(), out);
  writediags(m.diags, err);
  return checkclean;
}
