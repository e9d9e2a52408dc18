// The second pass: relation and price-change lines to their owners, "u" resolved, repeats voided.
#include "catalogue/pass2.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "catalogue/codes.h"
#include "catalogue/idtext.h"
#include "catalogue/ids.h"
#include "catalogue/lines.h"
#include "catalogue/pass1.h"
#include "catalogue/pricewarn.h"
#include "catalogue/textref.h"

using namespace vqread;

namespace {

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

enum class Section { style,
                     option };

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
    ctx.show(opterrtext(3));
    return;
  }
  pchange pc;
  pc.type = code;
  long long cost, list;
  if (code == pccode::package) {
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
      if (!fd.closed && !blankfield(fd.text) && std::strncmp(fd.text, "   ", 3) != 0) {
        std::string id(fd.text);
        id.erase(id.find_last_not_of(" \t") + 1);
        report(ctx,
               "'%c' condition '%s' has no ';' after it: it is not read, so %s (write '%s;')", code, shown(id.c_str()).c_str(),
               code == pccode::allof ? "these prices apply without it" : "it does not bring these prices", shown(id.c_str()).c_str());
      }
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

// "the codes are i e o ... under an option, I O ... under a style, and $ & | for prices".
const std::string& codelist() {
  static const std::string text = [] {
    std::string list[3];
    for (int place = 1; place <= 32; ++place)
      for (const LineCode& l : linecodes)
        for (int k = 0; k < 3; ++k)
          if ((k == 0 ? l.optionplace : k == 1 ? l.styleplace
                                               : l.priceplace) == place)
            list[k] += (list[k].empty() ? "" : " ") + std::string(1, l.code);
    return "the codes are " + list[0] + " under an option, " + list[1] + " under a style, and " + list[2] +
           " for prices";
  }();
  return text;
}

void relline(PriceSession& ps, Pass2& p2, char* buf, ReadCtx& ctx) {
  chopend(buf);
  // What follows is read as a relation; the checker tells only this cause for the line.
  if (const char* c = buf + std::strspn(buf, " "); *c == '*' && ctx.sink)
    report(ctx, "a comment indented by a blank: a comment must start in column 1 with '*', so this is read as a relation line "
                "(remove the blanks before '*')");
  char* s1 = semi(buf);
  char* s2 = s1 ? semi(s1 + 1) : nullptr;
  if (!s2) {
    report(ctx, "relation line without two ';': ignored%s", tabhint(buf));
    return;
  }
  const char* p = s1 + 1;
  for (int i = 0; i < 5 && *p == ' '; ++i) ++p;
  char code = *p;
  enum { none,
         both,
         stylecol,
         optcol } kind = none;
  if (const LineCode* l = linecode(code))
    kind = l->understyle && l->underoption ? both : l->understyle ? stylecol
                                                                  : optcol;
  // buf is still the whole line here: the fields are split below.
  if (kind == none) {
    if (ctx.sink)
      reportmsg(ctx, "Can not proc following line.  Press any key to continue.", buf,
                "unknown relation code '%c': line ignored (%s)", code, codelist().c_str());
    return;
  }
  if (kind == stylecol && p2.section == Section::option && ctx.sink)
    reportmsg(ctx, "Following line not valid for Option data.", buf,
              "relation code '%c' belongs under a style, not an option", code);
  if (kind == optcol && p2.section == Section::style && ctx.sink) {
    const bool req = code == relcode::needs || code == relcode::classn || code == relcode::class1 || code == relcode::class2;
    reportmsg(ctx, "Following line not valid for Style data.", buf, "relation code '%c' belongs under an option, not a style%s",
              code, req ? ": a style's requirement never acts (put it under the options that need it)" : "");
  }

  if (ctx.sink && p2.underdropped) {
    if (p2.owner < 0)
      report(ctx, "relation line under a dropped line: belongs to no entry");
    else
      report(ctx, "relation line under a dropped line: belongs to no entry of its own, so it is read as one of %s, the entry above that line",
             entryname(*ps.base, p2.owner).c_str());
  } else if (ctx.sink && p2.owner >= 0) {
    checkowner(*ps.base, p2.owner, buf, s1, ctx);
  }

  Field f[linesize];
  int nf = splitfields(s2 + 1, f, linesize);
  if (code == pccode::package || code == pccode::allof || code == pccode::anyof) {
    pcline(ps, p2, code, f, nf, ctx);
    return;
  }
  char type = code == relcode::inheritstyle ? relcode::inherit : code;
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
    else if (ctx.sink && p2.section == Section::style && kind != optcol && x < ps.base->stylecnt)
      report(ctx, "relation '%c' of style %s names style %s: a style's relations act on options, never on another style (name an option)",
             type, entryname(*ps.base, p2.owner).c_str(), entryname(*ps.base, x).c_str());
    if (!addrel(p2, type, x, ctx.line)) p2.iefull = true;
  }
  // Once the list is full, every later relation line says so too.
  if (p2.iefull) {
    report(ctx, "relation table full (%d entries): relations of this line dropped", maxie);
    ctx.show(opterrtext(3));
  }
}

// Puts the "i" and "e" relations of target (and what it inherits through "u") at the end of
// ie; an entry already visited while resolving this "u" is not visited again.
void adduref(bigbuf& b, Pass2& p2, int owner, int target, int line, bool* visited, int& n, int& lost, ReadCtx& ctx) {
  if (target < 0 || target >= maxopt || visited[target]) return;
  visited[target] = true;
  for (int j = p2.tmpxr[target]; j < p2.tmpxr[target] + p2.tmpn[target]; ++j) {
    const iedata& r = p2.tmp[j];
    if ((r.type == relcode::include || r.type == relcode::exclude) && r.ref == owner && ctx.sink) {
      ctx.line = line;
      report(ctx, "relation '%c' of %s to itself, inherited through 'u' from %s", r.type, entryname(b, owner).c_str(),
             entryname(b, target).c_str());
    }
    if (r.type == relcode::include || r.type == relcode::exclude) {
      if (n < maxie) {
        p2.ieline[n] = line;
        b.ie[n++] = r;
      } else {
        ++lost;
      }
    } else if (r.type == relcode::inherit) {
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
      if (r.type == relcode::inherit) {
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
          b.ie[j].type = relcode::voided;
          break;
        }
      }
    }
  }
}

}  // namespace

void pass2(PriceSession& ps, TextFile& fp, ReadCtx& ctx) {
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
}
