// Comparisons as tables of text: columns from played records, rows matched by entry. No drawing.
#include "documents/compare.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "catalogue/codes.h"
#include "catalogue/idtext.h"
#include "catalogue/textref.h"
#include "deal/dealrows.h"
#include "documents/takehome.h"
#include "platform/strprintf.h"

namespace {

std::string fit(const std::string& s, size_t width) {
  std::string t = s.substr(0, width);
  t.resize(width, ' ');
  return t;
}

// A word and a price in one cell; the price keeps every digit, the word gives way.
std::string pricedcell(const std::string& word, int32_t price) {
  const std::string num = std::to_string(price);
  const int room = comparecell - static_cast<int>(num.size()) - 1;
  if (room <= 0) return std::string(std::max(0, comparecell - static_cast<int>(num.size())), ' ') + num;
  return fit(word, static_cast<size_t>(room)) + " " + num;
}

std::string numbercell(int32_t v) {
  const std::string num = std::to_string(v);
  return num.size() >= comparecell ? num : std::string(comparecell - num.size(), ' ') + num;
}

std::string trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// How the entry stands on the record and what it costs there.
std::string standing(const bigbuf& b, int x, bool chosen) {
  const option& o = b.options[x];
  switch (o.stat) {
    // Selected by the price file itself: on every quote, nobody's choice.
    case status::selected: return pricedcell(o.orgstat == status::selected ? "selected" : "chosen", o.dislist);
    case status::shipchosen: return pricedcell("chosen", o.dislist);
    case status::selectedby: return pricedcell("selected", o.dislist);
    case status::standard: return "standard";
    case status::included: return "included";
    case status::excluded: return "excluded";
    case status::packageonly: return "package only";
    case status::offered:
    case status::madeoptional:
    case status::shipping:
      // Chosen and still only on offer: the engine took it off for a requirement.
      return chosen && !reqtest(b, x, nullptr, 0) ? "dropped" : "offered";
    default: return "unavailable";
  }
}

// The entries the choices leave chosen, in the order first chosen: the last word on each is
// not a removal.
std::vector<int> chosenentries(const bigbuf& b, const std::vector<Action>& acts) {
  std::vector<int> out;
  std::vector<char> last(maxopt, 0);
  for (const Action& a : acts)
    if (isoption(b, a.entry)) {
      if (!last[static_cast<size_t>(a.entry)]) out.push_back(a.entry);
      last[static_cast<size_t>(a.entry)] = a.kind;
    }
  std::erase_if(out, [&](int x) { return last[static_cast<size_t>(x)] == actkind::remove; });
  return out;
}

std::string moneycell(Cents c) {
  std::string m = fmtmoney(c);
  if (m.size() > comparecell) m = fmtmoney(c, 0);
  return m.size() >= comparecell ? m : std::string(comparecell - m.size(), ' ') + m;
}

// The deal over the column's totals as the deal screen would take it (the discount kept),
// after them: what it costs out the door and each payment.
void dealfoot(CompareColumn& c, DealInputs in, const Grandtotal& t) {
  rebasedeal(in, t);
  const DealRows rows = dealrows(in, figuredeal(in));
  // A figure the deal cannot have is never a cell: a cell has no room for the deal's sentence,
  // so its short form stands.
  auto cell = [&](const DealRow& r) {
    const std::string& w = r.brief;
    c.foot.emplace_back(r.cell, r.stands() ? moneycell(*r.cents) : std::string(comparecell - w.size(), ' ') + w);
  };
  cell(rows.at(DealFig::cashprice));
  for (const DealRow* r : rows.all(DealFig::payment)) cell(*r);
  cell(rows.at(DealFig::leasepayment));
}

}  // namespace

bool CompareRow::anydiffers() const { return std::find(differs.begin(), differs.end(), true) != differs.end(); }

