// The first pass over a model's price block: everything but the relation and price-change lines.
#include "catalogue/pass1.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/codes.h"
#include "catalogue/idtext.h"
#include "catalogue/ids.h"
#include "catalogue/lines.h"
#include "catalogue/pricewarn.h"
#include "catalogue/tables.h"

using namespace vqread;

namespace vqread {

// The result is in tenths of a percent. Adding 7 before the division rounds up from a last digit
// of 3: 8573 against 10000 gives 858, 8572 gives 857. list must not be 0, which percent checks
// before it calls.
long long ratio(long long cost, long long list) {
  long long r = cost * 10000 / list;  // 64 bits: a 32-bit price times 10000 fits
  return (r + 7) / 10;
}

}  // namespace vqread

namespace {

// Appends the text [s, s + len) to the pool. A text that does not fit becomes the empty text.
int16_t pooladd(PriceSession& ps, const char* s, size_t len, ReadCtx& ctx) {
  // Offsets below poolstart are not handed out, because a small reference stands for a universal
  // text number and the header has its fixed place there.
  if (ps.stringxr < poolstart) ps.stringxr = poolstart;
  // The extra 1 is the closing NUL, so a text that fills the pool to its last byte still fits.
  if (ps.stringxr + static_cast<int>(len) + 1 > poolsize) {
    report(ctx, "text pool full (%d characters): text \"%.*s\" dropped", poolsize, static_cast<int>(len), s);
    return emptytext;
  }
  std::memcpy(ps.stringpt + ps.stringxr, s, len);
  ps.stringpt[ps.stringxr + len] = '\0';
  int16_t at = static_cast<int16_t>(ps.stringxr);
  ps.stringxr += static_cast<int>(len) + 1;
  return at;
}
// The same, cut to max characters first (a cut is reported).
int16_t pooladd(PriceSession& ps, const char* s, size_t len, size_t max, const char* what, ReadCtx& ctx) {
  return pooladd(ps, s, cutlen(ctx, s, len, max, what), ctx);
}

// Universal text n, or "" when it is not loaded (reported).
std::string univ(const PriceSession& ps, long long n, ReadCtx& ctx) {
  // The range is tested on the 64-bit number before the cast, so a huge number in the file cannot
  // turn into a valid index.
  const char* u = n >= 1 && n <= maxuniv ? ps.univtext(static_cast<int>(n)) : nullptr;
  if (!u) report(ctx, "universal text %lld is not loaded: it reads as empty", n);
  return u ? u : "";
}

// What infoline hands on to pass1 between lines. Whether a line was the separator is known only
// when ">S" arrives, so the last one is stored like the others and taken back there.
struct InfoState {
  int cnt = 0;  // slots used
  bool laststored = false;
  bool removed = false;  // the separator line went at ">S"
  int lastline = 0;      // the last stored line, for the report when it is not blank
  std::string lasttext;
};

void infoline(PriceSession& ps, char* buf, long pos, InfoState& st, ReadCtx& ctx) {
  chopend(buf);
  if (ctx.sink) {
    // Kept before the cut at ';' below, so that a later report can quote the whole line.
    st.lastline = ctx.line;
    st.lasttext = buf;
  }
  if (char* sc = semi(buf)) {
    if (ctx.sink && sc[1]) report(ctx, "information line: a ';' ends it, so \"%s\" is not shown", sc);
    *sc = '\0';
  }
  // Moves on with each information line, also one dropped below because the table is full, so it
  // ends on the last of them.
  ps.stylefpt = pos;
  ps.stylefptinfo = true;
  size_t len = slen(buf);
  // One slot stays free for the 0 written after the last reference, which ends the table.
  if (st.cnt >= maxinfo - 1) {
    report(ctx, "information table full (%d lines): line dropped", maxinfo - 1);
    st.laststored = false;
    return;
  }
  const char* hash = std::strchr(buf, '#');
  int16_t ref;
  // A short line with a '#' stores the number itself as its reference and uses no pool space: "
  // #12" is stored as 12. Other text on such a line is not kept.
  if (hash && len < 10) {
    long long n = readnum(hash + 1);
    // Only a loaded universal text gives a line; anything else must not end the table
    // (0) or be taken for a pool offset (255 and above).
    if (n >= 1 && n <= maxuniv) {
      ref = static_cast<int16_t>(n);
      if (!ps.univtext(static_cast<int>(n))) report(ctx, "universal text %lld is not loaded: an empty information line", n);
    } else {
      ref = emptytext;
      report(ctx, "information reference #%lld is not a universal text number (1 to %d): an empty line", n, maxuniv);
    }
  } else if (hash) {
    std::string text;
    // With '#' as the second character, three blanks go in front of the first character.
    if (buf[0] && buf[1] == '#') text = "   ";
    text.append(buf, static_cast<size_t>(hash - buf));
    text += univ(ps, readnum(hash + 1), ctx);
    checkdigits(hash, ctx);
    // The reference takes four characters, '#' and three digits. In "See #012 for more" the '#' is
    // at 4, so the text goes on at 8 with " for more".
    size_t rest = static_cast<size_t>(hash - buf) + 4;
    if (rest < len) text.append(buf + rest);
    ref = pooladd(ps, text.data(), text.size(), 76, "information line", ctx);
  } else {
    ref = pooladd(ps, buf, len, 76, "information line", ctx);
  }
  ps.infoxrtbl[st.cnt++] = ref;
  ps.infoxrtbl[st.cnt] = 0;
  st.laststored = true;
}

// A caption takes a slot among the options, so the entries keep the order of the file. Its text
// runs from the first ';' to the second or to the line end; without a ';' it is empty.
void caption(PriceSession& ps, char* buf, ReadCtx& ctx) {
  bigbuf& b = *ps.base;
  if (b.optcnt >= maxopt) {
    report(ctx, "options table full (%d entries): caption dropped", maxopt);
    return;
  }
  chopend(buf);
  const char* text = "";
  size_t len = 0;
  if (const char* s1 = semi(buf)) {
    const char* end = semi(s1 + 1);
    text = s1 + 1;
    len = cutlen(ctx, text, end ? static_cast<size_t>(end - text) : slen(text), 39, "caption");
  }
  option& o = b.options[b.optcnt];
  // The slot can still hold an option dropped by a second ">O", so it is cleared before use.
  o = option{};
  std::memset(o.id, ' ', 7);  // no line names a caption
  o.descriptxr = pooladd(ps, text, len, ctx);
  o.stat = o.orgstat = status::caption;
  ++b.optcnt;
  // Set after the count has grown, so ref is the entry's index plus 1.
  o.ref = b.optcnt;
}

}  // namespace

