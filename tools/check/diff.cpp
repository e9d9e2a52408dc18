// Two catalogues read as the program reads them, each model kept as plain facts (entries by id,
// relations and price changes as words, texts), and the facts compared.
#include "diff.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "check.h"
#include "catalogue/codes.h"
#include "catalogue/config.h"
#include "catalogue/idtext.h"
#include "catalogue/loadmodel.h"
#include "catalogue/makelist.h"
#include "rules/rules.h"
#include "catalogue/textref.h"
#include "catalogue/univfile.h"
#include "platform/textfile.h"
#include "shown.h"

namespace {

struct Entry {
  std::string kind;  // "style", "option"
  std::string name;  // as the lines name it: the id, or the number and description of an entry no id names
  long cost = 0, list = 0;
  char aprox = ' ';
  char stat = ' ';
  std::string desc;
};

struct Facts {
  std::map<std::string, Entry> entries;  // by key: the id, or the id and description of a second entry of it
  std::vector<std::string> order;        // keys in the file's order
  std::set<std::string> rels, pcs;       // "KEY code TARGET", "KEY $ TARGET 10 / 12"
  std::vector<std::string> info;         // information lines
  std::string header;
  long shcost = 0, shlist = 0;  // the destination charge
  std::string make, file;       // the make, and the price file (or the make file of a block)
  std::string missing;          // the price file that did not open; the model is not read
};

using Catalogue = std::map<std::string, Facts>;  // by "make model"

std::string money(long cost, long list, char aprox = ' ') {
  return std::to_string(cost) + (aprox == '*' ? "*" : "") + " / " + std::to_string(list);
}
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

Facts facts(const PriceSession& ps, const bigbuf& b) {
  Facts f;
  const int n = entrycount(b);
  std::vector<std::string> key(static_cast<size_t>(n));
  for (int x = 0; x < n; ++x) {
    const option& o = b.options[x];
    if (o.orgstat == status::caption) continue;
    const std::string id = shown(o.id), desc = datapt(ps, o.descriptxr);
    // An entry that no id reaches alone (a second of its id, or none) is named by its number and
    // text, and known across the catalogues by its id and text.
    const bool alone = !id.empty() && !f.entries.count(id);
    key[x] = alone ? id : id + " " + quoted(desc);
    const std::string name = alone ? id : "entry " + std::to_string(x + 1) + (id.empty() ? "" : " " + id) + " " + quoted(desc);
    if (f.entries.count(key[x])) continue;
    f.entries[key[x]] = {isstyle(b, x) ? "style" : "option", name, o.cost, o.list, o.aprox, o.orgstat, desc};
    f.order.push_back(key[x]);
  }
  auto k = [&](int x) { return x >= 0 && x < n && !key[x].empty() ? key[x] : std::string("?"); };
  for (int x = 0; x < n; ++x) {
    for (const iedata& e : relsof(b, x))
      if (e.type != relcode::voided && e.ref < n) f.rels.insert(k(x) + "\t" + e.type + "\t" + k(e.ref));
    for (const pchange& c : pchsof(b, x)) {
      std::string w = k(x) + "\t" + c.type + "\t";
      if (c.type == pccode::package) {
        w += k(c.ref) + "\t" + money(c.ocost, c.olist);
      } else {
        w += "\t" + money(c.ocost, c.olist);
        std::string conds;
        for (uint8_t r : {c.ref, c.ref1, c.ref2})
          if (r != noentry) conds += (conds.empty() ? "" : ", ") + k(r);
        if (!conds.empty()) w += " with " + conds;
      }
      f.pcs.insert(w);
    }
  }
  for (int j = 0; j < maxinfo && ps.infoxrtbl[j]; ++j) f.info.push_back(datapt(ps, ps.infoxrtbl[j]));
  if (b.headerxr) f.header = ps.stringpt + 1;
  f.shcost = b.orgshcost;
  f.shlist = b.orgshlist;
  return f;
}

// Every model of the catalogue in the current folder; "" or why it cannot be read.
std::string readcatalogue(Catalogue& cat) {
  Config cfg;
  DiagList quiet;
  ReadCtx ctx;
  ctx.sink = &quiet;
  if (!readconfig(cfg, nullptr, &ctx)) return cfg.conffile + ": cannot open the configuration file";
  auto ps = std::make_unique<PriceSession>();
  loaduniv(*ps, univfilename(cfg.optionfile, cfg.autoyear), ctx);
  for (const MakeEntry& e : cfg.makelst) {
    auto mk = std::make_unique<MakeTables>();
    mk->makefile = makefilename(e.filename, cfg.autoyear);
    makeinit(*mk, ctx);
    if (!mk->makesfp.isopen()) continue;
    for (int k = 0; k < mk->makecnt; ++k) {
      const makeinfo& mi = mk->makelist[k];
      for (int x = mi.modxr; x < mi.modxr + mi.modcnt && x < mk->modelcnt; ++x) {
        const std::string key = std::string(mi.make) + " " + mk->models[x].model;
        if (cat.count(key) || mk->models[x].pricefp < 0) continue;
        const std::string own = mk->models[x].pricefp == 0 ? stylefilename(cfg.stylefilepfx, mk->models[x].lstname) : "";
        if (loadmodel(*ps, *mk, x, cfg.stylefilepfx, ctx) != 0) {
          if (!own.empty() && !TextFile().open(own)) cat[key].missing = own, cat[key].make = mi.make;
          continue;
        }
        cat[key] = facts(*ps, *ps->base2);
        cat[key].make = mi.make;
        cat[key].file = own.empty() ? mk->makefile : own;
      }
    }
  }
  return "";
}

// "OWNER;code;TARGET;TARGET": a relation as its line writes it, one line per owner and code.
std::vector<std::string> rellines(const std::vector<std::string>& rels, const Facts& f) {
  std::map<std::string, std::string> by;  // "owner\tcode" -> targets
  std::vector<std::string> order;
  for (const std::string& r : rels) {
    const size_t a = r.find('\t'), b = r.find('\t', a + 1);
    const std::string head = r.substr(0, b), t = r.substr(b + 1);
    if (!by.count(head)) order.push_back(head);
    auto name = [&](const std::string& k) { return f.entries.count(k) ? f.entries.at(k).name : k; };
    by[head] += ";" + name(t);
    (void)a;
  }
  std::vector<std::string> out;
  for (const std::string& h : order) {
    const size_t a = h.find('\t');
    const std::string owner = h.substr(0, a);
    out.push_back((f.entries.count(owner) ? f.entries.at(owner).name : owner) + ";" + h.substr(a + 1) + by[h]);
  }
  return out;
}

// A price change as words: "OWNER & 10 / 12 with X", "OWNER $ TARGET 10 / 12".
std::string pcwords(const std::string& p, const Facts& f) {
  std::vector<std::string> w;
  size_t at = 0;
  for (size_t t; (t = p.find('\t', at)) != std::string::npos; at = t + 1) w.push_back(p.substr(at, t - at));
  w.push_back(p.substr(at));
  auto name = [&](const std::string& k) { return f.entries.count(k) ? f.entries.at(k).name : k; };
  std::string out = name(w[0]) + " " + w[1];
  if (!w[2].empty()) out += " " + name(w[2]);
  return out + " " + w[3];
}
// What an edit keeps of a price change: its owner, code and (for '$') its target.
std::string pchead(const std::string& p) {
  const size_t a = p.find('\t'), b = p.find('\t', a + 1), c = p.find('\t', b + 1);
  return p.substr(0, c);
}

// The lines for one model that is in both; empty when nothing changed.
std::vector<std::string> compare(const Facts& was, const Facts& now, std::string& summary) {
  std::vector<std::string> out;
  int added = 0, removed = 0, moved = 0, rels = 0, pcs = 0, texts = 0, stats = 0;
  auto ownrels = [](const Facts& f, const std::string& k) {
    std::vector<std::string> v;
    for (const std::string& r : f.rels)
      if (r.compare(0, k.size() + 1, k + "\t") == 0) v.push_back(r);
    return v;
  };
  auto owned = [](const std::string& w, const Facts& f) { return !f.entries.count(w.substr(0, w.find('\t'))); };
  if (was.shcost != now.shcost || was.shlist != now.shlist) {
    out.push_back("destination charge changed: " + money(was.shcost, was.shlist) + " -> " + money(now.shcost, now.shlist) +
                  " (every quote moves by " + money(now.shcost - was.shcost, now.shlist - was.shlist) + ")");
    ++moved;
  }
  // An entry that came or went is told with its relations and price changes.
  auto told = [&](const Facts& f, const std::string& k, const char* how) {
    const Entry& e = f.entries.at(k);
    out.push_back(e.kind + " " + how + ": " + e.name + " " + money(e.cost, e.list, e.aprox) + " " + quoted(e.desc));
    for (const std::string& l : rellines(ownrels(f, k), f)) out.push_back("    " + l);
    for (const std::string& p : f.pcs)
      if (p.compare(0, k.size() + 1, k + "\t") == 0) out.push_back("    " + pcwords(p, f));
  };
  for (const std::string& k : now.order)
    if (!was.entries.count(k)) told(now, k, "added"), ++added;
  for (const std::string& k : was.order)
    if (!now.entries.count(k)) told(was, k, "removed"), ++removed;
  for (const std::string& k : now.order) {
    auto it = was.entries.find(k);
    if (it == was.entries.end()) continue;
    const Entry &o = it->second, &n = now.entries.at(k);
    if (o.cost != n.cost || o.list != n.list || o.aprox != n.aprox) {
      out.push_back("price moved: " + n.name + " " + money(o.cost, o.list, o.aprox) + " -> " + money(n.cost, n.list, n.aprox));
      ++moved;
    }
    if (o.stat != n.stat) {
      out.push_back(std::string("status changed: ") + n.name + " " + o.stat + " -> " + n.stat +
                    (n.stat == status::unavailable ? " (withdrawn)" : ""));
      ++stats;
    }
    if (o.desc != n.desc) {
      out.push_back("text changed: " + n.name + " " + quoted(o.desc) + " -> " + quoted(n.desc));
      ++texts;
    }
  }
  std::vector<std::string> came, went;
  for (const std::string& r : now.rels)
    if (!was.rels.count(r) && !owned(r, was)) came.push_back(r);
  for (const std::string& r : was.rels)
    if (!now.rels.count(r) && !owned(r, now)) went.push_back(r);
  for (const std::string& l : rellines(came, now)) out.push_back("relation appeared: " + l), ++rels;
  for (const std::string& l : rellines(went, was)) out.push_back("relation went: " + l), ++rels;
  std::vector<std::string> pcame, pwent;
  for (const std::string& p : now.pcs)
    if (!was.pcs.count(p) && !owned(p, was)) pcame.push_back(p);
  for (const std::string& p : was.pcs)
    if (!now.pcs.count(p) && !owned(p, now)) pwent.push_back(p);
  // An edited line is one change: the one that went and the one that came with the same owner and code.
  for (const std::string& p : pcame) {
    auto w = std::find_if(pwent.begin(), pwent.end(), [&](const std::string& q) { return pchead(q) == pchead(p); });
    if (w != pwent.end()) {
      out.push_back("price change changed: " + pcwords(*w, was) + " -> " + pcwords(p, now).substr(pcwords(p, now).find(' ') + 1));
      pwent.erase(w);
    } else {
      out.push_back("price change appeared: " + pcwords(p, now));
    }
    ++pcs;
  }
  for (const std::string& p : pwent) out.push_back("price change went: " + pcwords(p, was)), ++pcs;
  if (was.header != now.header) out.push_back("header changed: " + quoted(was.header) + " -> " + quoted(now.header)), ++texts;
  for (size_t k = 0; k < std::max(was.info.size(), now.info.size()); ++k) {
    const std::string o = k < was.info.size() ? was.info[k] : "", n = k < now.info.size() ? now.info[k] : "";
    if (o != n) out.push_back("information line " + std::to_string(k + 1) + " changed: " + quoted(o) + " -> " + quoted(n)), ++texts;
  }
  std::vector<std::string> parts;
  auto part = [&](int k, const char* one, const char* many) {
    if (k) parts.push_back(std::to_string(k) + " " + (k == 1 ? one : many));
  };
  part(added, "entry added", "entries added");
  part(removed, "entry removed", "entries removed");
  part(moved, "price moved", "prices moved");
  part(stats, "status changed", "statuses changed");
  part(rels, "relation changed", "relations changed");
  part(pcs, "price change changed", "price changes changed");
  part(texts, "text changed", "texts changed");
  summary.clear();
  for (const std::string& p : parts) summary += (summary.empty() ? "" : ", ") + p;
  return out;
}

// The styles of a model that came, with their prices.
std::vector<std::string> styles(const Facts& f) {
  std::vector<std::string> out;
  for (const std::string& k : f.order) {
    const Entry& e = f.entries.at(k);
    if (e.kind == "style") out.push_back("style " + e.name + " " + money(e.cost, e.list, e.aprox) + " " + quoted(e.desc));
  }
  return out;
}

}  // namespace

