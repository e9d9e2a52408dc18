// Saved quotes from the command line, for scripts that print or check them.
#include "quotefile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check.h"
#include "documents/compare.h"
#include "pdf/copypdf.h"
#include "documents/takehome.h"
#include "catalogue/desk.h"
#include "rules/enginescript.h"
#include "documents/quotetext.h"
#include "rules/rules.h"
#include "store/quotesfolder.h"
#include "platform/celltext.h"
#include "platform/printer.h"
#include "platform/privatefile.h"
#include "platform/textfile.h"
#include "shown.h"
#include "try.h"

namespace {

constexpr int played = 0, changed = 1, unusable = 2;

const char usage[] = "usage: vquote-check --try-file FILE [DIR]\n"
                     "       vquote-check --quote-file FILE [CHOICE [DIR]]\n"
                     "       vquote-check --compare [--customer] FILE FILE...\n"
                     "       vquote-check --deal-file FILE [DIR]\n"
                     "       vquote-check --deal-sheet FILE [DIR]\n"
                     "       vquote-check --customer-copy FILE [DIR] [--pdf PATH]\n";

int fail(const char* form, const std::string& what) {
  putline(stderr, std::string("vquote-check ") + form + ": " + what);
  return unusable;
}

// The file read and parsed; "" when it is a saved quote.
std::string readquote(const std::string& file, SavedQuote& sq) {
  std::string text;
  if (std::string why = readquotefile(file, sq, &text); !why.empty()) return why;
  // Names that go on paper, where an ESC or a BEL would be acted on: each is printed as a blank.
  size_t at = 0;
  for (int line = 1; at < text.size(); ++line) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string l = text.substr(at, end - at);
    at = end + 1;
    const std::string v = l.size() && l.back() == '\r' ? l.substr(0, l.size() - 1) : l;
    for (const char* key : {"deal fee:", "deal rebate:"})
      if (v.compare(0, std::strlen(key), key) == 0 && plaincells(v) != v)
        putline(stderr, file + ":" + std::to_string(line) + ": " + (key[5] == 'f' ? "fee" : "rebate") +
                            " name holds control characters: each printed as a blank");
  }
  return "";
}

// The printer's bytes exact into a file or a pipe; nothing a terminal would act on.
std::string forstdout(const std::string& paper) { return isatty(STDOUT_FILENO) ? shown(paper, true) : paper; }

// Why the PDF may not go to path (absolute): it would replace the quote read (quote, named from
// cwd), a file of the catalogue or the desk settings, or path is no plain file nor a new name
// (a folder, a FIFO, a device). A link at path is replaced, not followed. "" when it may.
std::string pdfplace(const std::string& path, const std::string& quote, const std::string& cwd) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? "" : path + ": " + std::strerror(errno);
  if (S_ISLNK(st.st_mode)) return "";
  if (!S_ISREG(st.st_mode)) return path + ": not a plain file: the PDF goes to a plain file or a new name";
  if (samefile(path, quote[0] == '/' ? quote : cwd + "/" + quote))
    return path + ": the quote itself: the PDF never goes over the quote it is made from";
  const std::string desk = deskfile();
  if (isdatafile(st.st_dev, st.st_ino) || (!desk.empty() && samefile(path, desk)))
    return path + ": a file the program reads: the PDF never goes over one";
  return "";
}

bool writeout(const std::string& out) {
  return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0;
}

}  // namespace

std::string playsaved(SavedQuote& sq, const std::string& file, const std::string& dir, OneModel& m, bool& differs) {
  std::vector<std::string> skipped;
  const std::string why = playtry(m, {dir, sq.makefile, sq.make, sq.model, sq.style}, sq.choices, &skipped, true);
  if (!why.empty()) return file + ": " + why;
  differs = !skipped.empty();
  for (const std::string& s : skipped) putline(stderr, file + ": choice left out: " + s);
  const Grandtotal now = grandtotal(*m.ps->base);
  if (now.cost != sq.cost || now.list != sq.list) {
    putline(stderr, file + ": Price list changed: was " + std::to_string(sq.cost) + " / " + std::to_string(sq.list));
    differs = true;
  }
  // As the deal screen takes it back: over the totals the catalogue gives now.
  if (sq.deal) rebasedeal(*sq.deal, now);
  return "";
}