// Invoice as a share of list: whole percents when high is set, else tenths of a percent. 8573
// against 10000 gives 85 or 858. A cost of 0 gets the model's own percentage as it stands, or 100
// when list is 0 too; a cost without a list price gives -1, which callers test before pricing.
int16_t percent(const bigbuf& b, int high, long long cost, long long list) {
  if (cost == 0) return list == 0 ? 100 : b.percent;
  if (list == 0) return -1;
  long long t = ratio(cost, list);
  return clamp16(high ? t / 10 : t);
}

// Rewrites a universal option line in place with its id as description, so addoption can read it
// like any other: "#12;O;100;200;" becomes "#12; O; 100; 200; #12;". Returns 0, or 1 to 3 for the
// reason it was refused, which addoption uses as an index into its texts.
int bldoptline(char* line, size_t room) {
  long long n = readnum(line + 1);
  if (n > 254) return 1;
  chopend(line);
  char* s1 = semi(line);
  if (!s1) return 2;
  char* s2 = semi(s1 + 1);
  if (!s2) return 3;
  // The fields are copied out before snprintf because line is both its source and its target.
  // Their cuts bound the result to 41 characters, well inside linesize.
  std::string id(line, std::min<size_t>(static_cast<size_t>(s1 - line), 7));
  std::string stat(s1 + 1, std::min<size_t>(static_cast<size_t>(s2 - s1 - 1), 3));
  std::string cost = " 0", list = " 0";
  char* s3 = semi(s2 + 1);
  if (s3) {
    cost.assign(s2 + 1, std::min<size_t>(static_cast<size_t>(s3 - s2 - 1), 7));
    if (char* s4 = semi(s3 + 1)) list.assign(s3 + 1, std::min<size_t>(static_cast<size_t>(s4 - s3 - 1), 7));
  }
  std::snprintf(line, room, "%s; %s; %s; %s; %s;\n", id.c_str(), stat.c_str(), cost.c_str(), list.c_str(), id.c_str());
  return 0;
}

