// The two configuration files: line kinds, the text buffer and its slots. Never writes a file.
#include "catalogue/config.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <string_view>

#include "catalogue/codes.h"
#include "catalogue/diag.h"
#include "catalogue/lines.h"
#include "platform/celltext.h"
#include "platform/console.h"
#include "platform/textfile.h"

namespace {

// Every store writes this many bytes: the text, cut to it, then zeros.
constexpr int storelen = Config::textlen;
// A DOS allocation never exceeded 64K; larger sizes are taken as this.
constexpr long maxbuf = 65535;

std::string cut(std::string_view s, size_t n) { return std::string(s.substr(0, std::min(s.size(), n))); }

std::string_view noeol(std::string_view s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Texts that come before the buffer, or no longer fit in it, are dropped.
void storetext(Config& cfg, int& slot, std::string_view text) {
  if (cfg.nextmsgxr == 0) return;
  const long size = static_cast<long>(cfg.msgbufpt.size());
  const long off = cfg.nextmsgxr;
  const long keep = std::min<long>(static_cast<long>(text.size()), storelen);
  if (off + keep + 1 > size) return;
  char* p = cfg.msgbufpt.data() + off;
  std::memcpy(p, text.data(), static_cast<size_t>(keep));
  std::memset(p + keep, 0, static_cast<size_t>(std::min<long>(off + storelen, size) - off - keep));
  slot = static_cast<int>(off);
  cfg.nextmsgxr = static_cast<int>(std::min<long>(off + static_cast<long>(text.size()) + 2, size + 2));
}

// The year as "%2d" would print it, digits beyond what the suffix holds cut off.
std::string yearsuffix(std::string_view f) {
  size_t n = 0;
  while (n < f.size() && f[n] >= '0' && f[n] <= '9') ++n;
  std::string_view d = f.substr(0, n);
  while (!d.empty() && d[0] == '0') d.remove_prefix(1);
  std::string y = d.empty() ? "90" : std::string(d);
  if (y.size() == 1) y = " " + y;
  return cut("." + y, 5);
}

}  // namespace

namespace {

bool field(std::string_view line, int n, std::string_view& out) {
  size_t pos = 0;
  for (int i = 0; i < n; ++i) {
    size_t p = line.find(';', pos);
    if (p == std::string_view::npos) return false;
    pos = p + 1;
  }
  size_t end = line.find(';', pos);
  out = end == std::string_view::npos ? noeol(line.substr(pos)) : line.substr(pos, end - pos);
  return true;
}

long leadnum(std::string_view s, long big) {
  if (s.empty() || s[0] < '0' || s[0] > '9') return -1;
  long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
    if (v > big) return big;
  }
  return v;
}

int slotnum(std::string_view line, int maxslot) {
  long n = leadnum(line.substr(1), maxslot + 1L);
  if (n < 0) return 0;
  return n > maxslot ? -1 : static_cast<int>(n);
}

}  // namespace

std::string Config::text(int offset) const {
  if (offset <= 1 || offset >= static_cast<int>(msgbufpt.size())) return "";
  const char* p = msgbufpt.data() + offset;
  size_t n = 0;
  while (offset + n < msgbufpt.size() && p[n]) ++n;
  return std::string(p, n);
}

namespace {

// A character for a report: quoted when printable, else its byte value.
std::string shownchar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u > ' ' && u < 0x7F) return std::string("'") + c + "'";
  char b[16];
  std::snprintf(b, sizeof b, "byte 0x%02X", u);
  return b;
}

// A number with more than digits in its field: the digits before the first other character
// are read (none: 0), the rest is not; "" when the field is all digits.
std::string partnumber(const char* what, std::string_view f, long v) {
  while (!f.empty() && (f.back() == ' ' || f.back() == '\r' || f.back() == '\n')) f.remove_suffix(1);
  if (f.empty() || f.find_first_not_of("0123456789") == std::string_view::npos) return "";
  return std::string(what) + " \"" + std::string(f) + "\" is read as " + std::to_string(std::max(v, 0L));
}

std::string asopened(const std::string& name) {
  std::string n = dosname(name);
  return n.empty() ? name : n;
}

// Where a reader that reports is, and what it says of the line in hand.
struct Teller {
  ReadCtx& ctx;
  bool first = true;   // reading the first configuration file
  bool quiet = false;  // a line already told as scrambled by a byte-order mark
  int fcline = 0;      // the first file's FC line; 0: none
  void add(const std::string& what) {
    if (!quiet) ctx.problem(what);
  }
};

