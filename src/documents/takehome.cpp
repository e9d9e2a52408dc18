// The customer's copy of a saved quote, and its PDF beside the quote's file.
#include "documents/takehome.h"

#include <ctime>
#include <optional>

#include "catalogue/idtext.h"
#include "catalogue/textref.h"
#include "platform/privatefile.h"
#include "store/quotesfolder.h"

namespace {

// Joins the engine's record to what is saved, printed or handed to the customer. Record totals are
// whole dollars and deals work in cents, so totals pass through the conversion here on their way
// into a deal. savedform turns the played record into a saved quote, takehomecopy turns a saved
// quote and its record into the customer's copy, and writecopypdf puts that copy on disk. The deal
// sheet takes its vehicle lines from sheetvehicle and its head from the caller, who can get one
// from sheethead.
Cents dollars(int32_t v) { return Cents{v} * 100; }

}  // namespace

void rebasedeal(DealInputs& in, const Grandtotal& t) { rebasedeal(in, dollars(t.list), dollars(t.cost)); }

DealInputs startdeal(const DealSetup& setup, const Grandtotal& t) {
  return startdeal(setup, dollars(t.list), dollars(t.cost));
}

SavedQuote savedform(const PriceSession& ps, const bigbuf& b, int stxr, const std::map<int, int32_t>& styleprices,
                     const std::vector<Action>& choices, const std::optional<DealInputs>& deal) {
  SavedQuote sq;
  sq.style = entryname(b, stxr);
  if (isstyle(b, stxr)) sq.stylename = datapt(ps, b.options[stxr].descriptxr);
  // Only the price typed for this style is kept; those typed for other styles are left out.
  if (auto it = styleprices.find(stxr); it != styleprices.end()) {
    Action typed;
    typed.kind = 'p';
    typed.entry = stxr;
    typed.price = it->second;
    sq.choices.push_back(actionword(b, typed));
  }
  for (const Action& a : choices) sq.choices.push_back(actionword(b, a));
  const Grandtotal t = grandtotal(b);
  sq.cost = t.cost;
  sq.list = t.list;
  sq.deal = deal;
  // Rebases the copy held in sq, so the caller's deal stays as it was.
  if (sq.deal) rebasedeal(*sq.deal, t);
  return sq;
}

CustomerCopy takehomecopy(const PriceSession& ps, const bigbuf& b, const Config& cfg, const SavedQuote& sq) {
  std::optional<CopyDeal> deal;
  if (sq.deal) {
    // Worked on a copy because sq is const, and rebased before figuredeal so that the figures rest
    // on b's totals.
    DealInputs in = *sq.deal;
    rebasedeal(in, grandtotal(b));
    deal = copydeal(in, figuredeal(in));
  }
  return customercopy(ps, b, cfg, copyfacts(sq, cfg), deal ? &*deal : nullptr);
}

std::vector<std::string> sheetvehicle(const PriceSession& ps, const bigbuf& b, int stxr) {
  std::vector<std::string> v;
  v.push_back(ps.stringpt + 1);
  if (isstyle(b, stxr)) {
    const option& o = b.options[stxr];
    std::string code = o.id[0] == '?' ? "" : codeof(o);
    // For a code of blanks only, find_last_not_of gives npos, and adding 1 wraps to 0, so the
    // whole code is erased and no gap is put before the name.
    code.erase(code.find_last_not_of(' ') + 1);
    const char* d = datapt(ps, o.descriptxr);
    v.push_back((code.empty() ? "" : code + "  ") + (d ? d : ""));
  }
  return v;
}

SheetHead sheethead(const Config& cfg, const CopyFacts& f) {
  return {.dealer = cfg.dealername,
          .quote = quotename(f.number, f.version),
          .date = f.date.substr(0, 10),
          .customer = f.reference,
          .salesperson = f.salesperson};
}

SheetHead sheethead(const Config& cfg, const CopyFacts& f, bool saved, bool changed) {
  SheetHead h = sheethead(cfg, f);
  // Tested first, so an unsaved quote is never also called changed.
  if (!saved) {
    // Not saved: the day it is printed, and no number to file it under yet.
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &tm);
    h.date = day;
    h.quote = "Quote not saved";
  } else if (changed) {
    h.quote += ", changed since saved";
  }
  return h;
}

// The deal is figured as given, with no rebase here, so in must already stand over the totals of
// b.
std::string quotedealsheet(const PriceSession& ps, const bigbuf& b, int stxr, const SheetHead& head,
                           const DealInputs& in) {
  return dealsheet(sheetvehicle(ps, b, stxr), in, figuredeal(in), head);
}

std::string writecopypdf(const CustomerCopy& c, const CopyRenderer& render, bool a4, const std::string& savedfile,
                         std::string& written) {
  std::string pdf;
  // Rendering comes before any file is touched, so a failure here leaves an earlier PDF in place.
  if (std::string bad = render(c, a4, pdf); !bad.empty()) return bad;
  const std::string path = copypdfpath(savedfile);
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  return replacefile(dir, filepart(path), pdf, written);
}