// Returns 0 when the style was stored and 1 when it was not. pass1 counts on that: only on 0 does
// it note the position and line for the slot.
int bldsentry(PriceSession& ps, char* inbuf, char aprox, ReadCtx& ctx) {
  bigbuf& b = *ps.base;
  chopend(inbuf);
  char* s1 = semi(inbuf);
  // The 'O' has to follow the ';' directly; no blank is skipped here, unlike for the status of an
  // option.
  if (s1 && s1[1] != 'O') {
    report(ctx, "style line: the field after the id does not begin with 'O': ignored");
    return 1;
  }
  // A missing ';' passes its null down the chain, so testing s4 alone covers all four.
  char* s2 = s1 ? semi(s1 + 1) : nullptr;
  char* s3 = s2 ? semi(s2 + 1) : nullptr;
  char* s4 = s3 ? semi(s3 + 1) : nullptr;
  if (!s4) {
    report(ctx, "style line with fewer than four ';': ignored%s", tabhint(inbuf));
    return 1;
  }
  if (b.stylecnt >= maxopt) {
    report(ctx, "options table full (%d entries): style dropped", maxopt);
    return 1;
  }
  // Styles fill the array from index 0 and options follow them. This holds because pass1 refuses a
  // ">S" once ">O" has been seen.
  option& o = b.options[b.stylecnt];
  o = option{};
  setid(o.id, inbuf, static_cast<size_t>(s1 - inbuf), ctx);
  int32_t cost = num32(ctx, s2 + 1, "style cost");
  const int32_t list = num32(ctx, s3 + 1, "style list price");
  const char* dend = semi(s4 + 1);
  size_t dlen = dend ? static_cast<size_t>(dend - s4 - 1) : slen(s4 + 1);
  o.descriptxr = pooladd(ps, s4 + 1, dlen, 42, "style description", ctx);
  o.aprox = aprox;
  if (list != 0) {
    o.costper = percent(b, 0, cost, list);
    o.ownratio = cost != 0 ? 1 : 0;
    // A list price without a cost gets an estimated one from the percentage, and the '*' marks it
    // as such.
    if (o.costper >= 0 && cost == 0) {
      cost = typedcost(list, o.costper);
      o.aprox = '*';
    } else if (ps.costplus && cost < list && cost % 2 != 0) {
      // Makes an odd cost even, 101 to 102. As cost is below list here, the added 1 cannot take it
      // past list.
      ++cost;
    }
  }
  o.cost = cost;
  o.list = list;
  o.orgaprox = o.aprox;
  // The 'O' in the line is not kept: a style starts as unavailable whatever its line says.
  o.stat = o.orgstat = status::unavailable;
  ++b.stylecnt;
  return 0;
}