// The fields after "X;" of a deal line, each without its closing ';'.
std::vector<std::string_view> dealfields(std::string_view line) {
  std::vector<std::string_view> out;
  size_t pos = line.find(';');
  while (pos != std::string_view::npos) {
    const size_t end = line.find(';', pos + 1);
    std::string_view f = end == std::string_view::npos ? noeol(line.substr(pos + 1)) : line.substr(pos + 1, end - pos - 1);
    while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
    while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
    if (end == std::string_view::npos && f.empty()) break;
    out.push_back(f);
    pos = end;
  }
  return out;
}

// "X;setting;value...;": one default of the deal screen. A value that does not read leaves the
// setting as it was; it is never taken as 0.
void applydeal(DealSetup& d, std::string_view line, const std::function<void(const std::string&)>& add) {
  const std::vector<std::string_view> f = dealfields(line);
  if (f.empty()) return add("deal line without a setting (X;setting;value;): ignored");
  const std::string name(f[0]);
  const auto need = [&](size_t n, const char* form) {
    if (f.size() > n && !f[n].empty()) return true;
    add("deal line " + name + " needs " + form + ": ignored");
    return false;
  };
  const auto number = [&](std::string_view v, int decimals, int64_t max, const char* what) -> std::optional<int64_t> {
    std::string why;
    auto n = parsefixed(v, decimals, max, why);
    if (!n) add(std::string(what) + " \"" + std::string(v) + "\" is no number of at most " + std::to_string(decimals) +
                " decimals up to " + fmtfixed(max, decimals) + ": ignored");
    return n;
  };
  const auto money = [&](std::string_view v, const char* what) -> std::optional<Cents> {
    std::string why;
    auto n = parsemoney(v, why);
    if (!n) add(std::string(what) + " \"" + std::string(v) + "\" is no amount (dollars and cents, e.g. 150.00): ignored");
    return n;
  };
  const auto choice = [&](std::string_view v, const char* yes, const char* no, bool& out) {
    if (v == yes || v == no) {
      out = v == yes;
      return true;
    }
    add(name + " \"" + std::string(v) + "\" is neither " + yes + " nor " + no + ": ignored");
    return false;
  };
  bool ok = false;
  if (name == "tax") {
    if (need(1, "a rate (X;tax;6.25;)"))
      if (auto v = number(f[1], 3, maxtaxrate, "tax rate")) d.taxrate = static_cast<int>(*v), ok = true;
  } else if (name == "tradecredit" || name == "rebatecredit") {
    if (need(1, "yes or no")) ok = choice(f[1], "yes", "no", name == "tradecredit" ? d.tradecredit : d.rebatecredit);
  } else if (name == "fee") {
    if (!need(1, "a name (X;fee;name;amount;taxed;capitalised;)")) return;
    const std::string fee = cut(f[1], dealnamelen);
    if (f[1].size() > dealnamelen)
      add("fee name \"" + std::string(f[1]) + "\" is longer than " + std::to_string(dealnamelen) + " characters: cut to \"" + fee + "\"");
    if (f.size() > 5)
      add("fee '" + fee + "': \"" + std::string(f[5]) + "\" and what follows are not read (X;fee;name;amount;taxed;capitalised;)");
    if (f.size() < 3 || f[2].empty()) return add("fee '" + fee + "' has no amount (X;fee;name;amount;taxed;capitalised;): ignored");
    if (d.fees.size() >= maxdealfees) return add("more than " + std::to_string(maxdealfees) + " fees: line ignored");
    DealFee df{fee, 0, false, false};
    auto amount = money(f[2], "fee amount");
    if (!amount) return;
    df.amount = *amount;
    if (f.size() > 3 && !choice(f[3], "taxed", "untaxed", df.taxed)) return;
    if (f.size() > 4 && !choice(f[4], "capitalised", "signing", df.capitalised)) return;
    d.fees.push_back(df);
    ok = true;
  } else if (name == "rebate") {
    if (!need(1, "a name (X;rebate;name;)")) return;
    if (d.rebates.size() >= maxrebates) return add("more than " + std::to_string(maxrebates) + " rebates: line ignored");
    if (f[1].size() > dealnamelen)
      add("rebate name \"" + std::string(f[1]) + "\" is longer than " + std::to_string(dealnamelen) + " characters: cut to \"" +
          cut(f[1], dealnamelen) + "\"");
    d.rebates.push_back(cut(f[1], dealnamelen));
    ok = true;
  } else if (name == "apr" || name == "leaseapr") {
    if (need(1, "a rate (X;apr;5.90;)"))
      if (auto v = number(f[1], 2, maxapr, "APR")) {
        if (name == "apr")
          d.apr = static_cast<int>(*v);
        else
          d.leaseapr = static_cast<int>(*v);
        ok = true;
      }
  } else if (name == "terms" || name == "downs") {
    if (!need(1, name == "terms" ? "months (X;terms;36;48;60;)" : "three amounts (X;downs;2000;3000;5000;)")) return;
    std::vector<int> terms;
    std::vector<Cents> downs;
    for (size_t i = 1; i < f.size(); ++i) {
      if (name == "terms") {
        auto v = number(f[i], 0, maxterm, "term");
        if (!v) return;
        if (*v == 0) return add("term 0 months: line ignored");
        terms.push_back(static_cast<int>(*v));
      } else {
        auto v = money(f[i], "down payment");
        if (!v) return;
        downs.push_back(*v);
      }
    }
    if (name == "terms") {
      if (terms.size() > maxdealterms) return add("more than " + std::to_string(maxdealterms) + " terms: line ignored");
      d.terms = terms;
    } else {
      if (downs.size() != 3) return add("downs needs three amounts: line ignored");
      std::copy(downs.begin(), downs.end(), d.downs.begin());
    }
    ok = true;
  } else if (name == "leaseterm") {
    if (need(1, "months (X;leaseterm;36;)"))
      if (auto v = number(f[1], 0, maxterm, "lease term")) {
        if (*v == 0) return add("lease term 0 months: ignored");
        d.leaseterm = static_cast<int>(*v);
        ok = true;
      }
  } else if (name == "residual") {
    if (!need(2, "a term and a percentage (X;residual;36;58;)")) return;
    auto term = number(f[1], 0, maxterm, "residual term");
    if (!term) return;
    if (*term == 0) add("residual term 0 months: no lease has it, so the percentage is never used (X;residual;36;58;)");
    std::string why;
    auto pct = parsefixed(f[2], 2, 9999999, why);
    if (!pct) return add("residual \"" + std::string(f[2]) + "\" is no percentage: ignored");
    if (*pct > 10000) return add("residual " + std::string(f[2]) + " % is above 100 %: ignored");
    auto same = std::find_if(d.residuals.begin(), d.residuals.end(), [&](const LeaseResidual& r) { return r.term == *term; });
    if (same != d.residuals.end())
      same->percent = static_cast<int>(*pct);
    else if (d.residuals.size() >= maxresiduals)
      return add("more than " + std::to_string(maxresiduals) + " residuals: line ignored");
    else
      d.residuals.push_back({static_cast<int>(*term), static_cast<int>(*pct)});
    ok = true;
  } else if (name == "moneyfactor") {
    if (need(1, "a factor (X;moneyfactor;0.00250;)"))
      if (auto v = number(f[1], 6, maxmf, "money factor")) d.moneyfactor = static_cast<int>(*v), d.leaseapr.reset(), ok = true;
  } else if (name == "acqfee") {
    if (!need(1, "an amount (X;acqfee;695.00;capitalised;)")) return;
    auto v = money(f[1], "acquisition fee");
    if (!v) return;
    bool cap = d.acqcapitalised;
    if (f.size() > 2 && !choice(f[2], "capitalised", "signing", cap)) return;
    d.acqfee = *v;
    d.acqcapitalised = cap;
    ok = true;
  } else if (name == "deposit") {
    if (need(1, "an amount (X;deposit;0;)"))
      if (auto v = money(f[1], "security deposit")) d.deposit = *v, ok = true;
  } else if (name == "leasetax") {
    bool upfront = false;
    if (need(1, "payment or upfront") && choice(f[1], "upfront", "payment", upfront)) {
      d.leasetax = upfront ? LeaseTax::upfront : LeaseTax::payment;
      ok = true;
    }
  } else {
    add("deal line of unknown setting \"" + name +
        "\" (tax, tradecredit, rebatecredit, fee, rebate, apr, terms, downs, leaseterm, residual, moneyfactor, "
        "leaseapr, acqfee, deposit, leasetax): ignored");
  }
  if (ok) d.configured = true;
}

