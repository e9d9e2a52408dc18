// Option screen changes as text, played on a record as the screens play them.
#include "rules/enginescript.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "catalogue/codes.h"
#include "catalogue/ids.h"

namespace {

// The id as the price file reader keeps it (bldid), without its padding.
std::string normid(const std::string& id) {
  // bldid fills a fixed field, of which the first seven characters count here. For an id that is
  // all blanks find_last_not_of gives npos, and npos + 1 is 0, so the erase leaves an empty
  // string; callers test for that.
  char out[8];
  bldid(id.c_str(), out);
  std::string s(out, 7);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// out is written on success alone. The sign counts among the nine characters, so the largest value
// is 999999999, which fits int32_t, and strtol cannot overflow.
bool isprice(const std::string& s, int32_t& out) {
  // As many characters as the typed price field takes.
  if (s.empty() || s.size() > 9) return false;
  size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
  if (i == s.size()) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  out = static_cast<int32_t>(std::strtol(s.c_str(), nullptr, 10));
  return true;
}

std::string outsidetable(const bigbuf& b, const std::string& name) {
  return "there is no entry " + name + ": the model has " + std::to_string(entrycount(b)) + " entries";
}

}  // namespace

// Gives the lowest matching index, trying the literal form over the whole range before the
// normalised one. Bounds outside the table are clamped, and an empty or reversed range finds
// nothing.
int findid(const bigbuf& b, const std::string& id, int from, int to) {
  from = std::max(from, 0);
  to = std::min(to, entrycount(b));
  // First as an entry line writes it (blanks inside kept), then as a relation line names it.
  std::string literal = id.substr(0, 7), want = normid(id);
  // Padded with seven blanks, an empty id would match an entry whose id is blank.
  if (want.empty()) return -1;
  for (std::string* form : {&literal, &want}) {
    // Table ids are compared as full seven-character fields, so the name needs the same padding:
    // "AB" becomes "AB" and five blanks.
    form->resize(7, ' ');
    for (int x = from; x < to; ++x)
      if (std::memcmp(b.options[x].id, form->data(), 7) == 0) return x;
  }
  return -1;
}

namespace {

// An action whose entry is named by its id.
std::string parsebyid(const bigbuf& b, int stxr, const std::string& text, Action& out) {
  // out is cleared first and filled as the text is read, so after an error it may hold a kind or
  // price without an entry. Use it when the result is "".
  out = Action{};
  std::string id;
  if (!text.empty() && (text[0] == actkind::add || text[0] == actkind::remove || text[0] == actkind::enter)) {
    out.kind = text[0];
    id = text.substr(1);
  } else if (text.size() >= 2 && text[1] == ':' && text[0] && (std::strchr(actkind::byhand, text[0]) || text[0] == actkind::price)) {
    out.kind = text[0];
    id = text.substr(2);
    if (out.kind == actkind::price) {
      size_t eq = id.find('=');
      if (eq == std::string::npos)
        return "action '" + text + "': a typed price is written p:ID=PRICE";
      if (!isprice(id.substr(eq + 1), out.price))
        return "action '" + text + "': the price must be a whole number of at most 9 characters";
      id.resize(eq);
    }
  } else {
    return "action '" + text + "' is not one of +ID -ID =ID e:ID i:ID s:ID p:ID=PRICE";
  }
  if (normid(id).empty()) return "action '" + text + "' names no id";
  // A typed price may go to the chosen style, looked up in a range of one entry. Another style's
  // id is not found here, and the search below starts after the styles.
  if (out.kind == actkind::price && isstyle(b, stxr) && findid(b, id, stxr, stxr + 1) == stxr) {
    out.entry = stxr;
    return "";
  }
  out.entry = findid(b, id, stylecount(b), entrycount(b));
  if (out.entry < 0) return "action '" + text + "': no option has the id '" + normid(id) + "'";
  return "";
}

}  // namespace

// 0 covers both text in another form and "@0"; bad tells them apart. It is not cleared here, so
// pass it in empty and test it before the number.
int entrynumber(const std::string& text, std::string& bad) {
  if (text.size() < 2 || text[0] != '@' || text.find_first_not_of("0123456789", 1) != std::string::npos)
    return 0;
  // No table reaches 100000; counting stops there, so no number can overflow.
  int n = 0;
  for (size_t i = 1; i < text.size(); ++i) n = std::min(n * 10 + (text[i] - '0'), 100000);
  if (n == 0) bad = "there is no entry " + text + ": entries count from @1";
  return n;
}

std::string parseaction(const bigbuf& b, int stxr, const std::string& text, Action& out) {
  // at is where the name starts, 0 when the text has no known prefix. For "p:@12=500" at is 2, end
  // is 5 and name is "@12", giving n 12 and index 11.
  size_t at = 0;
  if (!text.empty() && std::strchr("+-=", text[0])) at = 1;
  else if (text.size() >= 2 && text[1] == ':' && text[0] && std::strchr("eisp", text[0])) at = 2;
  const size_t end = at == 2 && text[0] == 'p' ? text.find('=', at) : std::string::npos;
  const std::string name = at ? text.substr(at, end == std::string::npos ? end : end - at) : "";
  std::string bad;
  const int n = entrynumber(name, bad);
  if (!bad.empty()) return "action '" + text + "': " + bad;
  if (n == 0) return parsebyid(b, stxr, text, out);
  if (n > entrycount(b)) return "action '" + text + "': " + outsidetable(b, name);
  const int x = n - 1;
  if (text[0] == 'p') {
    // The price is read by the same rules as with an id: try it on the chosen style.
    const std::string standin = "p:" + std::string(b.options[stxr].id, strnlen(b.options[stxr].id, 7)) +
                                (end == std::string::npos ? "" : text.substr(end));
    bad = parsebyid(b, stxr, standin, out);
    if (!bad.empty()) {
      // An error quotes the text built here, which the user did not type, so its opening is
      // swapped for the action as written.
      const std::string was = "action '" + standin + "'";
      if (bad.compare(0, was.size(), was) == 0) bad.replace(0, was.size(), "action '" + text + "'");
      return bad;
    }
  } else {
    out = Action{};
    out.kind = text[0];
  }
  if (!isoption(b, x) && !(out.kind == 'p' && x == stxr))
    return "action '" + text + "': entry " + name + " is a style, not an option";
  out.entry = x;
  return "";
}

std::string parsestyle(const bigbuf& b, const std::string& style, int& stxr) {
  std::string bad;
  stxr = entrynumber(style, bad) - 1;
  if (!bad.empty()) return bad;
  if (stxr >= entrycount(b)) return outsidetable(b, style);
  if (stxr >= 0 && !isstyle(b, stxr)) return "entry " + style + " is an option, not a style";
  if (stxr < 0) stxr = findid(b, style, 0, stylecount(b));
  if (stxr < 0) return "no style with the id '" + style + "'";
  return "";
}

// A hand setting's kind is the status it sets.
static_assert(actkind::exclude == status::excluded && actkind::include == status::included &&
              actkind::select == status::selectedby);

void playaction(bigbuf& b, EngineUI& ui, const Action& a) {
  switch (a.kind) {
    case actkind::add: optsel(b, ui, OptAct::add, a.entry); break;
    case actkind::remove: optsel(b, ui, OptAct::remove, a.entry); break;
    case actkind::enter: {
      // isoption is tested before the status is read, so an entry that is no option counts as not
      // selected and goes to optsel as an add.
      char s = isoption(b, a.entry) ? b.options[a.entry].stat : 0;
      optsel(b, ui, s == status::selected || s == status::shipchosen ? OptAct::remove : OptAct::add, a.entry);
      break;
    }
    case actkind::exclude:
    case actkind::include:
    case actkind::select:
      if (sethand(b, a.entry, a.kind) != 0) ui.message(notbyhand);
      break;
    case actkind::price:
      if (settyped(b, isstyle(b, a.entry) ? Typed::style : Typed::option, a.entry, a.price) != 0) ui.message(notbyhand);
      break;
    // An unknown kind leaves at once, skipping the recomputation that follows the other kinds,
    // refused ones included.
    default: return;
  }
  priceopt(b, ui);
}

int playsession(bigbuf& b, EngineUI& ui, int stxr, const std::vector<Action>& acts) {
  if (!isstyle(b, stxr)) return 1;
  // Prices typed for the style go in before the style is chosen, wherever they stand in acts; the
  // second loop skips them and plays the rest in their order.
  for (const Action& a : acts)
    if (a.kind == 'p' && a.entry == stxr) settyped(b, Typed::style, stxr, a.price);
  choosestyle(b, stxr);
  startoptions(b, stxr);
  priceopt(b, ui);
  for (const Action& a : acts)
    if (!(a.kind == 'p' && a.entry == stxr)) playaction(b, ui, a);
  return 0;
}

std::string entryline(const bigbuf& b, int x) {
  if (x < 0 || x >= entrycount(b)) return "";
  const option& o = b.options[x];
  char id[8];
  std::memcpy(id, o.id, 7);
  id[7] = 0;
  char line[96];
  // A zero status is printed as a blank: a 0 written by %c would end the line early when it is
  // turned into a string.
  std::snprintf(line, sizeof line, "%3d %-7s %c %c %3d %6ld %6ld\n", x, id, o.stat ? o.stat : ' ',
                o.orgstat ? o.orgstat : ' ', o.refline, static_cast<long>(o.discost),
                static_cast<long>(o.dislist));
  return line;
}

std::string totalline(const bigbuf& b) {
  // With no style chosen these stay 0, while shipping and options are still printed from the
  // record.
  long scost = 0, slist = 0;
  if (isstyle(b, b.selstyxr)) {
    scost = b.options[b.selstyxr].discost;
    slist = b.options[b.selstyxr].dislist;
  }
  Grandtotal t = grandtotal(b);
  char line[160];
  std::snprintf(line, sizeof line,
                "style %ld %ld shipping %ld %ld options %ld %ld total %ld %ld\n", scost, slist,
                static_cast<long>(b.shcost), static_cast<long>(b.shlist),
                static_cast<long>(b.optcost), static_cast<long>(b.optlist),
                static_cast<long>(t.cost), static_cast<long>(t.list));
  return line;
}
