// The regression file: each line a quote played as --try plays it, its totals and charged
// entries compared with what its author recorded.
#include "expect.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "check.h"
#include "catalogue/config.h"
#include "catalogue/makelist.h"
#include "catalogue/codes.h"
#include "catalogue/idtext.h"
#include "rules/rules.h"
#include "platform/privatefile.h"
#include "shown.h"
#include "try.h"

namespace {

constexpr int asexpected = 0, differs = 1, unusable = 2;
constexpr size_t expectlimit = 4 << 20;

const char usage[] = "usage: vquote-check --expect FILE [DIR]\n"
                     "       vquote-check --expect-write FILE [DIR]\n"
                     "  a line of FILE: MAKEFILE;MAKE;MODEL;STYLE;ACTIONS;INVOICE LIST\n";

// One charged part of a quote: the style, an option, the shipping.
struct Charge {
  std::string id;
  long cost = 0, list = 0;
  bool operator==(const Charge&) const = default;
};

std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == sep) out.emplace_back();
    else out.back() += c;
  }
  return out;
}

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// "ID COST LIST", or "COST LIST" for the totals (id left empty); false when not so written.
bool readcharge(const std::string& field, Charge& c, bool withid) {
  std::vector<std::string> w;
  for (const std::string& t : split(trim(field), ' '))
    if (!t.empty()) w.push_back(t);
  if (w.size() != (withid ? 3u : 2u)) return false;
  auto num = [](const std::string& t, long& v) {
    char* end = nullptr;
    errno = 0;
    v = std::strtol(t.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && end != t.c_str();
  };
  if (withid) c.id = w[0];
  return num(w[w.size() - 2], c.cost) && num(w.back(), c.list);
}

std::string money(long cost, long list) { return std::to_string(cost) + " / " + std::to_string(list); }

// What the quote charges, in the order of the option list; the shipping last.
std::vector<Charge> charges(const bigbuf& b) {
  std::vector<Charge> out;
  for (int x = 0; x < entrycount(b); ++x) {
    const option& o = b.options[x];
    if (x == b.selstyxr || (isoption(b, x) && (o.stat == status::selected || o.stat == status::selectedby)))
      out.push_back({shown(o.id), o.discost, o.dislist});
  }
  out.push_back({"shipping", b.shcost, b.shlist});
  return out;
}

// The first entry whose price differs between what was recorded and what is charged now.
std::string firstdiff(const std::vector<Charge>& was, const std::vector<Charge>& now) {
  for (const Charge& w : was) {
    const Charge* n = nullptr;
    for (const Charge& c : now)
      if (c.id == w.id) n = &c;
    if (!n) return "'" + w.id + "' expected at " + money(w.cost, w.list) + ", now not charged";
    if (!(*n == w)) return "'" + w.id + "' expected " + money(w.cost, w.list) + ", now " + money(n->cost, n->list);
  }
  for (const Charge& c : now) {
    bool known = false;
    for (const Charge& w : was) known = known || w.id == c.id;
    if (!known) return "'" + c.id + "' now charged at " + money(c.cost, c.list) + ", not expected";
  }
  return "";
}

struct Played {
  std::string why;  // why it could not be played; else empty
  Charge total;
  std::vector<Charge> parts;
};

// The session's messages (a choice the rules refused) are told with the line they belong to.
Played play(const std::string& dir, const std::vector<std::string>& f, const std::string& where) {
  Played p;
  std::vector<std::string> acts;
  for (const std::string& a : split(f[4], ' '))
    if (!trim(a).empty()) acts.push_back(trim(a));
  OneModel m;
  FILE* said = std::tmpfile();
  const int saved = said ? ::dup(STDERR_FILENO) : -1;
  if (saved >= 0) {
    std::fflush(stderr);
    ::dup2(::fileno(said), STDERR_FILENO);
  }
  p.why = playtry(m, {dir, trim(f[0]), f[1], f[2], trim(f[3])}, acts);
  if (saved >= 0) {
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::rewind(said);
    char buf[512];
    while (std::fgets(buf, sizeof buf, said)) {
      std::string l = buf;
      if (!l.empty() && l.back() == '\n') l.pop_back();
      std::fflush(stdout);
      putline(stderr, where + "the program says \"" + l + "\"");
    }
  }
  if (said) std::fclose(said);
  if (!p.why.empty()) return p;
  const Grandtotal g = grandtotal(*m.ps->base);
  p.total = {"", g.cost, g.list};
  p.parts = charges(*m.ps->base);
  return p;
}

// The make files of the catalogue: each base name and its name at the catalogue's year.
struct Years {
  std::vector<std::pair<std::string, std::string>> makes;
  std::string year;  // ".95"
};

Years readyears() {
  Years y;
  Config cfg;
  if (!readconfig(cfg, nullptr)) return y;
  y.year = cfg.autoyear;
  while (!y.year.empty() && y.year.back() == ' ') y.year.pop_back();
  for (const MakeEntry& e : cfg.makelst) y.makes.push_back({e.filename, makefilename(e.filename, cfg.autoyear)});
  return y;
}

// The catalogue's name for a make file named at another year ("cars.94" when the year is 95),
// or "" when the name is this year's or no make file's.
std::string thisyear(const Years& y, const std::string& name) {
  for (const auto& [base, now] : y.makes) {
    if (name == now || name == now + "b") return "";
    if (base.empty() || name.compare(0, base.size() + 1, base + ".") != 0) continue;
    std::string year = name.substr(base.size() + 1);
    if (!year.empty() && year.back() == 'b') year.pop_back();
    if (!year.empty() && year.find_first_not_of("0123456789") == std::string::npos) return now;
  }
  return "";
}

std::string yearnote(const Years& y, int moved) {
  if (moved == 0) return "";
  return " (" + std::to_string(moved) + (moved == 1 ? " line names a make file" : " lines name make files") +
         " of another year: played at this catalogue's year, " + y.year.substr(y.year.empty() ? 0 : 1) + ")";
}

// A path that still names the same file after the catalogue folder is entered.
std::string absolute(const std::string& path, const std::string& cwd) {
  return path.empty() || path[0] == '/' ? path : cwd + "/" + path;
}

}  // namespace