namespace {

// What a universal option line loses when bldoptline rewrites it: a price without its ';'
// reads as 0, and a description is always the universal text.
void univoptline(const char* inbuf, ReadCtx& ctx) {
  // Reports only, and has to see the line before bldoptline overwrites it. In "#12;O;100" there
  // are two ';', so the 100 is the text after the last one and would be lost.
  std::string l(inbuf);
  while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
  size_t s[5];
  int n = 0;
  // s holds the positions of up to five ';' and n how many were found; the tests below read from n
  // which field was left open.
  for (size_t at = 0; n < 5 && (at = l.find(';', at)) != std::string::npos; ++at) s[n++] = at;
  if (n < 2) return;  // ignored, and told so
  const std::string id = l.substr(0, s[0]);
  auto blank = [](const std::string& t) { return t.find_first_not_of(" \t") == std::string::npos; };
  if (n == 2 && !blank(l.substr(s[1] + 1)))
    report(ctx, "universal option '%s': its cost has no ';' after it: cost and list price are read as 0 (write %s;)",
           id.c_str(), l.c_str());
  else if (n == 3 && !blank(l.substr(s[2] + 1)))
    report(ctx, "universal option '%s': its list price has no ';' after it: it is read as 0 (write %s;)", id.c_str(),
           l.c_str());
  else if (n >= 4 && !blank(l.substr(s[3] + 1, n > 4 ? s[4] - s[3] - 1 : std::string::npos)))
    report(ctx, "universal option '%s': the description after its list price is not read: it shows universal text %lld",
           id.c_str(), readnum(l.c_str() + 1));
}

// A line that looks like a relation but does not start with a blank is read as an entry: its
// id is taken as a second definition and its fields as a broken entry line.
void unindented(const char* buf, ReadCtx& ctx) {
  // Changes nothing in buf: the line is still read as an entry afterwards, and the report explains
  // the errors that may follow from it.
  const char* p = buf;
  const bool tab = *p == '\t';
  while (*p == '\t' || *p == ' ') ++p;
  const char* s1 = std::strchr(p, ';');
  if (!s1) return;
  const char* c = s1 + 1;
  while (*c == ' ') ++c;
  // Codes that are no status of an entry; 's' is both and tells nothing.
  const bool relation = *c && std::strchr("ieoNn12ruU$&|", *c) && (c[1] == ';' || c[1] == '\n' || c[1] == '\0');
  // A leading tab is enough by itself; otherwise the field after the first ';' must be a single
  // relation code.
  if (!tab && !relation) return;
  std::string line(buf);
  chopend(line.data());
  line.resize(std::strlen(line.c_str()));
  line.erase(0, line.find_first_not_of("\t "));
  report(ctx, "%s: relation lines start with a blank, so this is read as an entry line (write \" %s\")",
         tab ? "line indented by a tab" : "relation line without its leading blank", line.c_str());
}

// The earlier entry whose id differs from id only in case, or -1: two entries to the program,
// one to an author who reads them aloud.
int casetwin(const bigbuf& b, int before, const char* id) {
  // Two ids equal in all 7 characters are no twins, since that is a true duplicate, which
  // addoption reports first. "ab1" and "AB1" are the same in lower case but not exact, so they
  // match.
  for (int k = 0; k < before; ++k) {
    const char* o = b.options[k].id;
    bool same = true, exact = true;
    for (int i = 0; i < 7 && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(o[i])) == std::tolower(static_cast<unsigned char>(id[i]));
      exact = exact && o[i] == id[i];
    }
    if (same && !exact && shown(o) != "") return k;
  }
  return -1;
}

// "id 'X' is defined more than once", with the first line when it is known.
std::string twicetext(const char* id, int first) {
  std::string w = "id '" + shown(id) + "' is defined more than once";
  // A line number of 0 means the first entry's line is not known, and the text then leaves out the
  // place.
  if (first > 0) w += " (first at line " + std::to_string(first) + "): relations and price changes naming it reach that first entry";
  return w;
}

