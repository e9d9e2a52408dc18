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
#include "pricing/codes.h"
#include "pricing/config.h"
#include "pricing/idtext.h"
#include "pricing/loadmodel.h"
#include "pricing/makelist.h"
#include "pricing/rules.h"
#include "pricing/textref.h"
#include "pricing/univfile.h"
#include "shown.h"

namespace {

struct Entry {
  std::string kind;  // "style", "option"
  long cost = 0, list = 0;
  std::string desc;
};

struct Facts {
  std::map<std::string, Entry> entries;  // by id; captions are no entries here
  std::vector<std::string> order;        // ids in the file's order
  std::set<std::string> rels, pcs;       // "OWNER code TARGET", "OWNER $ TARGET 10 / 12"
  std::vector<std::string> info;         // information lines
  std::string header;
};

using Catalogue = std::map<std::string, Facts>;  // by "make model"

std::string money(long cost, long list) { return std::to_string(cost) + " / " + std::to_string(list); }

Facts facts(const PriceSession& ps, const bigbuf& b) {
  Facts f;
  const int n = entrycount(b);
  auto id = [&](int x) { return x >= 0 && x < n ? shown(b.options[x].id) : std::string("?"); };
  for (int x = 0; x < n; ++x) {
    const option& o = b.options[x];
    if (o.orgstat == status::caption || shown(o.id).empty()) continue;
    if (f.entries.count(id(x))) continue;  // a second definition is the checker's to tell
    f.entries[id(x)] = {isstyle(b, x) ? "style" : "option", o.cost, o.list, datapt(ps, o.descriptxr)};
    f.order.push_back(id(x));
  }
  for (int x = 0; x < n; ++x) {
    for (const iedata& e : relsof(b, x))
      if (e.type != relcode::voided && e.ref < n) f.rels.insert(id(x) + " " + e.type + " " + id(e.ref));
    for (const pchange& c : pchsof(b, x)) {
      std::string w = id(x) + " " + c.type + " ";
      if (c.type == pccode::package) {
        w += id(c.ref) + " " + money(c.ocost, c.olist);
      } else {
        w += money(c.ocost, c.olist);
        std::string conds;
        for (uint8_t r : {c.ref, c.ref1, c.ref2})
          if (r != noentry) conds += (conds.empty() ? "" : ", ") + id(r);
        if (!conds.empty()) w += " with " + conds;
      }
      f.pcs.insert(w);
    }
  }
  for (int k = 0; k < maxinfo && ps.infoxrtbl[k]; ++k) f.info.push_back(datapt(ps, ps.infoxrtbl[k]));
  if (b.headerxr) f.header = ps.stringpt + 1;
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
        if (loadmodel(*ps, *mk, x, cfg.stylefilepfx, ctx) != 0) continue;
        cat[key] = facts(*ps, *ps->base2);
      }
    }
  }
  return "";
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The lines for one model that is in both; empty when nothing changed.
std::vector<std::string> compare(const Facts& was, const Facts& now, std::string& summary) {
  std::vector<std::string> out;
  int added = 0, removed = 0, moved = 0, rels = 0, pcs = 0, texts = 0;
  for (const std::string& id : now.order)
    if (!was.entries.count(id)) {
      const Entry& e = now.entries.at(id);
      out.push_back(e.kind + " added: " + id + " " + money(e.cost, e.list) + " " + quoted(e.desc));
      ++added;
    }
  for (const std::string& id : was.order)
    if (!now.entries.count(id)) {
      const Entry& e = was.entries.at(id);
      out.push_back(e.kind + " removed: " + id + " " + money(e.cost, e.list) + " " + quoted(e.desc));
      ++removed;
    }
  for (const std::string& id : now.order) {
    auto it = was.entries.find(id);
    if (it == was.entries.end()) continue;
    const Entry &o = it->second, &n = now.entries.at(id);
    if (o.cost != n.cost || o.list != n.list) {
      out.push_back("price moved: " + id + " " + money(o.cost, o.list) + " -> " + money(n.cost, n.list));
      ++moved;
    }
    if (o.desc != n.desc) {
      out.push_back("text changed: " + id + " " + quoted(o.desc) + " -> " + quoted(n.desc));
      ++texts;
    }
  }
  // Relations of an entry that came or went come and go with it: told once, with the entry.
  auto owned = [](const std::string& w, const Facts& f) {
    const size_t a = w.find(' '), b = w.rfind(' ');
    return !f.entries.count(w.substr(0, a)) || !f.entries.count(w.substr(b + 1));
  };
  for (const std::string& r : now.rels)
    if (!was.rels.count(r) && !owned(r, was)) out.push_back("relation appeared: " + r), ++rels;
  for (const std::string& r : was.rels)
    if (!now.rels.count(r) && !owned(r, now)) out.push_back("relation went: " + r), ++rels;
  auto ownerof = [](const std::string& w, const Facts& f) { return !f.entries.count(w.substr(0, w.find(' '))); };
  for (const std::string& p : now.pcs)
    if (!was.pcs.count(p) && !ownerof(p, was)) out.push_back("price change appeared: " + p), ++pcs;
  for (const std::string& p : was.pcs)
    if (!now.pcs.count(p) && !ownerof(p, now)) out.push_back("price change went: " + p), ++pcs;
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
  part(rels, "relation changed", "relations changed");
  part(pcs, "price change changed", "price changes changed");
  part(texts, "text changed", "texts changed");
  summary.clear();
  for (const std::string& p : parts) summary += (summary.empty() ? "" : ", ") + p;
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
  for (const auto& [key, now] : cat[1]) {
    auto it = cat[0].find(key);
    if (it == cat[0].end()) {
      putline(stdout, key + ": model added (" + std::to_string(now.order.size()) + " styles and options)");
      ++added;
      continue;
    }
    std::string summary;
    const std::vector<std::string> lines = compare(it->second, now, summary);
    if (lines.empty()) {
      ++same;
      continue;
    }
    putline(stdout, key + ": " + summary);
    for (const std::string& l : lines) putline(stdout, "  " + l);
    ++changed;
  }
  for (const auto& [key, was] : cat[0])
    if (!cat[1].count(key)) putline(stdout, key + ": model removed"), ++removed;
  std::printf("%d model%s changed, %d unchanged, %d added, %d removed\n", changed, changed == 1 ? "" : "s", same, added,
              removed);
  return changed + added + removed ? 1 : 0;
}