int expectmain(int argc, char** argv) {
  const bool record = std::strcmp(argv[0], "--expect-write") == 0;
  if (argc < 2 || argc > 3) {
    std::fputs(usage, stderr);
    return unusable;
  }
  const std::string file = argv[1];
  char cwdbuf[4096];
  const std::string cwd = getcwd(cwdbuf, sizeof cwdbuf) ? cwdbuf : ".";
  const std::string dir = absolute(argc == 3 ? argv[2] : ".", cwd), path = absolute(file, cwd);
  std::string text;
  if (std::string why = readsmallfile(path, expectlimit, text); !why.empty()) {
    putline(stderr, std::string("vquote-check ") + argv[0] + ": " + why);
    return unusable;
  }

  std::vector<std::string> lines = split(text, '\n');
  const bool endsnl = !text.empty() && text.back() == '\n';
  if (endsnl) lines.pop_back();
  int quotes = 0, bad = 0, recorded = 0, differ = 0, moved = 0;
  Years years;
  if (chdir(dir.c_str()) == 0) years = readyears();
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string where = file + ":" + std::to_string(k + 1) + ": ";
    const std::string line = lines[k].size() && lines[k].back() == '\r' ? lines[k].substr(0, lines[k].size() - 1) : lines[k];
    const std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    ++quotes;
    std::vector<std::string> f = split(line, ';');
    if (f.size() < 5) {
      putline(stdout, where + "needs MAKEFILE;MAKE;MODEL;STYLE;ACTIONS;INVOICE LIST");
      ++bad;
      continue;
    }
    const bool hastotals = f.size() > 5 && !trim(f[5]).empty();
    Charge want;
    std::vector<Charge> parts(f.size() > 6 ? f.size() - 6 : 0);
    bool readable = !hastotals || readcharge(f[5], want, false);
    for (size_t j = 0; readable && j < parts.size(); ++j) readable = readcharge(f[6 + j], parts[j], true);
    if (!readable) {
      putline(stdout, where + "totals are INVOICE LIST and each entry after them ID INVOICE LIST, whole numbers");
      ++bad;
      continue;
    }
    if (record && hastotals) continue;
    // Last year's file names the make files by last year's names: played on this year's.
    if (const std::string now = thisyear(years, trim(f[0])); !now.empty()) {
      f[0] = now;
      ++moved;
    }
    const Played now = play(dir, f, where);
    if (!now.why.empty()) {
      putline(stdout, where + "cannot be played: " + now.why);
      ++bad;
      continue;
    }
    if (record) {
      std::string rec;
      for (size_t j = 0; j < 5; ++j) rec += f[j] + ";";
      rec += std::to_string(now.total.cost) + " " + std::to_string(now.total.list);
      for (const Charge& c : now.parts) rec += ";" + c.id + " " + std::to_string(c.cost) + " " + std::to_string(c.list);
      lines[k] = rec + (lines[k].size() && lines[k].back() == '\r' ? "\r" : "");
      putline(stdout, where + "recorded " + money(now.total.cost, now.total.list));
      ++recorded;
      continue;
    }
    if (!hastotals) {
      putline(stdout, where + "no totals to compare (vquote-check --expect-write " + file + " records today's)");
      ++bad;
      continue;
    }
    const std::string first = parts.empty() ? "" : firstdiff(parts, now.parts);
    if (now.total == want && first.empty()) continue;
    std::string what = where + trim(f[2]) + " " + trim(f[3]) + ": totals expected " + money(want.cost, want.list) + ", now " +
                       money(now.total.cost, now.total.list);
    if (!first.empty()) what += "; first entry whose price differs: " + first;
    putline(stdout, what);
    ++bad;
    ++differ;
  }

  if (record) {
    if (recorded > 0) {
      std::string out;
      for (size_t k = 0; k < lines.size(); ++k) out += lines[k] + (k + 1 < lines.size() || endsnl ? "\n" : "");
      // As a saved quote is written: a new scratch file beside it, renamed over it with its mode.
      // A link named as FILE is the user's own and leads to the file meant.
      char real[4096];
      const std::string target = ::realpath(path.c_str(), real) ? real : path;
      struct stat st {};
      const mode_t mode = ::stat(target.c_str(), &st) == 0 ? st.st_mode & 07777 : 0644;
      if (std::string why = rewritefile(target, out, mode); !why.empty()) {
        putline(stderr, "vquote-check --expect-write: cannot write " + file + ": " + why);
        return unusable;
      }
    }
    std::printf("%d line%s recorded in %s%s\n", recorded, recorded == 1 ? "" : "s", file.c_str(), yearnote(years, moved).c_str());
    return bad ? differs : asexpected;
  }
  const std::string note = yearnote(years, moved);
  const int unplayed = bad - differ;
  if (quotes == 0) {
    std::printf("no quotes in %s\n", file.c_str());
  } else if (bad == 0) {
    std::printf(quotes == 1 ? "%d quote as expected%s\n" : "all %d quotes as expected%s\n", quotes, note.c_str());
  } else {
    // A quote not played is not known to differ: the two are counted apart.
    std::string sum;
    if (differ) sum = std::to_string(differ) + " of " + std::to_string(quotes) + (quotes == 1 ? " quote" : " quotes") + (differ == 1 ? " differs" : " differ");
    if (unplayed) sum += (sum.empty() ? std::to_string(unplayed) + " of " + std::to_string(quotes) + (quotes == 1 ? " quote" : " quotes") : ", " + std::to_string(unplayed)) + " not played";
    std::printf("%s%s\n", sum.c_str(), note.c_str());
  }
  return bad ? differs : asexpected;
}