// bldoentry; ix, when given, holds the ids of the entries so far and gets the new one; lines,
// when given, the line of each entry so far.
int addoption(PriceSession& ps, char* inbuf, ReadCtx& ctx, IdIndex* ix, const int* lines = nullptr) {
  // Returns the new number of entries, or 0 when nothing was added. Faults that leave the line
  // readable, such as a repeated id or an unknown status, are reported and the entry is still
  // stored.
  bigbuf& b = *ps.base;
  if (inbuf[0] == '#' && ctx.sink) univoptline(inbuf, ctx);
  if (inbuf[0] == '#') {
    static const char* const why[] = {"", "its number is above 254", "it has no ';' after the id",
                                      "it has no ';' after the status"};
    // The rewritten line can be longer than the one read, so inbuf has to be a writable buffer of
    // linesize bytes.
    int r = bldoptline(inbuf, linesize);
    if (r) {
      report(ctx, "universal option line ignored: %s", why[r]);
      return 0;
    }
  }
  if (b.optcnt >= maxopt) {
    report(ctx, "options table full (%d entries): option dropped", maxopt);
    return 0;
  }
  chopend(inbuf);
  char* s1 = semi(inbuf);
  if (!s1) {
    report(ctx, "option line without ';': ignored%s", tabhint(inbuf));
    return 0;
  }
  char id[8];
  uint64_t key = setid(id, inbuf, static_cast<size_t>(s1 - inbuf), ctx);
  // A repeated id is still added as an entry of its own. Passing 1 as expected keeps findopt
  // quiet, because not finding the id is the normal case here.
  if (int first = ix ? ix->find(key) : findopt(b, id, 1); first >= 0) {
    std::string asw(inbuf, std::min<size_t>(static_cast<size_t>(s1 - inbuf), 7));
    reportmsg(ctx, asw + " is defined more than once.", "", "%s", twicetext(id, lines ? lines[first] : 0).c_str());
  } else if (int twin = ctx.sink ? casetwin(b, b.optcnt, id) : -1; twin >= 0) {
    report(ctx, "id '%s' differs only in case from '%s'%s: they are two entries, and a relation naming one never reaches the other",
           shown(id).c_str(), shown(b.options[twin].id).c_str(),
           lines && lines[twin] > 0 ? (" (line " + std::to_string(lines[twin]) + ")").c_str() : "");
  }
  const char* p = s1 + 1;
  // Blanks before the status are skipped, as bldoptline writes one after each ';'.
  for (int i = 0; i < 5 && *p == ' '; ++i) ++p;
  char stat = *p;
  char* s2 = semi(s1 + 1);
  char* s3 = s2 ? semi(s2 + 1) : nullptr;
  char* s4 = s3 ? semi(s3 + 1) : nullptr;
  // The ';' after the list price is required, the one after the description is not. Lines from
  // bldoptline have them all.
  if (!s4) {
    report(ctx, "option '%s': status, cost and list must each end with ';': ignored", shown(id).c_str());
    return 0;
  }
  if (!knownstat(stat)) report(ctx, "option '%s': status '%c' is not one a price file gives (O, S, s, I, E, P, p, d, C, c)",
                               shown(id).c_str(), stat);
  option& o = b.options[b.optcnt];
  o = option{};
  std::memcpy(o.id, id, sizeof o.id);
  o.stat = o.orgstat = stat;
  int32_t cost = num32(ctx, s2 + 1, "option cost");
  const int32_t list = num32(ctx, s3 + 1, "option list price");

  char* d = s4 + 1;
  char* dend = semi(d);
  if (dend) *dend = '\0';
  size_t dlen = slen(d);
  // A '#' in first or second place makes the description a reference. The second place is needed
  // for the lines bldoptline writes, where a blank comes first.
  const char* hash = d[0] == '#' ? d : (d[0] && d[1] == '#') ? d + 1
                                                             : nullptr;
  bool hastext = true;
  std::string text;  // a composed description; else the field's own text
  const char* own = nullptr;
  if (hash) {
    long long n = readnum(hash + 1);
    if (n >= 1 && n <= maxuniv) {
      // A bare reference is stored as its number, with no copy in the pool. Universal option lines
      // end here, as their id is cut to 7 characters.
      if (slen(hash) < 8) {
        o.descriptxr = static_cast<int16_t>(n);
        hastext = false;
        if (!ps.univtext(static_cast<int>(n))) report(ctx, "option '%s': universal text %lld is not loaded", shown(id).c_str(), n);
      } else {
        text = univ(ps, n, ctx).substr(0, 40);
        checkdigits(hash, ctx);
        // As in infoline, '#' and three digits are passed over: "#012 with rack" gives the
        // universal text followed by " with rack".
        size_t rest = static_cast<size_t>(hash - d) + 4;
        if (rest < dlen) text.append(d + rest);
      }
    } else {
      reportmsg(ctx, o.id, "invalid option number.  Hit any key to continue.",
                "option '%s': #%lld is not a universal text number (1 to %d)", shown(id).c_str(), n, maxuniv);
      // After a bad number, a field beginning with a blank is shown as typed, '#' included;
      // otherwise descriptxr stays as option{} set it.
      if (d[0] == ' ') own = d;
      else hastext = false;
    }
  } else {
    own = d;
  }
  if (own) o.descriptxr = pooladd(ps, own, dlen, 39, "option description", ctx);
  else if (hastext) o.descriptxr = pooladd(ps, text.data(), text.size(), 39, "option description", ctx);

  o.costper = percent(b, 1, cost, list);
  // With debug on, the costs stay as the file gives them: no estimate and no rounding to even.
  if (!ctx.debug && o.costper >= 0) {
    if (cost == 0 && list != 0) {
      cost = typedcost(list, o.costper);
      o.aprox = '*';
    } else if (ps.costplus && cost < list && cost % 2 != 0) {
      ++cost;
    }
  }
  o.cost = o.discost = cost;
  o.list = o.dislist = list;
  o.orgaprox = o.aprox;
  ++b.optcnt;
  o.ref = b.optcnt;
  // Added after the search above, and the index keeps the first entry of an id, so a duplicate
  // does not displace it.
  if (ix) ix->add(b.optcnt - 1, o.id);
  return b.optcnt;
}

}  // namespace