CompareColumn columnof(const PriceSession& ps, const bigbuf& b, const std::vector<Action>& acts) {
  CompareColumn col;
  const std::vector<int> chosen = chosenentries(b, acts);
  std::vector<int> rank(maxopt, -1);
  for (size_t k = 0; k < chosen.size(); ++k) rank[static_cast<size_t>(chosen[k])] = static_cast<int>(k);
  std::unordered_map<std::string, int> seen;
  for (int x = stylecount(b), n = entrycount(b); x < n; ++x) {
    const option& o = b.options[x];
    if (o.orgstat == status::caption || o.orgstat == status::printcaption) continue;
    const bool ischosen = rank[static_cast<size_t>(x)] >= 0;
    const std::string code = trimmed(codeof(o)), desc = datapt(ps, o.descriptxr);
    CompareEntry e;
    e.key = trimmed(idof(o)) + '\t' + desc;
    // Two entries alike in id and text are told apart by which comes first.
    if (const int k = seen[e.key]++; k > 0) e.key += '\t' + std::to_string(k);
    e.label = code.empty() ? desc : code + " " + desc;
    e.cell = standing(b, x, ischosen);
    e.row = ischosen || o.stat == status::selected || o.stat == status::selectedby || o.stat == status::shipchosen;
    e.order = ischosen ? rank[static_cast<size_t>(x)] : maxopt + x;
    col.entries.push_back(std::move(e));
  }
  const int32_t stylelist = isstyle(b, b.selstyxr) ? b.options[b.selstyxr].dislist : 0;
  const Grandtotal t = grandtotal(b);
  col.foot = {{"Style", numbercell(stylelist)},
              {"Options", numbercell(b.optlist)},
              {"Shipping", numbercell(b.shlist)},
              {"Total list", numbercell(t.list)},
              {"Total invoice", numbercell(t.cost)}};
  return col;
}

CompareTable comparecolumns(const std::vector<CompareColumn>& cols, int ref, bool differingfirst) {
  CompareTable t;
  const int n = static_cast<int>(cols.size());
  if (n == 0) return t;
  t.ref = std::clamp(ref, 0, n - 1);
  auto differs = [&](CompareRow& r) {
    r.differs.assign(r.cells.size(), false);
    for (int k = 0; k < n; ++k)
      r.differs[static_cast<size_t>(k)] = r.cells[static_cast<size_t>(k)] != r.cells[static_cast<size_t>(t.ref)];
  };

  size_t heads = 0;
  for (const CompareColumn& c : cols) heads = std::max(heads, c.head.size());
  for (size_t h = 0; h < heads; ++h) {
    CompareRow r;
    for (const CompareColumn& c : cols) r.cells.push_back(h < c.head.size() ? c.head[h] : "");
    r.differs.assign(r.cells.size(), false);
    t.head.push_back(std::move(r));
  }

  // The reference column's rows first, then what the others add.
  std::vector<int> order{t.ref};
  for (int k = 0; k < n; ++k)
    if (k != t.ref) order.push_back(k);
  // The entry with a key in column c: where it stands in the row's own column when the columns
  // are of one model (the styles), else found by its key.
  std::vector<std::unordered_map<std::string, size_t>> index(cols.size());
  auto cellof = [&](int c, const CompareEntry& e, size_t at) -> const std::string* {
    const std::vector<CompareEntry>& es = cols[static_cast<size_t>(c)].entries;
    if (at < es.size() && es[at].key == e.key) return &es[at].cell;
    auto& ix = index[static_cast<size_t>(c)];
    if (ix.empty())
      for (size_t i = 0; i < es.size(); ++i) ix.emplace(es[i].key, i);
    const auto it = ix.find(e.key);
    return it == ix.end() ? nullptr : &es[it->second].cell;
  };
  const std::string none = "-";
  std::unordered_set<std::string> taken;
  for (int k : order) {
    const std::vector<CompareEntry>& es = cols[static_cast<size_t>(k)].entries;
    std::vector<size_t> rows;
    for (size_t i = 0; i < es.size(); ++i)
      if (es[i].row && !taken.count(es[i].key)) rows.push_back(i);
    std::stable_sort(rows.begin(), rows.end(), [&](size_t a, size_t b) { return es[a].order < es[b].order; });
    for (size_t i : rows) {
      const CompareEntry& e = es[i];
      taken.insert(e.key);
      CompareRow r;
      r.label = e.label;
      for (int c = 0; c < n; ++c) {
        const std::string* cell = cellof(c, e, i);
        r.cells.push_back(cell ? *cell : none);
      }
      differs(r);
      t.body.push_back(std::move(r));
    }
  }
  if (differingfirst)
    std::stable_partition(t.body.begin(), t.body.end(), [](const CompareRow& r) { return r.anydiffers(); });

  std::vector<std::string> labels;
  for (int k : order)
    for (const auto& [label, cell] : cols[static_cast<size_t>(k)].foot)
      if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
  for (const std::string& label : labels) {
    CompareRow r;
    r.label = label;
    // The one dealer's figure a column has.
    r.desk = label == "Total invoice";
    for (const CompareColumn& c : cols) {
      const auto it = std::find_if(c.foot.begin(), c.foot.end(), [&](const auto& f) { return f.first == label; });
      r.cells.push_back(it == c.foot.end() ? "" : it->second);
    }
    differs(r);
    t.foot.push_back(std::move(r));
  }
  return t;
}

