// "?" as text. Every reason is read off the tables as the engine left them (statuses, REL, the
// relation and price-change entries); what a key would change is the engine's own run on a
// copy. Nothing here decides a status or a price.
#include "rules/explain.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "catalogue/codes.h"
#include "catalogue/sourceline.h"
#include "catalogue/textref.h"
#include "platform/strprintf.h"
#include "rules/explainer.h"

namespace {

// A style's codes that set the target's status for the style (each the status it sets).
bool setsbase(char code) {
  namespace r = relcode;
  for (char c : {r::standard, r::optional, r::unavailable, r::caption, r::packageonly, r::shipping, r::shipchosen, r::select})
    if (code == c) return true;
  return false;
}

constexpr int width = 74;

const char* statword(char c) {
  switch (c) {
    case status::offered: return "offered";
    case status::madeoptional: return "offered";
    case status::selected: return "selected";
    case status::selectedby: return "selected";
    case status::standard: return "standard";
    case status::included: return "included";
    case status::unavailable: return "not available";
    case status::excluded: return "excluded";
    case status::packageonly: return "package only";
    case status::notoffered: return "not offered";
    case status::shipping: return "shipping choice";
    case status::shipchosen: return "chosen shipping";
    case status::caption: return "caption";
    case status::printcaption: return "offered";
    default: return "no rule";
  }
}

// Characters the display would act on become blanks.
std::string cells(std::string s) {
  for (char& c : s)
    if (c == 0 || c == '\a' || c == '\b' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') c = ' ';
  return s;
}

}  // namespace

namespace explainer {

const char* statplain(char c) {
  switch (c) {
    case status::offered:
    case status::madeoptional:
    case status::printcaption: return "offered, not selected";
    case status::selected:
    case status::selectedby: return "selected";
    case status::standard: return "standard";
    case status::included: return "included";
    case status::unavailable: return "not available";
    case status::excluded: return "ruled out";
    case status::packageonly: return "only in a package";
    case status::shipping: return "not chosen";
    case status::shipchosen: return "chosen";
    default: return statword(c);
  }
}

std::string pair(long cost, long list) { return amount(cost) + " / " + amount(list); }

std::string listed(const std::vector<std::string>& v) {
  std::string s;
  // One name stands alone, two give "A and B", three "A, B and C"; an empty list gives "".
  for (size_t k = 0; k < v.size(); ++k) s += (k == 0 ? "" : k + 1 == v.size() ? " and "
                                                                              : ", ") +
                                             v[k];
  return s;
}

Places places(const PriceSession& ps, const bigbuf& b) {
  const int n = entrycount(b);
  const int ni = std::clamp<int>(b.iecnt, 0, maxie), np = std::clamp<int>(b.pccnt, 0, maxpc);
  std::vector<long> pos(ps.entryfpt, ps.entryfpt + n);
  pos.insert(pos.end(), ps.iefpt, ps.iefpt + ni);
  pos.insert(pos.end(), ps.pcfpt, ps.pcfpt + np);
  const std::vector<int> lines = linesat(ps.srcfile, pos);
  Places pl;
  pl.file = ps.srcfile;
  pl.entry.assign(lines.begin(), lines.begin() + n);
  pl.ie.assign(lines.begin() + n, lines.begin() + n + ni);
  pl.pc.assign(lines.begin() + n + ni, lines.end());
  return pl;
}

std::string Why::at(const std::vector<int>& v, long k) {
  const int line = k >= 0 && k < static_cast<long>(v.size()) ? v[static_cast<size_t>(k)] : 0;
  return line > 0 ? strprintf("line %d", line) : std::string("line ?");
}

std::string Why::name(int y) const {
  if (y < 0 || y >= entrycount(b)) return "an entry outside the table";
  return (y == b.selstyxr && isstyle(b, y) ? "the style " : "") + namedentry(ps, b, y);
}

std::string Why::shortname(int y) const {
  const std::string id = namedid(b.options[y]);
  return strprintf("#%d", y + 1) + (id.empty() ? "" : " " + id);
}

std::string Why::statof(int y) const {
  const char c = b.options[y].stat;
  return strprintf("%c %s", c ? c : ' ', statword(c));
}

std::string Why::stylename(int s) const {
  const std::string id = namedid(b.options[s]);
  return id.empty() ? namedentry(ps, b, s) : "the " + id;
}

// True for a blank where a line should not be broken: beside a '/', as between the halves of a
// price pair, or after "#" and digits. In "#12 AB" the blank is at 3, w walks back to 1 and s[0]
// is '#', so number and id stay together.
bool Why::binding(const std::string& s, size_t at) {
  if (at == 0 || at + 1 >= s.size() || s[at - 1] == '/' || s[at + 1] == '/') return true;
  size_t w = at;
  while (w > 0 && std::isdigit(static_cast<unsigned char>(s[w - 1]))) --w;
  return w < at && w > 0 && s[w - 1] == '#';
}

void Why::add(std::string s, int indent) {
  s = cells(s);
  // cut is the last blank that leaves at most 74 characters; loose moves further left past the
  // binding blanks. If loose gets too near the indent or runs out of blanks, the plain cut is
  // used, and if that fails the same test, the text is split at the width.
  while (static_cast<int>(s.size()) > width) {
    size_t cut = s.rfind(' ', width);
    size_t loose = cut;
    while (loose != std::string::npos && static_cast<int>(loose) > indent + 8 && binding(s, loose))
      loose = s.rfind(' ', loose - 1);
    if (loose != std::string::npos && static_cast<int>(loose) > indent + 8) cut = loose;
    // A cut at a blank must lie more than 8 characters past the indent. So a break does not land
    // in the leading blanks of a continued line, and the rest gets shorter each round; for that
    // the indent must stay well below width.
    if (cut == std::string::npos || static_cast<int>(cut) <= indent + 8) cut = width;
    out.push_back(s.substr(0, cut));
    size_t from = cut < s.size() && s[cut] == ' ' ? cut + 1 : cut;
    s = std::string(static_cast<size_t>(indent), ' ') + s.substr(from);
  }
  out.push_back(s);
}

const iedata* Why::stylerel(char type) const {
  if (!isstyle(b, b.selstyxr)) return nullptr;
  for (const iedata& r : relsof(b, b.selstyxr))
    if (r.type == type && r.ref == x) return &r;
  return nullptr;
}

bool Why::bystyle() const {
  const char c = me().orgstat;
  return c && stylerel(c);
}

std::string Why::origin() const {
  const char c = me().orgstat;
  if (const iedata* r = stylerel(c)) return strprintf("by the style's '%c' relation, ", c) + ieat(*r);
  return strprintf("the price file gives it %c, ", org.options[x].orgstat ? org.options[x].orgstat : ' ') + entat(x);
}

char Why::basefor(int s) const {
  // Starts from the entry's own status and lets each later relation of the style overrule it, so
  // the last match counts.
  char c = org.options[x].orgstat;
  for (const iedata& r : relsof(org, s))
    if (r.ref == x && setsbase(r.type)) c = r.type == relcode::select ? status::selectedby : r.type;
  return c;
}

std::string Why::otherstyles() const {
  std::vector<std::string> offered, standard;
  for (int s = 0, ns = stylecount(org); s < ns; ++s) {
    if (s == b.selstyxr) continue;
    const char c = basefor(s);
    if (c == status::offered || c == status::shipping) offered.push_back(stylename(s));
    else if (c == status::standard || c == status::selectedby) standard.push_back(stylename(s));
  }
  std::string t;
  if (!offered.empty()) t = "offered on " + listed(offered);
  if (!standard.empty()) t += (t.empty() ? "" : "; ") + ("standard on " + listed(standard));
  return t.empty() ? "offered on no other style of this model" : t;
}

std::vector<Why::Actor> Why::actors(char type) const {
  std::vector<Actor> v;
  for (int y = stylecount(b), n = entrycount(b); y < n; ++y) {
    const option& o = b.options[y];
    // An option counts as acting when it is selected and its refline is below refhand; for select
    // relations the refline is not looked at. One with two matching relations is entered twice.
    if (o.stat != status::selected || (type != relcode::select && o.refline >= refhand)) continue;
    for (const iedata& r : relsof(b, y))
      if (r.type == type && r.ref == x) v.push_back({y, &r});
  }
  return v;
}

// refline holds an index plus one: a refline of 13 favours owner 12. Without a match the first
// actor stands, and nullptr means who was empty. The result points into who, so who must outlive
// it.
const Why::Actor* Why::pick(const std::vector<Actor>& who) const {
  const Actor* p = who.empty() ? nullptr : &who.front();
  for (const Actor& a : who)
    if (a.owner == me().refline - 1) p = &a;
  return p;
}

std::string Why::setter(char c) const {
  const std::vector<Actor> who = actors(c);
  if (const Actor* p = pick(who)) return name(p->owner);
  // With no acting relation found, the entry refline names is used if it lies in the table; an
  // empty result means no setter is known.
  if (me().refline > 0 && me().refline - 1 < entrycount(b)) return name(me().refline - 1);
  return {};
}

std::vector<Why::Cand> Why::candidates() const {
  std::vector<Cand> v;
  for (int y = stylecount(b), n = entrycount(b); y < n; ++y)
    for (const pchange& p : pchsof(b, y)) {
      // A package price is stored with the package and names x in ref, while other price changes
      // are stored with x itself.
      if (p.type == pccode::package ? p.ref != x : y != x) continue;
      bool holds;
      if (p.type == pccode::package) {
        holds = b.options[y].stat == status::selected;
      } else {
        const int r[3] = {inclchk(b, p.ref), inclchk(b, p.ref1), inclchk(b, p.ref2)};
        // anyof needs a 1 from inclchk; the other kinds are refused by a single 0, so a result
        // that is neither passes the second test but not the first.
        holds = p.type == pccode::anyof ? r[0] == 1 || r[1] == 1 || r[2] == 1 : r[0] != 0 && r[1] != 0 && r[2] != 0;
      }
      v.push_back({y, &p, holds});
    }
  return v;
}

const Why::Cand* Why::effective() {
  const option& o = me();
  if (o.refline >= refhand) return nullptr;
  // The result points into cands_, which is refilled here, so it is good until the next call. The
  // match is by address: pricein and candidates must read the same record b.
  cands_ = candidates();
  const pchange* in = pricein(b, x);
  for (const Cand& c : cands_)
    if (c.p == in) return &c;
  return nullptr;
}

}  // namespace explainer

using explainer::Why;

std::string namedid(const option& o) {
  // Ids starting with these characters are treated as no id, and the entry is then named by its
  // number and text.
  if (o.id[0] == '#' || o.id[0] == 'i' || o.id[0] == '?') return {};
  std::string id(o.id, strnlen(o.id, 7));
  while (!id.empty() && id.back() == ' ') id.pop_back();
  return id;
}

std::string namedentry(const PriceSession& ps, const bigbuf& b, int x) {
  if (x < 0 || x >= entrycount(b)) return strprintf("#%d", x + 1);
  std::string s = strprintf("#%d", x + 1);
  if (const std::string id = namedid(b.options[x]); !id.empty()) s += " " + id;
  const std::string d = datapt(ps, b.options[x].descriptxr);
  if (!d.empty()) s += " " + d;
  return cells(s);
}

std::string unmetwords(const PriceSession& ps, const bigbuf& b, int entry, const Unmet& u) {
  // A needs code names one entry; another code stands for a class, spelled out as the options the
  // entry's relations of that code point at, leaving out those not available.
  if (u.code == relcode::needs) return namedentry(ps, b, u.entry);
  std::vector<std::string> v;
  for (const iedata& r : relsof(b, entry))
    if (r.type == u.code && isoption(b, r.ref) && b.options[r.ref].stat != status::unavailable)
      v.push_back(namedentry(ps, b, r.ref));
  if (v.empty()) return strprintf("an option of class '%c'", u.code);
  if (v.size() == 1) return v[0];
  std::string s = "one of " + v[0];
  for (size_t k = 1; k < v.size(); ++k) s += (k + 1 == v.size() ? " or " : ", ") + v[k];
  return s;
}

std::string namedtext(const PriceSession& ps, const bigbuf& b, const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // A '#' takes up to four digits, so stoi cannot overflow. A fifth digit makes it no entry
    // number: "#12345" is copied as it stands, as is a number that names no option.
    size_t j = i + 1;
    while (text[i] == '#' && j < text.size() && j < i + 5 && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    const bool number = text[i] == '#' && j > i + 1 && (j == text.size() || !std::isdigit(static_cast<unsigned char>(text[j])));
    const int x = number ? std::stoi(text.substr(i + 1, j - i - 1)) - 1 : -1;
    if (number && isoption(b, x)) {
      out += namedentry(ps, b, x);
      i = j;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string amount(long v) {
  std::string d = std::to_string(std::labs(v));
  // Blanks go in from the right, so the positions still to come do not shift: 1234567 becomes
  // "1234 567", then "1 234 567". Four digits stay together.
  if (d.size() >= 5)
    for (size_t k = d.size() - 3; k > 0; k = k > 3 ? k - 3 : 0) d.insert(k, " ");
  return (v < 0 ? "-" : "") + d;
}

std::vector<std::string> explaintext(const PriceSession& ps, int entry) {
  const bigbuf& b = *ps.base;
  if (!isoption(b, entry) && !isstyle(b, entry)) return {};
  Why w(ps, entry);
  if (isstyle(b, entry)) {
    w.styleplain();
    w.add(authorhead);
    w.styleprices();
  } else {
    const WhatIf trial = whatif(b, entry);
    w.say(w.plainstatus());
    if (b.options[entry].usersel) w.say("You chose it yourself: it is selected again when the package goes.");
    w.plainrequirements();
    w.plainprice();
    w.plaineffects(trial);
    w.plainpackage(trial);
    w.add(authorhead);
    w.status();
    w.requirements();
    w.prices();
  }
  w.sources();
  // w.out is a member, not a local variable, so without the move it would be copied.
  return std::move(w.out);
}

std::string statusline(const PriceSession& ps, int entry) {
  if (!isoption(*ps.base, entry)) return {};
  Why w(ps, entry);
  w.status();
  // The first line alone: what add wrapped onto further lines is dropped.
  return w.out.empty() ? std::string() : w.out.front();
}