int comparemain(int argc, char** argv) {
  ComparePaper paper = ComparePaper::desk;
  std::vector<std::string> files;
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--customer") == 0)
      paper = ComparePaper::customer;
    else
      files.push_back(argv[k]);
  }
  if (files.size() < 2) {
    std::fputs(usage, stderr);
    return unusable;
  }
  std::vector<CompareColumn> cols;
  for (const std::string& file : files) {
    SavedQuote sq;
    if (std::string why = readquote(file, sq); !why.empty()) return fail(argv[0], why);
    OneModel m;
    std::vector<std::string> skipped;
    const std::string why = playtry(m, {".", sq.makefile, sq.make, sq.model, sq.style}, sq.choices, &skipped, true);
    if (!why.empty()) return fail(argv[0], file + ": " + why);
    for (const std::string& s : skipped) putline(stderr, file + ": choice left out: " + s);
    // The choices as played, for which entries the quote chose.
    const bigbuf& b = *m.ps->base;
    std::vector<Action> acts;
    for (const std::string& c : sq.choices) {
      Action a;
      if (parseaction(b, b.selstyxr, c, a).empty()) acts.push_back(a);
    }
    cols.push_back(quotecolumn(*m.ps, b, sq, acts));
  }
  const CompareTable t = comparequotes(cols);
  if (!writeout(forstdout(comparetext(t, paper))))
    return fail(argv[0], std::string("cannot write to standard output: ") + std::strerror(errno));
  // As printed: on the customer's paper a dealer's figure is no difference.
  for (const std::vector<CompareRow>* part : {&t.body, &t.foot})
    for (const CompareRow& r : *part)
      if (r.anydiffers() && !(r.desk && paper == ComparePaper::customer)) return changed;
  return played;
}

int quotefilemain(int argc, char** argv) {
  const bool quote = std::strcmp(argv[0], "--quote-file") == 0;
  const bool deal = std::strcmp(argv[0], "--deal-file") == 0;
  const bool sheet = std::strcmp(argv[0], "--deal-sheet") == 0;
  const bool copy = std::strcmp(argv[0], "--customer-copy") == 0;
  std::string pdfpath;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (copy && std::strcmp(argv[i], "--pdf") == 0) {
      if (i + 1 >= argc) {
        std::fputs(usage, stderr);
        return unusable;
      }
      pdfpath = argv[++i];
      continue;
    }
    args.push_back(argv[i]);
  }
  argc = static_cast<int>(args.size());
  argv = args.data();
  const int most = quote ? 4 : 3;
  if (argc < 2 || argc > most) {
    std::fputs(usage, stderr);
    return unusable;
  }
  int choice = 1;
  if (quote && argc >= 3) {
    const std::string c = argv[2];
    if (c.size() != 1 || c[0] < '1' || c[0] > '3') return fail(argv[0], "print choice '" + c + "' is not 1, 2 or 3");
    choice = c[0] - '0';
  }
  const std::string file = argv[1];
  const std::string dir = argc == most ? argv[most - 1] : ".";

  // The file is read before DIR is entered: its name is the caller's, not the catalogue's.
  SavedQuote sq;
  if (std::string why = readquote(file, sq); !why.empty()) return fail(argv[0], why);
  if ((deal || sheet) && !sq.deal) return fail(argv[0], file + ": no deal in this quote (Alt-D, then Alt-W, saves one)");

  // Like FILE, PATH is the caller's: DIR is entered to read the catalogue.
  char cwdbuf[4096];
  const std::string cwd = ::getcwd(cwdbuf, sizeof cwdbuf) ? cwdbuf : ".";
  if (!pdfpath.empty() && pdfpath[0] != '/') pdfpath = cwd + "/" + pdfpath;
  OneModel m;
  bool differs = false;
  if (std::string why = playsaved(sq, file, dir, m, differs); !why.empty()) return fail(argv[0], why);
  const int rc = differs ? changed : played;
  const bigbuf& b = *m.ps->base;
  std::string out;
  if (deal) {
    for (const auto& [name, value] : dealfigurelines(*sq.deal, figuredeal(*sq.deal))) out += name + ": " + value + "\n";
    out = shown(out, true);
  } else if (sheet) {
    // As F8 on the deal screen prints it for the quote opened: the desk's salesperson heads it.
    for (const std::string& bad : readdesk(m.cfg, deskfile())) putline(stderr, bad);
    out = forstdout(quotedealsheet(*m.ps, b, b.selstyxr, sheethead(m.cfg, copyfacts(sq, m.cfg)), *sq.deal));
  } else if (copy) {
    for (const std::string& bad : readdesk(m.cfg, deskfile())) putline(stderr, bad);
    const CustomerCopy c = takehomecopy(*m.ps, b, m.cfg, sq);
    out = copytext(c);
    if (isatty(STDOUT_FILENO)) out = shown(out, true);
    if (!pdfpath.empty()) {
      std::string pdf;
      if (std::string why = copypdf(c, m.cfg.a4, pdf); !why.empty()) return fail(argv[0], why);
      if (std::string why = pdfplace(pdfpath, file, cwd); !why.empty()) return fail(argv[0], why);
      // As the program writes its copies: whole beside the name, owner-only, then renamed into place.
      if (std::string why = rewritefile(pdfpath, pdf, 0600); !why.empty()) return fail(argv[0], why);
    }
  } else if (quote) {
    out = forstdout(quotetext(*m.ps, b, m.cfg, choice));
  } else {
    for (int x = 0; x < entrycount(b); ++x) out += entryline(b, x);
    out = shown(out + totalline(b), true);
  }
  if (!writeout(out))
    return fail(argv[0], std::string("cannot write to standard output: ") + std::strerror(errno));
  return rc;
}