// Applies one line; tells what it drops or cuts when t is given.
void applyline(Config& cfg, const char* text, Teller* t) {
  if (!text) return;
  const std::string_view line(text);
  if (line.empty()) return;
  std::string_view f1, f2, f3;
  const bool has1 = field(line, 1, f1);
  const char k = line[0];
  auto add = [&](const std::string& what) {
    if (t) t->add(what);
  };
  auto keep = [&](const char* what, std::string_view s, size_t max) {
    if (t) vqread::cutlen(t->ctx, s.data(), s.size(), max, what);
    return cut(s, max);
  };
  auto noval = [&](const char* of) { add("'" + std::string(1, k) + "' line without ';' before its " + of + ": ignored"); };
  switch (k) {
    case '9':
      if (!has1) return noval("value");
      cfg.p900 = 1;
      cfg.p900save = keep("file name", f1, Config::savefilelen);
      return;
    case 'L':
      if (!has1) return noval("value");
      cfg.stylefilepfx = keep("price file prefix", f1, Config::prefixlen);
      return;
    case 'Y':
      if (!has1) return noval("value");
      cfg.autoyear = yearsuffix(f1);
      if (t) cfg.yearfile = t->ctx.file, cfg.yearline = t->ctx.line;
      if (leadnum(f1, 99999) <= 0)
        add("year \"" + std::string(f1) + "\" is not a year number: the year is 90");
      else if (std::string w = partnumber("year", f1, leadnum(f1, 99999)); !w.empty())
        add(w);
      return;
    case 'M':
      if (!field(line, 2, f2) || cfg.makefilecnt() >= Config::maxmakes) {
        add(cfg.makefilecnt() >= Config::maxmakes ? "more than 5 make files: line ignored"
                                                  : "make-file line needs M;title;file;: ignored");
        return;
      }
      cfg.makelst.push_back({keep("make-file title", f1, Config::maketitlelen),
                             keep("make file name", f2, Config::makefilelen)});
      if (cfg.makelst.back().filename.empty()) add("make-file line with an empty file name");
      return;
    case 'D': {
      if (!field(line, 2, f2) || cfg.menucnt() >= Config::maxmenu ||
          (!f2.empty() && f2[0] == menukind::file && !field(line, 3, f3))) {
        add(cfg.menucnt() >= Config::maxmenu ? "more than 8 menu entries: line ignored"
                                             : "menu line needs D;text;kind; (and file; for kind f): ignored");
        return;
      }
      MainMenu m{f2.empty() ? '\0' : f2[0], keep("menu text", f1, Config::menutextlen), ""};
      if (m.proc == menukind::file) {
        m.filename = keep("menu file name", f3, Config::menufilelen);
        if (t) {
          TextFile shown;
          if (!shown.open(m.filename)) add("menu entry '" + m.msg + "': cannot open its file " + asopened(m.filename));
        }
      } else if (!m.proc || !std::strchr(menukind::others, m.proc)) {
        add("menu entry '" + m.msg + "': kind " + shownchar(m.proc) +
            " is not one of f, p, d, l, q: choosing it shows a configuration error");
      }
      cfg.menu.push_back(m);
      return;
    }
    case 'm':
    case 'f':
    case 'h': {
      if (!has1) return noval("text");
      if (k == 'm' && line.size() > 1 && line[1] == 's') {
        long size = leadnum(f1, maxbuf);
        // A second buffer would orphan the texts.
        if (cfg.nextmsgxr != 0) return add("second buffer line (ms): ignored");
        if (size < 0) return add("buffer line (ms) without a size: ignored");
        cfg.msgbufpt.assign(static_cast<size_t>(size), '\0');
        cfg.nextmsgxr = 2;
        if (std::string w = partnumber("buffer size", f1, size); !w.empty()) add(w);
        return;
      }
      if (t) {
        const std::string_view num = line.substr(1, line.find(';') - 1);
        if (std::string w = partnumber("text number", num, leadnum(num, 999999999)); !w.empty()) add(w);
      }
      const int n = slotnum(line, k == 'm' ? 9 : 25);
      if (n < 0)
        return add("text number " + std::to_string(leadnum(line.substr(1), 999999999)) + " has no slot: line ignored");
      if (cfg.nextmsgxr == 0) return add("text before the buffer line (ms): ignored");
      const int before = cfg.nextmsgxr;
      storetext(cfg, k == 'm' ? cfg.msgxr[n] : k == 'f' ? cfg.footxr[n]
                                                        : cfg.hdrxr[n],
                f1);
      if (cfg.nextmsgxr == before) return add("text buffer too small for this text: line ignored");
      if (t) vqread::cutlen(t->ctx, f1.data(), f1.size(), Config::textlen, "text");
      if (t && k == 'f') {
        // "@e" ends the footers on purpose; any other "@" takes the character after it.
        const std::string_view kept = f1.substr(0, std::min(f1.size(), Config::textlen));
        for (size_t at = kept.find('@'); at != std::string_view::npos; at = kept.find('@', at + 2)) {
          if (at + 1 < kept.size() && kept[at + 1] == 'e') break;
          add("footer text \"" + std::string(kept) + "\": '@' is a print code, so \"" +
              std::string(kept.substr(at, 2)) + "\" does not print as written (only \"@e\", which ends the footers, is meant; write the footer without '@')");
          break;
        }
      }
      return;
    }
    case 'F':
      if (!has1 || line.size() < 2) return noval("file name");
      switch (line[1]) {
        case 'H':
        case 'O': cfg.helpfile = keep("file name", f1, Config::helpfilelen); break;
        case 'L': cfg.logofile = keep("file name", f1, Config::logofilelen); break;
        case 'C':
          cfg.confiletxt = keep("file name", f1, Config::conffilelen);
          if (!t) break;
          if (!t->first)
            add("FC line in the second configuration file: it changes nothing that is read");
          else if (asopened(cfg.confiletxt) == asopened(t->ctx.file))
            add("FC line names the file it stands in: the file is read a second time as the second configuration file");
          else
            t->fcline = t->ctx.line;
          break;
        case 'Q': {
          std::string dir = keep("saved-quote folder", f1, Config::quotesdirlen);
          while (!dir.empty() && dir.back() == ' ') dir.pop_back();
          if (!dir.empty()) cfg.quotesdir = dir;
          break;
        }
        default:
          add("'F' line of unknown kind " + shownchar(line[1]) + " (only FH, FO, FL, FC, FQ): ignored");
          break;
      }
      return;
    case 'P': {
      if (line.size() < 4 || line[3] == '\n' || line[3] == '\r' || line[3] == ';')
        add("printer line needs the device from its fourth character (P?;device;): ignored");
      if (line.size() < 4) return;
      std::string_view dev = line.substr(3);
      size_t end = dev.find(';');
      // A command needs room for its options; a file or device name keeps its old limit.
      const bool command = !dev.empty() && dev[0] == '|';
      dev = end == std::string_view::npos ? noeol(dev) : dev.substr(0, end);
      if (dev.empty()) {
        cfg.printfile.clear();
        return;
      }
      cfg.printfile = keep(command ? "printer command" : "printer device", dev,
                           command ? Config::printcmdlen : Config::printerlen);
      if (line[2] != ';')
        add("printer line: the device is read from the fourth character, so it is \"" + cfg.printfile +
            "\" (write P?;device;)");
      return;
    }
    case 'C': {
      if (!has1 || line.size() < 2) return noval("value");
      auto text = [&](const char* what) {
        std::string v = keep(what, f1, Config::dealerlen);
        while (!v.empty() && v.back() == ' ') v.pop_back();
        // A printer acts on an ESC or a BEL: none reaches the paper.
        if (line[1] != 'X' && plaincells(v) != v) {
          add(std::string(what) + " holds control characters: each printed as a blank");
          v = plaincells(v);
        }
        return v;
      };
      switch (line[1]) {
        case 'N': cfg.dealername = text("dealer name"); break;
        case 'A':
          if (cfg.dealeraddress.size() >= Config::maxaddress) return add("more than 3 dealer address lines (CA): line ignored");
          cfg.dealeraddress.push_back(text("dealer address"));
          break;
        case 'T': cfg.dealerphone = text("dealer phone"); break;
        case 'D':
          if (cfg.dealdisclaimer.size() >= Config::maxdisclaimer)
            return add("more than 3 deal disclaimer lines (CD): line ignored");
          cfg.dealdisclaimer.push_back(text("deal disclaimer"));
          break;
        case 'S': cfg.salesperson = text("salesperson"); break;
        case 'X': cfg.pdfcommand = text("PDF command"); break;
        case 'V': {
          const long days = leadnum(f1, 3650);
          if (days < 0) return add("days the prices hold (CV) \"" + std::string(f1) + "\" is not a number: ignored");
          if (days == 3650 && leadnum(f1, 999999999) > 3650)
            add("days the prices hold (CV) \"" + std::string(noeol(f1)) + "\" is above 3650: read as 3650");
          cfg.validdays = static_cast<int>(days);
          if (std::string w = partnumber("days", f1, days); !w.empty()) add(w);
          break;
        }
        case 'P': {
          std::string v = text("paper");
          for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          if (v == "A4" || v == "LETTER")
            cfg.a4 = v == "A4";
          else
            add("paper (CP) \"" + std::string(f1) + "\" is neither A4 nor Letter: ignored");
          break;
        }
        default:
          add("'C' line of unknown kind " + shownchar(line[1]) + " (only CN, CA, CT, CD, CV, CP, CS, CX): ignored");
          break;
      }
      return;
    }
    case 'X':
      applydeal(cfg.deal, line, add);
      return;
    case '\n':
    case '\r':
      return;
    default:
      add("line of unknown kind " + shownchar(k) + ": ignored");
      return;
  }
}