StylesCompare comparestyles(const PriceSession& ps, int stxr, const std::vector<Action>& choices,
                            const std::map<int, int32_t>& styleprices, const DealInputs* deal) {
  StylesCompare out;
  const bigbuf& model = *ps.base2;
  auto work = std::make_unique<bigbuf>();
  std::vector<CompareColumn> cols;
  SilentUI silent;
  int ref = 0;
  for (int s = 0, n = stylecount(model); s < n; ++s) {
    *work = model;
    std::vector<Action> acts;
    if (const auto it = styleprices.find(s); it != styleprices.end()) acts.push_back({actkind::price, s, it->second});
    acts.insert(acts.end(), choices.begin(), choices.end());
    playsession(*work, silent, s, acts);
    CompareColumn c = columnof(ps, *work, choices);
    const option& o = work->options[s];
    c.head = {trimmed(stylecode(o)), datapt(ps, o.descriptxr)};
    const Grandtotal t = grandtotal(*work);
    if (deal) dealfoot(c, *deal, t);
    cols.push_back(std::move(c));
    if (s == stxr) ref = static_cast<int>(out.styles.size());
    out.styles.push_back(s);
    out.totals.push_back(t);
  }
  out.table = comparecolumns(cols, ref, false);
  const char* title = ps.pooltext(1);
  out.table.title = title ? title : "";
  return out;
}

CompareColumn quotecolumn(const PriceSession& ps, const bigbuf& b, const SavedQuote& sq,
                          const std::vector<Action>& acts) {
  CompareColumn c = columnof(ps, b, acts);
  // Versions of one quote share the reference: the version tells them apart. The day alone: a
  // cell has no room for the time.
  c.head = {sq.reference.empty() ? "(no reference)" : sq.reference, strprintf("version %d", sq.version), sq.date.substr(0, 10)};
  const std::string style = isstyle(b, b.selstyxr) ? trimmed(stylecode(b.options[b.selstyxr])) : sq.style;
  c.entries.insert(c.entries.begin(), {{"\1vehicle", "Vehicle", sq.make + " " + sq.model, true, -2},
                                       {"\1style", "Style", style, true, -1}});
  if (sq.deal) dealfoot(c, *sq.deal, grandtotal(b));
  return c;
}

CompareTable comparequotes(const std::vector<CompareColumn>& cols) {
  CompareTable t = comparecolumns(cols, 0, true);
  t.title = "Saved quotes compared";
  return t;
}

std::string comparereference(const CompareTable& t) {
  const size_t ref = static_cast<size_t>(t.ref);
  std::string name;
  for (size_t h = 0; h < t.head.size(); ++h) {
    const std::string c = trimmed(t.head[h].cells[ref]);
    if (!c.empty()) name += (name.empty() ? "" : ", ") + c;
    // Two versions of one quote share a reference: the next heading row tells them apart.
    bool shared = false;
    for (size_t k = 0; k < t.head[0].cells.size() && !shared; ++k) {
      if (k == ref) continue;
      bool same = true;
      for (size_t i = 0; i <= h && same; ++i) same = trimmed(t.head[i].cells[k]) == trimmed(t.head[i].cells[ref]);
      shared = same;
    }
    if (!shared) break;
  }
  return name;
}

