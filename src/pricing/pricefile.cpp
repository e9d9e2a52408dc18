// Reader of a model's price block: the first pass (styles, options, captions, settings,
// information lines) and the second (relations and price changes), and loading one model.
#include "pricing/pricefile.h"

#include <algorithm>
#include <cstring>

#include "pricing/lines.h"
#include "pricing/rules.h"
#include "pricing/textref.h"

using namespace vqread;

namespace {

constexpr int linesize = 100;  // price block lines hold at most 99 characters

// strchr(s, ';') and strlen a byte at a time. The lines are stored a byte at a time just before
// (read, then cut in place), and a wide read of bytes just stored waits for the stores.
template <class C>
C* semi(C* s) {
  for (; *s; ++s)
    if (*s == ';') return s;
  return nullptr;
}
size_t slen(const char* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// Appends the text [s, s + len) to the pool. A text that does not fit becomes the empty text.
int16_t pooladd(PriceSession& ps, const char* s, size_t len, ReadCtx& ctx) {
  if (ps.stringxr < poolstart) ps.stringxr = poolstart;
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

// The id as shown in reports: without its padding.
std::string shown(const char* id) {
  std::string s(id, strnlen(id, 7));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The 7 characters of an id as one number, for comparing and hashing.
uint64_t idkey(const char* id) {
  uint64_t k = 0;
  for (int i = 0; i < 7; ++i) k |= uint64_t{static_cast<unsigned char>(id[i])} << (8 * i);
  return k;
}

constexpr uint64_t blankkey = 0x20202020202020ull;  // seven blanks

// key with character k of the id set to c.
uint64_t withchar(uint64_t key, size_t k, char c) {
  return (key & ~(uint64_t{0xFF} << (8 * k))) | uint64_t{static_cast<unsigned char>(c)} << (8 * k);
}

// bldid, also giving the id's key. The key is made in a register as the characters are copied,
// not read back from out: a wide read of bytes just stored one by one waits for the stores.
uint64_t normid(const char* in, char* out) {
  std::memset(out, ' ', 7);
  out[7] = '\0';
  uint64_t key = blankkey;
  while (*in == ' ') ++in;
  for (int k = 0; k < 7 && *in; ++k) {
    if (*in == ' ' && k > 0) break;
    key = withchar(key, static_cast<size_t>(k), *in);
    out[k] = *in++;
  }
  return key;
}

// An id cut to 7 and padded with blanks to exactly 7; its key, made as normid makes one.
uint64_t setid(char* out, const char* s, size_t len, ReadCtx& ctx) {
  len = cutlen(ctx, s, len, 7, "id");
  std::memset(out, ' ', 7);
  std::memcpy(out, s, len);
  out[7] = '\0';
  uint64_t key = blankkey;
  for (size_t k = 0; k < len; ++k) key = withchar(key, k, s[k]);
  return key;
}

// The ids of the entries, so that a thousand relations need not each search the whole table:
// for an id of 7 characters the same answer as findopt, the first entry of an id winning.
class IdIndex {
 public:
  void clear() { std::fill(std::begin(at_), std::end(at_), int16_t{-1}); }
  // Entry i, added after every entry before it.
  void add(int i, const char* id) {
    // A shorter id never equals one of 7 characters; findopt never matches a blank one.
    for (int j = 0; j < 7; ++j)
      if (!id[j]) return;
    uint64_t k = idkey(id);
    if (k == blankkey) return;
    size_t h = slot(k);
    while (at_[h] >= 0 && key_[h] != k) h = (h + 1) % size;
    if (at_[h] < 0) {
      at_[h] = static_cast<int16_t>(i);
      key_[h] = k;
    }
  }
  void build(const bigbuf& b) {
    clear();
    int cnt = std::clamp<int>(b.optcnt, 0, maxopt);
    for (int i = 0; i < cnt; ++i) add(i, b.options[i].id);
  }
  int find(uint64_t k) const {
    if (k == blankkey) return -1;
    for (size_t h = slot(k); at_[h] >= 0; h = (h + 1) % size)
      if (key_[h] == k) return at_[h];
    return -1;
  }

 private:
  static constexpr size_t size = 512;  // more than twice maxopt: probes stay short
  static size_t slot(uint64_t k) { return static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> 55); }
  int16_t at_[size];
  uint64_t key_[size];
};

// A miss of findopt with expected 0, with the program's own message; why, when not empty, says
// what the miss costs.
void tellmiss(ReadCtx& ctx, const char* id, const std::string& why) {
  if (!ctx.sink) return;
  std::string what = "id '" + shown(id) + "' not found";
  if (!why.empty()) what += ": " + why;
  ctx.problem(what, "Opt=" + std::string(id, strnlen(id, 7)) + " not found.\n");
}

// findopt with expected 0 for an id made by bldid, its miss reported once with what the caller
// was doing (for a relation line: the code it has no relation of).
int lookup(const IdIndex& ix, const char* field, ReadCtx& ctx, const char* what, char code = 0) {
  char id[8];
  int x = ix.find(normid(field, id));
  if (x < 0 && ctx.sink) tellmiss(ctx, id, code ? strprintf("no '%c' relation to it", code) : std::string(what));
  if (x >= 0 && ctx.sink) {
    // An id ends at its first blank: what follows the blank is not part of the name looked up.
    std::string whole(field);
    while (!whole.empty() && whole.back() == ' ') whole.pop_back();
    whole.erase(0, whole.find_first_not_of(' '));
    if (whole.find(' ') != std::string::npos)
      report(ctx, "id \"%s\" has a blank inside: it is read as '%s'", whole.c_str(), shown(id).c_str());
  }
  return x;
}

// How a report names an entry: its id, or for a caption (no id) the word.
std::string entryname(const bigbuf& b, int x) {
  if (x < 0 || x >= b.optcnt) return "?";
  if (b.options[x].stat == 'C' && shown(b.options[x].id).empty()) return "the caption";
  return "'" + shown(b.options[x].id) + "'";
}

bool knownstat(char c) { return c && std::strchr("OSsIEPpdCc", c); }

// Universal text n, or "" when it is not loaded (reported).
std::string univ(const PriceSession& ps, long long n, ReadCtx& ctx) {
  const char* u = n >= 1 && n <= maxuniv ? ps.univtext(static_cast<int>(n)) : nullptr;
  if (!u) report(ctx, "universal text %lld is not loaded: it reads as empty", n);
  return u ? u : "";
}

// "#" and a number stand for three digits; fewer digits lose the characters after them.
void checkdigits(const char* hash, ReadCtx& ctx) {
  int d = 0;
  while (d < 3 && hash[1 + d] >= '0' && hash[1 + d] <= '9') ++d;
  if (d != 3 || (hash[4] >= '0' && hash[4] <= '9'))
    report(ctx, "universal number after '#' is not written with three digits: the text after it is misplaced");
}

// cost / list in tenths of a percent, rounded up from a remainder of 3; list is not 0.
long long ratio(long long cost, long long list) {
  long long r = cost * 10000 / list;  // 64 bits: a 32-bit price times 10000 fits
  return (r + 7) / 10;
}

struct InfoState {
  int cnt = 0;           // slots used
  bool laststored = false;
  bool removed = false;  // the separator line went at ">S"
};

void infoline(PriceSession& ps, char* buf, long pos, InfoState& st, ReadCtx& ctx) {
  chopend(buf);
  if (char* sc = semi(buf)) *sc = '\0';
  ps.stylefpt = pos;
  ps.stylefptinfo = true;
  size_t len = slen(buf);
  if (st.cnt >= maxinfo - 1) {
    report(ctx, "information table full (%d lines): line dropped", maxinfo - 1);
    st.laststored = false;
    return;
  }
  const char* hash = std::strchr(buf, '#');
  int16_t ref;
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
    if (buf[0] && buf[1] == '#') text = "   ";
    text.append(buf, static_cast<size_t>(hash - buf));
    text += univ(ps, readnum(hash + 1), ctx);
    checkdigits(hash, ctx);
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
  o = option{};
  std::memset(o.id, ' ', 7);  // no line names a caption
  o.descriptxr = pooladd(ps, text, len, ctx);
  o.stat = o.orgstat = 'C';
  ++b.optcnt;
  o.ref = b.optcnt;
}

// Index of the entry that the line at pos made in the first pass, or -1. The lines come in
// file order and so do the entries: cur, where the last call stopped, only moves on.
int entryat(const PriceSession& ps, const bigbuf& b, long pos, int& cur) {
  int n = std::clamp<int>(b.optcnt, 0, maxopt);
  while (cur < n && ps.entryfpt[cur] < pos) ++cur;
  return cur < n && ps.entryfpt[cur] == pos ? cur : -1;
}

// Split [s, end of string) at ';' in place. Each field knows whether a ';' closed it.
struct Field {
  char* text;
  bool closed;
};
int splitfields(char* s, Field* out, int max) {
  int n = 0;
  while (n < max) {
    char* sc = semi(s);
    out[n++] = Field{s, sc != nullptr};
    if (!sc) break;
    *sc = '\0';
    s = sc + 1;
  }
  return n;
}

bool blankfield(const char* s) {
  while (*s == ' ') ++s;
  return *s == '\0';
}

// Passes on only the reports that carry one of the program's own messages.
class MessagesOnly : public DiagSink {
 public:
  explicit MessagesOnly(DiagSink* to) : to_(to) {}
  void report(const Diag& d) override {
    if (to_ && (!d.msg1.empty() || !d.msg2.empty())) to_->report(d);
  }
  bool wantsplace() const override { return to_ && to_->wantsplace(); }

 private:
  DiagSink* to_;
};

enum class Section { style, option };

// Everything the second pass collects before the relation table is built.
struct Pass2 {
  iedata tmp[maxie];
  int tmpline[maxie];
  int tmpcnt = 0;
  int16_t tmpxr[maxopt] = {};
  int16_t tmpn[maxopt] = {};
  int owner = -1;
  bool underdropped = false;  // the last entry line made no entry
  Section section = Section::style;
  bool iefull = false;
  int ieline[maxie];
  IdIndex ids;
  long pos = 0;  // where the line being read begins
  long tmpfpt[maxie];
  long* iefpt = nullptr;
};

// Stores one relation entry of the owner in the temporary list; false when it is full.
bool addrel(Pass2& p2, char type, int target, int line) {
  if (p2.tmpcnt >= maxie) return false;
  if (p2.tmpn[p2.owner] == 0) p2.tmpxr[p2.owner] = static_cast<int16_t>(p2.tmpcnt);
  p2.tmp[p2.tmpcnt] = iedata{type, static_cast<uint8_t>(target)};
  p2.tmpline[p2.tmpcnt] = line;
  p2.tmpfpt[p2.tmpcnt] = p2.pos;
  ++p2.tmpcnt;
  ++p2.tmpn[p2.owner];
  return true;
}

void pcline(PriceSession& ps, Pass2& p2, char code, Field* f, int nf, ReadCtx& ctx) {
  bigbuf& b = *ps.base;
  if (b.pccnt >= maxpc) {
    report(ctx, "price-change table full (%d entries): line dropped", maxpc);
    if (ctx.con) vq::opterr(*ctx.con, 3);
    return;
  }
  pchange pc;
  pc.type = code;
  long long cost, list;
  if (code == '$') {
    if (nf < 3 || !f[0].closed || !f[1].closed) {
      report(ctx, "'$' line needs id;cost;list: ignored");
      return;
    }
    int x = blankfield(f[0].text) ? -1 : lookup(p2.ids, f[0].text, ctx, "'$' line ignored");
    if (x < 0) {
      if (blankfield(f[0].text)) report(ctx, "'$' line without an id: ignored");
      return;
    }
    pc.ref = static_cast<uint8_t>(x);
    cost = num32(ctx, f[1].text, "price change cost");
    list = num32(ctx, f[2].text, "price change list price");
  } else {
    if (nf < 2 || !f[0].closed) {
      report(ctx, "'%c' line needs cost;list;id;...: ignored", code);
      return;
    }
    cost = num32(ctx, f[0].text, "price change cost");
    list = num32(ctx, f[1].text, "price change list price");
    uint8_t* refs[3] = {&pc.ref, &pc.ref1, &pc.ref2};
    for (int k = 0; k < 3 && f[1].closed && 2 + k < nf; ++k) {
      Field& fd = f[2 + k];
      if (!fd.closed || std::strncmp(fd.text, "   ", 3) == 0 || blankfield(fd.text)) break;
      int x = lookup(p2.ids, fd.text, ctx, "the conditions end before it");
      if (x < 0) break;
      *refs[k] = static_cast<uint8_t>(x);
    }
  }
  if (list != 0) {
    // Tenths whenever cost is not 0, whatever the size; the record's percent otherwise.
    long long p = cost == 0 ? b.percent : ratio(cost, list);
    long long v = (list * p + 50) / 100;
    if (cost != 0 || p > 200) v = (v + 5) / 10;
    pc.ocost = clamp32(v);
  } else {
    pc.ocost = clamp32(cost);
  }
  pc.olist = clamp32(list);
  if (p2.owner < 0) {
    if (!p2.underdropped) report(ctx, "price-change line with no entry above it in its section: dropped");
    return;
  }
  option& o = b.options[p2.owner];
  if (o.prcnt == 0) o.prxr = b.pccnt;
  ps.pcfpt[b.pccnt] = p2.pos;
  b.pchg[b.pccnt++] = pc;
  ++o.prcnt;
}

// An entry whose id has a blank inside cannot be named by a relation: the name ends at the
// blank, and may be another entry's.
void blankinside(const bigbuf& b, const IdIndex& ids, int x, ReadCtx& ctx) {
  const char* id = b.options[x].id;
  std::string s = shown(id);
  size_t sp = s.find(' ');
  if (s.empty() || sp == std::string::npos || sp == 0) return;
  char as[8];
  int y = ids.find(normid(id, as));
  if (y >= 0 && y != x)
    report(ctx, "id '%s' has a blank inside: a relation naming it reaches '%s', another entry", s.c_str(), shown(as).c_str());
}

void relline(PriceSession& ps, Pass2& p2, char* buf, ReadCtx& ctx) {
  chopend(buf);
  char* s1 = semi(buf);
  char* s2 = s1 ? semi(s1 + 1) : nullptr;
  if (!s2) {
    report(ctx, "relation line without two ';': ignored");
    return;
  }
  const char* p = s1 + 1;
  for (int i = 0; i < 5 && *p == ' '; ++i) ++p;
  char code = *p;
  enum { none, both, stylecol, optcol } kind = none;
  switch (code) {
    case 'd': case 'D': case 's': case '$': case '&': case '|':
      kind = both;
      break;
    case 'I': case 'E': case 'O': case 'C': case 'p': case 'U':
      kind = stylecol;
      break;
    case 'i': case 'e': case 'o': case 'P': case 'r': case 'N': case 'n': case '1': case '2': case 'u':
      kind = optcol;
      break;
    default:
      break;
  }
  // buf is still the whole line here: the fields are split below.
  if (kind == none) {
    if (ctx.sink)
      reportmsg(ctx, "Can not proc following line.  Press any key to continue.", buf,
                "unknown relation code '%c': line ignored", code);
    return;
  }
  if (kind == stylecol && p2.section == Section::option && ctx.sink)
    reportmsg(ctx, "Following line not valid for Option data.", buf,
              "relation code '%c' belongs under a style, not an option", code);
  if (kind == optcol && p2.section == Section::style && ctx.sink)
    reportmsg(ctx, "Following line not valid for Style data.", buf,
              "relation code '%c' belongs under an option, not a style", code);

  if (ctx.sink && p2.underdropped) {
    if (p2.owner < 0)
      report(ctx, "relation line under a dropped line: belongs to no entry");
    else
      report(ctx, "relation line under a dropped line: belongs to no entry of its own, so it is read as one of %s, the entry above that line",
             entryname(*ps.base, p2.owner).c_str());
  } else if (ctx.sink && p2.owner >= 0) {
    // The first field is not read, but an author who writes another id there meant another owner.
    char own[8], literal[8];
    *s1 = '\0';
    const uint64_t k = normid(buf, own);
    // As the entry line writes it, blanks inside kept.
    std::string whole(buf);
    *s1 = ';';
    whole.erase(0, whole.find_first_not_of(' '));
    whole.erase(whole.find_last_not_of(' ') + 1);
    whole.resize(7, ' ');
    std::memcpy(literal, whole.data(), 7);
    const option& o = ps.base->options[p2.owner];
    if (k != blankkey && std::memcmp(own, o.id, 7) != 0 && std::memcmp(literal, o.id, 7) != 0)
      report(ctx, "relation line names '%s' but stands under %s: it belongs to %s", shown(own).c_str(),
             entryname(*ps.base, p2.owner).c_str(), entryname(*ps.base, p2.owner).c_str());
  }

  Field f[linesize];
  int nf = splitfields(s2 + 1, f, linesize);
  if (code == '$' || code == '&' || code == '|') {
    pcline(ps, p2, code, f, nf, ctx);
    return;
  }
  char type = code == 'U' ? 'u' : code;
  bool told = false;
  for (int i = 0; i < nf; ++i) {
    if (blankfield(f[i].text)) continue;
    int x = lookup(p2.ids, f[i].text, ctx, nullptr, code);
    if (x < 0) continue;
    if (p2.owner < 0) {
      if (!told && !p2.underdropped) report(ctx, "relation line with no entry above it in its section: dropped");
      told = true;
      continue;
    }
    if (x == p2.owner && ctx.sink)
      report(ctx, "relation '%c' of %s to itself", type, entryname(*ps.base, x).c_str());
    if (!addrel(p2, type, x, ctx.line)) p2.iefull = true;
  }
  // Once the list is full, every later relation line says so too.
  if (p2.iefull) {
    report(ctx, "relation table full (%d entries): relations of this line dropped", maxie);
    if (ctx.con) vq::opterr(*ctx.con, 3);
  }
}

// Puts the "i" and "e" relations of target (and what it inherits through "u") at the end of
// ie; an entry already visited while resolving this "u" is not visited again.
void adduref(bigbuf& b, Pass2& p2, int owner, int target, int line, bool* visited, int& n, int& lost, ReadCtx& ctx) {
  if (target < 0 || target >= maxopt || visited[target]) return;
  visited[target] = true;
  for (int j = p2.tmpxr[target]; j < p2.tmpxr[target] + p2.tmpn[target]; ++j) {
    const iedata& r = p2.tmp[j];
    if ((r.type == 'i' || r.type == 'e') && r.ref == owner && ctx.sink) {
      ctx.line = line;
      report(ctx, "relation '%c' of %s to itself, inherited through 'u' from %s", r.type, entryname(b, owner).c_str(),
             entryname(b, target).c_str());
    }
    if (r.type == 'i' || r.type == 'e') {
      if (n < maxie) {
        p2.ieline[n] = line;
        b.ie[n++] = r;
      } else {
        ++lost;
      }
    } else if (r.type == 'u') {
      adduref(b, p2, owner, r.ref, line, visited, n, lost, ctx);
    }
  }
}

void buildie(bigbuf& b, Pass2& p2, ReadCtx& ctx) {
  int n = 0, lost = 0;
  bool visited[maxopt];
  for (int k = 0; k < b.optcnt; ++k) {
    option& o = b.options[k];
    o.iexr = static_cast<int16_t>(n);
    for (int j = p2.tmpxr[k]; j < p2.tmpxr[k] + p2.tmpn[k]; ++j) {
      const iedata& r = p2.tmp[j];
      if (r.type == 'u') {
        std::memset(visited, 0, sizeof visited);
        visited[k] = true;
        const int from = n;
        adduref(b, p2, k, r.ref, p2.tmpline[j], visited, n, lost, ctx);
        std::fill(p2.iefpt + from, p2.iefpt + n, p2.tmpfpt[j]);
      } else if (n < maxie) {
        p2.ieline[n] = p2.tmpline[j];
        p2.iefpt[n] = p2.tmpfpt[j];
        b.ie[n++] = r;
      } else {
        ++lost;
      }
    }
    o.iecnt = static_cast<int16_t>(n - o.iexr);
  }
  b.iecnt = static_cast<int16_t>(n);
  if (lost) {
    ctx.line = 0;
    report(ctx, "relation table full (%d entries) after resolving 'u' relations: %d relations dropped", maxie, lost);
  }
}

void voiddups(bigbuf& b, Pass2& p2, ReadCtx& ctx) {
  for (int k = 0; k < b.optcnt; ++k) {
    const option& o = b.options[k];
    for (int j = o.iexr + 1; j < o.iexr + o.iecnt; ++j) {
      for (int i = o.iexr; i < j; ++i) {
        if (b.ie[i].type == b.ie[j].type && b.ie[i].ref == b.ie[j].ref) {
          if (ctx.sink) {
            ctx.line = p2.ieline[j];
            report(ctx, "relation '%c' of '%s' to '%s' is given twice: voided", b.ie[j].type,
                   shown(o.id).c_str(), shown(b.options[b.ie[j].ref].id).c_str());
          }
          b.ie[j].type = 'z';
          break;
        }
      }
    }
  }
}

}  // namespace

int16_t percent(const bigbuf& b, int high, long long cost, long long list) {
  if (cost == 0) return list == 0 ? 100 : b.percent;
  if (list == 0) return -1;
  long long t = ratio(cost, list);
  return clamp16(high ? t / 10 : t);
}

int bldid(const char* in, char* out) {
  normid(in, out);
  return 0;
}

int findopt(const bigbuf& b, const char* id, int expected, ReadCtx* ctx) {
  size_t n = strnlen(id, 7);
  bool blank = true;
  for (size_t i = 0; i < n; ++i) blank = blank && id[i] == ' ';
  if (!blank) {
    int cnt = std::clamp<int>(b.optcnt, 0, maxopt);
    if (n == 7) {
      // No NUL in id's 7 characters, so this is the strncmp below, without a call per entry.
      for (int i = 0; i < cnt; ++i)
        if (std::memcmp(b.options[i].id, id, 7) == 0) return i;
    } else {
      for (int i = 0; i < cnt; ++i)
        if (std::strncmp(b.options[i].id, id, n) == 0) return i;
    }
  }
  if (!expected && ctx) tellmiss(*ctx, id, "");
  return -1;
}

int bldoptline(char* line, size_t room) {
  long long n = readnum(line + 1);
  if (n > 254) return 1;
  chopend(line);
  char* s1 = semi(line);
  if (!s1) return 2;
  char* s2 = semi(s1 + 1);
  if (!s2) return 3;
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

int bldsentry(PriceSession& ps, char* inbuf, char aprox, ReadCtx& ctx) {
  bigbuf& b = *ps.base;
  chopend(inbuf);
  char* s1 = semi(inbuf);
  if (s1 && s1[1] != 'O') {
    report(ctx, "style line: the field after the id does not begin with 'O': ignored");
    return 1;
  }
  char* s2 = s1 ? semi(s1 + 1) : nullptr;
  char* s3 = s2 ? semi(s2 + 1) : nullptr;
  char* s4 = s3 ? semi(s3 + 1) : nullptr;
  if (!s4) {
    report(ctx, "style line with fewer than four ';': ignored");
    return 1;
  }
  if (b.stylecnt >= maxopt) {
    report(ctx, "options table full (%d entries): style dropped", maxopt);
    return 1;
  }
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
    if (o.costper >= 0 && cost == 0) {
      cost = typedcost(list, o.costper);
      o.aprox = '*';
    } else if (ps.costplus && cost < list && cost % 2 != 0) {
      ++cost;
    }
  }
  o.cost = cost;
  o.list = list;
  o.stat = o.orgstat = 'E';
  ++b.stylecnt;
  return 0;
}

namespace {

// bldoentry; ix, when given, holds the ids of the entries so far and gets the new one.
int addoption(PriceSession& ps, char* inbuf, ReadCtx& ctx, IdIndex* ix) {
  bigbuf& b = *ps.base;
  if (inbuf[0] == '#') {
    static const char* const why[] = {"", "its number is above 254", "it has no ';' after the id",
                                      "it has no ';' after the status"};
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
    report(ctx, "option line without ';': ignored");
    return 0;
  }
  char id[8];
  uint64_t key = setid(id, inbuf, static_cast<size_t>(s1 - inbuf), ctx);
  if ((ix ? ix->find(key) : findopt(b, id, 1)) >= 0) {
    std::string asw(inbuf, std::min<size_t>(static_cast<size_t>(s1 - inbuf), 7));
    reportmsg(ctx, asw + " is defined more than once.", "", "id '%s' is defined more than once", shown(id).c_str());
  }
  const char* p = s1 + 1;
  for (int i = 0; i < 5 && *p == ' '; ++i) ++p;
  char stat = *p;
  char* s2 = semi(s1 + 1);
  char* s3 = s2 ? semi(s2 + 1) : nullptr;
  char* s4 = s3 ? semi(s3 + 1) : nullptr;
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
  const char* hash = d[0] == '#' ? d : (d[0] && d[1] == '#') ? d + 1 : nullptr;
  bool hastext = true;
  std::string text;  // a composed description; else the field's own text
  const char* own = nullptr;
  if (hash) {
    long long n = readnum(hash + 1);
    if (n >= 1 && n <= maxuniv) {
      if (slen(hash) < 8) {
        o.descriptxr = static_cast<int16_t>(n);
        hastext = false;
        if (!ps.univtext(static_cast<int>(n))) report(ctx, "option '%s': universal text %lld is not loaded", shown(id).c_str(), n);
      } else {
        text = univ(ps, n, ctx).substr(0, 40);
        checkdigits(hash, ctx);
        size_t rest = static_cast<size_t>(hash - d) + 4;
        if (rest < dlen) text.append(d + rest);
      }
    } else {
      reportmsg(ctx, o.id, "invalid option number.  Hit any key to continue.",
                "option '%s': #%lld is not a universal text number (1 to %d)", shown(id).c_str(), n, maxuniv);
      if (d[0] == ' ') own = d;
      else hastext = false;
    }
  } else {
    own = d;
  }
  if (own) o.descriptxr = pooladd(ps, own, dlen, 39, "option description", ctx);
  else if (hastext) o.descriptxr = pooladd(ps, text.data(), text.size(), 39, "option description", ctx);

  o.costper = percent(b, 1, cost, list);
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
  ++b.optcnt;
  o.ref = b.optcnt;
  if (ix) ix->add(b.optcnt - 1, o.id);
  return b.optcnt;
}

}  // namespace

int bldoentry(PriceSession& ps, char* inbuf, ReadCtx& ctx) { return addoption(ps, inbuf, ctx, nullptr); }

int pass1(PriceSession& ps, TextFile& fp, long pricefp, char aprox, ReadCtx& ctx) {
  bigbuf& b = *ps.base;
  // Every field starts cleared: the record is reused from model to model.
  b = bigbuf{};
  std::memset(ps.stringpt, 0, sizeof ps.stringpt);
  std::memset(ps.infoxrtbl, 0, sizeof ps.infoxrtbl);
  ps.stringxr = poolstart;
  ps.costplus = 0;
  ps.stylefptinfo = false;
  ps.fullskipfpt.clear();

  LineReader rd(fp, ctx);
  rd.start(pricefp);
  ps.stylefpt = fp.tell();
  enum { none, style, opts } sec = none;
  bool infoopen = true, optseen = false;
  InfoState info;
  auto ids = std::make_unique<IdIndex>();  // for the duplicate check of each option line
  char buf[linesize];
  long pos;
  while (rd.next(buf, linesize, &pos)) {
    if (buf[0] == '*') continue;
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
        b.percent = num16(ctx, buf + 1, "percentage");
        continue;
      case '>':
        switch (buf[1]) {
          case 'H': {
            chopend(buf);
            std::string h = cutto(ctx, buf + 2, slen(buf + 2), 77, "header");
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
            if (!info.removed && info.laststored && info.cnt > 0) ps.infoxrtbl[--info.cnt] = 0;
            info.removed = true;
            break;
          case 'O':
            if (optseen) report(ctx, "second '>O': the options above it are dropped");
            sec = opts;
            optseen = true;
            b.optcnt = b.stylecnt;
            ids->build(b);
            break;
          case 's':
            if (!semi(buf)) {
              report(ctx, "shipping line without ';': ignored");
              break;
            }
            b.orgshcost = b.orgshlist = num32(ctx, buf + 2, "shipping charge");
            break;
          case '+':
            ps.costplus = 1;
            break;
          case 'C':
          case 'c':
            if (sec != opts) {
              report(ctx, "caption before '>O': ignored");
              break;
            }
            if (b.optcnt >= maxopt) ps.fullskipfpt.push_back(pos);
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
    if (sec == style) {
      if (b.stylecnt >= maxopt) ps.fullskipfpt.push_back(pos);
      int before = b.stylecnt;
      if (bldsentry(ps, buf, aprox, ctx) == 0) ps.entryfpt[before] = pos;
    } else if (sec == opts) {
      if (b.optcnt >= maxopt) ps.fullskipfpt.push_back(pos);
      int before = b.optcnt;
      if (addoption(ps, buf, ctx, ids.get()) > 0) ps.entryfpt[before] = pos;
    } else {
      report(ctx, "entry line before '>S' or '>O': ignored");
    }
  }
  if (b.optcnt < b.stylecnt) {
    // Without ">O" the styles are still entries.
    report(ctx, "no '>O' line: the model has no options");
    b.optcnt = b.stylecnt;
  }
  return 0;
}

int pass2(PriceSession& ps, TextFile& fp, ReadCtx& ctx) {
  bigbuf& b = *ps.base;
  auto p2 = std::make_unique<Pass2>();
  p2->ids.build(b);
  p2->iefpt = ps.iefpt;
  b.pccnt = 0;
  for (int k = 0; k < maxopt; ++k) b.options[k].prxr = b.options[k].prcnt = 0;

  LineReader rd(fp, ctx);
  rd.start(ps.stylefpt);
  char buf[linesize];
  long pos;
  DiagSink* sink = ctx.sink;
  MessagesOnly quiet(sink);
  int entrycur = 0;
  while (rd.next(buf, linesize, &pos)) {
    // The information block's last line is read again here; the first pass has told of it,
    // so only what the program itself would say about it is passed on.
    ctx.sink = sink && ps.stylefptinfo && pos == ps.stylefpt ? &quiet : sink;
    char c = buf[0];
    if (c == '*' || c == '\n' || c == '\0' || c == '\f') continue;
    if (c == '%') {
      b.percent = clamp16(readnum(buf + 1));
      continue;
    }
    if (c == ' ') {
      p2->pos = pos;
      relline(ps, *p2, buf, ctx);
      continue;
    }
    if (c == '>') {
      if (buf[1] == 'O') {
        p2->owner = -1;
        p2->section = Section::option;
        continue;
      }
      if (!((buf[1] == 'C' || buf[1] == 'c') && p2->section == Section::option)) continue;
    }
    // An entry line: its entry, if the first pass made one, owns the lines below it.
    int x = entryat(ps, b, pos, entrycur);
    if (x >= 0) {
      p2->owner = x;
      p2->underdropped = false;
      if (ctx.sink) blankinside(b, p2->ids, x, ctx);
    } else if (std::binary_search(ps.fullskipfpt.begin(), ps.fullskipfpt.end(), pos)) {
      p2->owner = -1;  // the lines under a dropped entry are not another entry's
      p2->underdropped = true;
    } else if (!(ps.stylefptinfo && pos == ps.stylefpt)) {
      p2->underdropped = true;  // the first pass ignored it; its lines go to the entry above
    }
  }
  ctx.sink = sink;
  buildie(b, *p2, ctx);
  if (ctx.meminfo || ctx.debug) {
    std::string m = strprintf("optcnt=%d/%d  iecnt=%d/%d  pccnt=%d/%d  text=%d/%d", b.optcnt, maxopt, b.iecnt,
                           maxie, b.pccnt, maxpc, ps.stringxr, poolsize);
    ctx.show(m.c_str());
  }
  voiddups(b, *p2, ctx);
  return 0;
}

int loadblock(PriceSession& ps, TextFile& fp, long pricefp, char aprox, ReadCtx& ctx) {
  pass1(ps, fp, pricefp, aprox, ctx);
  pass2(ps, fp, ctx);
  ps.srcfile = ctx.file;
  return 0;
}

std::string stylefilename(const std::string& stylefilepfx, const char* lstname) {
  return stylefilepfx + std::string(lstname, strnlen(lstname, 12)) + "S";
}

int loadmodel(PriceSession& ps, MakeTables& mk, int modelxr, const std::string& stylefilepfx, ReadCtx& ctx) {
  if (modelxr < 0 || modelxr >= mk.modelcnt || modelxr >= maxmodels) return -1;
  const modellist& m = mk.models[modelxr];
  TextFile own;
  TextFile* fp = &mk.makesfp;
  if (m.pricefp == 0) {
    std::string name = stylefilename(stylefilepfx, m.lstname);
    if (!own.open(name)) {
      ctx.file = mk.makefile;
      ctx.line = mk.modelline[modelxr];
      report(ctx, "model %s: cannot open its price file %s", m.model, name.c_str());
      return -1;
    }
    ctx.file = name;
    fp = &own;
  } else {
    if (!mk.makesfp.isopen()) {
      ctx.file = mk.makefile;
      ctx.line = mk.modelline[modelxr];
      report(ctx, "model %s: the make file holding its prices is not open", m.model);
      return -1;
    }
    ctx.file = mk.makefile;
  }
  loadblock(ps, *fp, m.pricefp, m.aprox, ctx);
  ps.swapbases();
  return 0;
}

std::string tablefault(const PriceSession& ps, const bigbuf& b) {
  auto badref = [&](int xr) { return xr > 254 && !ps.pooltext(xr); };
  if (b.stylecnt < 0 || b.stylecnt > maxopt || b.optcnt < b.stylecnt || b.optcnt > maxopt) return "entry counts";
  if (b.iecnt < 0 || b.iecnt > maxie || b.pccnt < 0 || b.pccnt > maxpc) return "relation or price-change count";
  if (ps.stringxr < poolstart || ps.stringxr > poolsize) return "text pool offset";
  if (b.headerxr && !std::memchr(ps.stringpt + 1, 0, 254)) return "header text";
  if (ps.univused < 0 || ps.univused > univsize) return "universal text size";
  for (int n = 0; n < 256; ++n) {
    int at = ps.univpt[n] - 1;
    if (at < 0) continue;
    if (n < 1 || n > maxuniv || at >= ps.univused || !std::memchr(ps.univdata + at, 0, static_cast<size_t>(univsize - at)))
      return "universal text reference";
  }
  for (int k = 0; k < b.optcnt; ++k) {
    const option& o = b.options[k];
    if (o.id[7] != '\0') return "id not ended";
    if (badref(o.descriptxr)) return "description reference";
    if (o.iexr < 0 || o.iecnt < 0 || o.iexr + o.iecnt > b.iecnt) return "relation range";
    if (o.prxr < 0 || o.prcnt < 0 || o.prxr + o.prcnt > b.pccnt) return "price-change range";
    if (k >= b.stylecnt && o.ref != k + 1) return "entry number";
  }
  for (int i = 0; i < b.iecnt; ++i)
    if (b.ie[i].ref >= b.optcnt) return "relation target";
  for (int i = 0; i < b.pccnt; ++i) {
    const pchange& p = b.pchg[i];
    if (p.type == '$' ? p.ref >= b.optcnt : (p.ref != noentry && p.ref >= b.optcnt)) return "price-change entry";
    if ((p.ref1 != noentry && p.ref1 >= b.optcnt) || (p.ref2 != noentry && p.ref2 >= b.optcnt)) return "condition entry";
  }
  int i = 0;
  for (; i < maxinfo && ps.infoxrtbl[i]; ++i)
    if (ps.infoxrtbl[i] < 0 || badref(ps.infoxrtbl[i])) return "information reference";
  if (i >= maxinfo) return "information table not ended";
  return {};
}