// Every line of an open configuration file but comments, each piece of at most 89 characters
// as a line of its own.
void readlines(Config& cfg, TextFile& fp, Teller* t) {
  char line[90];
  int lineno = 1;
  bool midline = false;
  while (fp.fgetl(line, sizeof line)) {
    const size_t len = std::strlen(line);
    const bool ended = len > 0 && line[len - 1] == '\n';
    if (t) {
      t->ctx.line = lineno;
      if (midline) t->add("line longer than 89 characters: the rest is read as a line of its own");
    }
    if (line[0] != '*' && line[0] != ' ') applyline(cfg, line, t);
    midline = !ended;
    if (ended) {
      ++lineno;
      if (t) t->quiet = false;
    }
  }
}

// Reads one configuration file, telling what it drops or cuts when ctx has a sink.
void readone(Config& cfg, TextFile& fp, const std::string& name, ReadCtx* ctx, bool first, int* fcline) {
  if (!ctx || !ctx->sink) return readlines(cfg, fp, nullptr);
  ctx->file = name;
  ctx->line = 1;
  Teller t{*ctx, first};
  if (FILE* raw = dosopen(name, "rb")) {
    unsigned char head[3] = {};
    // The mark turns the first line into scrambled bytes: that one cause is all it is told.
    if (std::fread(head, 1, 3, raw) == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
      ctx->problem("the file begins with a UTF-8 byte-order mark: its first line is read as a scrambled line (save the file without one)");
      t.quiet = true;
    }
    std::fclose(raw);
  }
  readlines(cfg, fp, &t);
  if (fcline) *fcline = t.fcline;
}

}  // namespace