int diffmain(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: vquote-check --diff OLD_DIR NEW_DIR\n", stderr);
    return checkunusable;
  }
  char cwdbuf[4096];
  const std::string cwd = getcwd(cwdbuf, sizeof cwdbuf) ? cwdbuf : ".";
  Catalogue cat[2];
  for (int k = 0; k < 2; ++k) {
    const std::string dir = argv[1 + k];
    if (chdir(cwd.c_str()) != 0 || chdir(dir.c_str()) != 0) {
      putline(stderr, "vquote-check --diff: cannot enter folder " + dir + ": " + std::strerror(errno));
      return checkunusable;
    }
    if (std::string why = readcatalogue(cat[k]); !why.empty()) {
      putline(stderr, "vquote-check --diff: " + dir + ": " + why);
      return checkunusable;
    }
  }
  int changed = 0, same = 0, added = 0, removed = 0;
  // A model whose name changed and whose prices did not (same make, same price file): renamed.
  std::map<std::string, std::string> renamed;  // new key -> old key
  for (const auto& [key, now] : cat[1]) {
    if (cat[0].count(key) || !now.missing.empty()) continue;
    for (const auto& [old, was] : cat[0])
      if (!cat[1].count(old) && was.missing.empty() && was.make == now.make && was.file == now.file &&
          std::none_of(renamed.begin(), renamed.end(), [&o = old](const auto& r) { return r.second == o; })) {
        renamed[key] = old;
        break;
      }
  }
  for (const auto& [key, now] : cat[1]) {
    auto it = cat[0].find(renamed.count(key) ? renamed[key] : key);
    if (!now.missing.empty()) {
      if (it != cat[0].end() && it->second.missing.empty()) {
        putline(stdout, key + ": its price file " + now.missing + " is missing: the model is not read");
        ++changed;
      }
      continue;
    }
    if (it == cat[0].end()) {
      putline(stdout, key + ": model added (" + std::to_string(now.order.size()) + " styles and options)");
      for (const std::string& l : styles(now)) putline(stdout, "  " + l);
      ++added;
      continue;
    }
    std::string summary;
    const std::vector<std::string> lines = it->second.missing.empty() ? compare(it->second, now, summary) : std::vector<std::string>{};
    if (!it->second.missing.empty()) summary = "its price file " + it->second.missing + " was missing, now read";
    if (renamed.count(key)) summary = "renamed from " + it->first + (summary.empty() ? "" : "; " + summary);
    if (summary.empty()) {
      ++same;
      continue;
    }
    putline(stdout, key + ": " + summary);
    for (const std::string& l : lines) putline(stdout, "  " + l);
    ++changed;
  }
  for (const auto& [key, was] : cat[0]) {
    if (cat[1].count(key) || std::any_of(renamed.begin(), renamed.end(), [&k = key](const auto& r) { return r.second == k; }))
      continue;
    if (!was.missing.empty()) continue;  // not read before, not there now
    putline(stdout, key + ": model removed");
    ++removed;
  }
  std::printf("%d model%s changed, %d unchanged, %d added, %d removed\n", changed, changed == 1 ? "" : "s", same, added,
              removed);
  return changed + added + removed ? 1 : 0;
}