size_t comparewidth(const CompareTable& t, const std::vector<int>& cols, size_t room) {
  size_t w = comparecell;
  for (const std::vector<CompareRow>* part : {&t.head, &t.body, &t.foot})
    for (const CompareRow& r : *part)
      for (int k : cols) w = std::max(w, r.cells[static_cast<size_t>(k)].size());
  return std::max<size_t>(comparecell, std::min(w, room));
}

std::vector<CompareRow> comparelines(const CompareRow& r, size_t width) {
  std::vector<CompareRow> out{r};
  CompareRow more;
  more.cells.assign(r.cells.size(), "");
  more.differs = r.differs;
  more.desk = r.desk;
  bool two = false;
  for (size_t k = 0; k < r.cells.size(); ++k) {
    const std::string& c = r.cells[k];
    if (c.size() <= width) {
      // A figure keeps to the right of a column wider than it.
      if (!c.empty() && c[0] == ' ') out[0].cells[k] = std::string(width - c.size(), ' ') + c;
      continue;
    }
    size_t cut = c.rfind(' ', width);
    size_t rest = cut + 1;
    if (cut == std::string::npos || cut == 0) cut = rest = width;
    out[0].cells[k] = trimmed(c.substr(0, cut));
    const size_t from = c.find_first_not_of(' ', rest);
    more.cells[k] = from == std::string::npos ? "" : c.substr(from, width);
    two = true;
  }
  for (CompareRow* l : {&out[0], &more})
    for (std::string& c : l->cells) c = fit(c, width);
  if (two) out.push_back(std::move(more));
  return out;
}

std::string comparetext(const CompareTable& t, ComparePaper paper) {
  const int n = t.columns();
  std::vector<std::vector<int>> pages;
  if (n <= comparefit) {
    pages.emplace_back();
    for (int k = 0; k < n; ++k) pages.back().push_back(k);
  } else {
    for (int k = 0; k < n; ++k)
      if (k != t.ref) pages.push_back({t.ref, k});
  }
  std::string out;
  for (const std::vector<int>& page : pages) {
    // The label, a blank, then each cell with its mark after it.
    const size_t width = page.empty() ? 0 : comparewidth(t, page, (80 - comparelabel - 1) / page.size() - 1);
    auto line = [&](const CompareRow& whole, bool marks) {
      if (whole.desk && paper == ComparePaper::customer) return;
      CompareRow r;
      r.label = whole.label;
      r.desk = whole.desk;
      for (int k : page) {
        r.cells.push_back(whole.cells[static_cast<size_t>(k)]);
        r.differs.push_back(static_cast<size_t>(k) < whole.differs.size() && whole.differs[static_cast<size_t>(k)]);
      }
      const std::vector<CompareRow> ls = comparelines(r, width);
      for (size_t i = 0; i < ls.size(); ++i) {
        std::string l = fit(ls[i].label, comparelabel) + " ";
        for (size_t k = 0; k < page.size(); ++k) {
          // The mark right after the text, so that it is never read as the next cell's.
          std::string c = ls[i].cells[k];
          if (marks && i == 0 && ls[i].differs[k]) c = trimmed(c) + '*';
          l += fit(c, width + 1);
        }
        l.erase(l.find_last_not_of(' ') + 1);
        out += l + "\n";
      }
    };
    const std::string rule = std::string(comparelabel + page.size() * (width + 1), '-') + "\n";
    out += "\n" + t.title.substr(0, 80) + "\n\n";
    for (const CompareRow& r : t.head) line(r, false);
    out += rule;
    for (const CompareRow& r : t.body) line(r, true);
    out += rule;
    for (const CompareRow& r : t.foot) line(r, true);
    if (!t.head.empty()) out += "\n* differs from " + comparereference(t) + "\n";
    out += "\f";
  }
  return out;
}