// Without an index the duplicate check searches the table through findopt, and its report gives no
// line for the first entry. inbuf is changed and must hold linesize bytes.
int bldoentry(PriceSession& ps, char* inbuf, ReadCtx& ctx) { return addoption(ps, inbuf, ctx, nullptr); }

// Reads the block once, from top to bottom: information lines up to the first '>' line, then
// styles after ">S" and options after ">O". Relation lines begin with a blank and are skipped.
// Settings such as '%' and ">+" act on the entries read after them, so their place in the block
// matters.
void pass1(PriceSession& ps, TextFile& fp, long pricefp, char aprox, ReadCtx& ctx) {
  bigbuf& b = *ps.base;
  // Every field starts cleared: the record is reused from model to model.
  b = bigbuf{};
  std::memset(ps.stringpt, 0, sizeof ps.stringpt);
  std::memset(ps.infoxrtbl, 0, sizeof ps.infoxrtbl);
  // Has to be set before the first text is added; the pool was cleared just above, so no reference
  // from the model before remains valid.
  ps.stringxr = poolstart;
  ps.costplus = 0;
  ps.stylefptinfo = false;
  ps.fullskipfpt.clear();
  ps.percentfpt = -1;

  LineReader rd(fp, ctx);
  rd.start(pricefp);
  // Read after start has moved the file to the block. It stays the block's first position when
  // there are no information lines.
  ps.stylefpt = fp.tell();
  enum { none,
         style,
         opts } sec = none;
  bool infoopen = true, optseen = false;
  InfoState info;
  // Runs parallel to b.options; 0 means that no line was noted for the entry.
  std::vector<int> lines(maxopt, 0);  // the line of each entry, for the reports that name it
  int shipline = 0;                   // the last '>s' line
  long long shipwas = 0;
  int pctline = 0;
  // A new index is zeroed, not empty: a 0 in a slot would count as entry 0. It must not be
  // searched before build has run at ">O", which is also when the first option can arrive.
  auto ids = std::make_unique<IdIndex>();  // for the duplicate check of each option line
  char buf[linesize];
  long pos;
  while (rd.next(buf, linesize, &pos)) {
    // Tested before the information text, so a '*' line is skipped there as well.
    if (buf[0] == '*') continue;
    // The first '>' line of whatever kind ends the information text for good. Until then even a
    // line that begins with '%' counts as text.
    if (buf[0] == '>') infoopen = false;
    if (infoopen) {
      infoline(ps, buf, pos, info, ctx);
      continue;
    }
    switch (buf[0]) {
      case '\n':
      case '\0':
      case '\f':
      case ' ':
        continue;
      case '%':
        // Entries take the percentage as it stands when they are read, so a later '%' line does
        // not reprice those above it.
        b.percent = num16(ctx, buf + 1, "percentage");
        ps.percentfpt = pos;
        pctline = ctx.line;
        if (ctx.sink) {
          // Only entries without a cost of their own are priced by the percentage.
          const int read = optseen ? b.optcnt : b.stylecnt;
          // When the whole model is marked as an estimate each style has the '*' already, so it no
          // longer tells which were priced by percentage, and the styles are left out.
          int priced = 0;
          for (int k = 0; k < read; ++k)
            if (b.options[k].aprox == '*' && (k >= b.stylecnt || aprox != '*')) ++priced;
          if (priced > 0)
            report(ctx, "'%%' line after entry lines: %d %s above it %s priced with the percentage before it "
                        "(put the '%%' line above '>S')",
                   priced, priced == 1 ? "entry" : "entries", priced == 1 ? "is" : "are");
        }
        continue;
      case '>':
        switch (buf[1]) {
          case 'H': {
            chopend(buf);
            std::string h = cutto(ctx, buf + 2, slen(buf + 2), 77, "header");
            // The header has a fixed place at offset 1, outside the space pooladd gives out, so a
            // second ">H" replaces the first. Clearing 78 bytes for at most 77 characters leaves
            // the closing NUL.
            std::memset(ps.stringpt + 1, 0, 78);
            std::memcpy(ps.stringpt + 1, h.data(), h.size());
            b.headerxr = 1;
            break;
          }
          case 'S':
            // Back to styles after the options would write styles over options.
            if (optseen) {
              report(ctx, "'>S' after '>O': ignored, the lines below are still options");
              break;
            }
            sec = style;
            // The last information line is taken back once, at the first ">S", and only if it was
            // stored: with a full table the last slot holds an earlier line that must stay.
            if (!info.removed && info.laststored && info.cnt > 0) {
              ps.infoxrtbl[--info.cnt] = 0;
              // A line of control bytes is a scrambled one gone wrong, told by its own cause.
              const std::string& t = info.lasttext;
              const bool junk = std::any_of(t.begin(), t.end(), [](char c) { return c >= 0 && c < ' ' && c != '\t'; });
              if (ctx.sink && !junk && t.find_first_not_of(" \t\f") != std::string::npos) {
                // The report is about an earlier line, so ctx.line is moved there and put back
                // afterwards.
                const int at = ctx.line;
                ctx.line = info.lastline;
                report(ctx, "information line \"%s\" is dropped as the separator before the first '>' line: "
                            "end the information text with an empty line",
                       info.lasttext.c_str());
                ctx.line = at;
              }
            }
            info.removed = true;
            break;
          case 'O':
            if (optseen) report(ctx, "second '>O': the options above it are dropped");
            sec = opts;
            optseen = true;
            // Options are numbered on from the styles. After a second ">O" this drops the options
            // read so far and keeps the styles.
            b.optcnt = b.stylecnt;
            // Starts with the styles in the index, so an option that repeats a style's id is
            // reported too.
            ids->build(b);
            break;
          case 's':
            if (!semi(buf)) {
              report(ctx, "shipping line without ';': ignored");
              break;
            }
            // The charge is read right after ">s" and is both cost and list price.
            b.orgshcost = b.orgshlist = num32(ctx, buf + 2, "shipping charge");
            if (ctx.sink && shipline > 0)
              report(ctx, "second shipping line: %d replaces the %lld of line %d for every quote (keep one '>s' line)",
                     b.orgshcost, shipwas, shipline);
            shipline = ctx.line;
            shipwas = b.orgshcost;
            break;
          case '+':
            // Looked up as each entry is read, so entries above this line keep their odd costs.
            ps.costplus = 1;
            break;
          case 'C':
          case 'c':
            if (sec != opts) {
              report(ctx, "caption before '>O': ignored");
              break;
            }
            // Notes where a line stands that arrives with the table full; the same is done for
            // styles and options below.
            if (b.optcnt >= maxopt) ps.fullskipfpt.push_back(pos);
            // caption returns nothing, so a grown count is the sign that it was stored; the
            // position then goes to the slot it took.
            if (int before = b.optcnt; caption(ps, buf, ctx), b.optcnt > before) ps.entryfpt[before] = pos;
            break;
          default:
            chopend(buf);
            report(ctx, "unknown line '%.2s': ignored", buf);
            break;
        }
        continue;
      default:
        break;
    }
    if (ctx.sink && sec != none) unindented(buf, ctx);
    if (sec == style) {
      if (b.stylecnt >= maxopt) ps.fullskipfpt.push_back(pos);
      int before = b.stylecnt;
      if (bldsentry(ps, buf, aprox, ctx) == 0) {
        ps.entryfpt[before] = pos;
        lines[before] = ctx.line;
        const char* id = b.options[before].id;
        if (ctx.sink) {
          // Styles are read before the index is built, so earlier ones are compared one by one,
          // and the search stops at the first match.
          for (int k = 0; k < before; ++k)
            if (std::memcmp(b.options[k].id, id, 7) == 0) {
              report(ctx, "%s", twicetext(id, lines[k]).c_str());
              break;
            }
        }
      }
    } else if (sec == opts) {
      if (b.optcnt >= maxopt) ps.fullskipfpt.push_back(pos);
      int before = b.optcnt;
      // addoption returns the new count, at least 1, when it stored the entry; its slot is then
      // the count from before the call.
      if (addoption(ps, buf, ctx, ids.get(), lines.data()) > 0) {
        ps.entryfpt[before] = pos;
        lines[before] = ctx.line;
      }
    } else {
      report(ctx, "entry line before '>S' or '>O': ignored");
    }
  }
  if (b.optcnt < b.stylecnt) {
    // Without ">O" the styles are still entries.
    report(ctx, "no '>O' line: the model has no options, every entry line is read as a style (put '>O' above the first option)");
    // Counts the styles as entries, so that loops up to optcnt reach them.
    b.optcnt = b.stylecnt;
  }
  // A percentage that puts estimated invoices above their list prices is one mistake, told at
  // its line rather than at every entry it prices.
  if (ctx.sink && pctline > 0) {
    // above counts the estimated entries whose cost exceeds their list price, and first keeps the
    // earliest as the example. With a percentage of 110, a list price of 1000 would be such a
    // case.
    int above = 0, first = -1;
    for (int k = 0; k < b.optcnt; ++k) {
      const option& o = b.options[k];
      if (o.aprox == '*' && o.cost > o.list && o.list > 0 && ++above == 1) first = k;
    }
    if (above > 0) {
      // Lent to the '%' line for this one report, then restored.
      const int at = ctx.line;
      ctx.line = pctline;
      report(ctx, "percentage %d puts the estimated invoice of %d %s above %s list price ('%s' %d against %d): the "
                  "quote shows the dealer's cost above the customer's price (write the invoice as a percentage of list, up to 100)",
             b.percent, above, above == 1 ? "entry" : "entries", above == 1 ? "its" : "their",
             shown(b.options[first].id).c_str(), b.options[first].cost, b.options[first].list);
      ctx.line = at;
    }
  }
}