void procconf(Config& cfg, const char* text) { applyline(cfg, text, nullptr); }

void readconffile(Config& cfg, TextFile& fp) { readlines(cfg, fp, nullptr); }

bool readconfig(Config& cfg, Console* con, ReadCtx* ctx) {
  cfg.makelst.clear();
  cfg.conffile = cfg.conffile.substr(0, cfg.conffile.find('.')) + cfg.autoyear.substr(0, 3);

  bool found = false;
  TextFile fp;
  int fcline = 0;
  if (fp.open(cfg.conffile)) {
    found = true;
    readone(cfg, fp, cfg.conffile, ctx, true, &fcline);
    fp.close();
  } else if (con) {
    std::string msg = "IO error " + cfg.conffile + " \n";
    con->dispmsg(msg.c_str());
  }
  const bool tell = ctx && ctx->sink && found;
  // A first file that names itself has had its lines told once, at their first reading.
  const bool again = tell && asopened(cfg.confiletxt) == asopened(cfg.conffile);
  if (fp.open(cfg.confiletxt)) {
    readone(cfg, fp, cfg.confiletxt, again ? nullptr : ctx, false, nullptr);
    fp.close();
  } else if (tell && fcline > 0) {
    // Without an FC line a missing second file is normal; one named on purpose is not.
    ctx->file = cfg.conffile;
    ctx->line = fcline;
    ctx->problem("cannot open the second configuration file " + asopened(cfg.confiletxt) + ": it is not read");
  }
  return found;
}
