// Reader of the universal option file: the texts common to every model of a session.
#include "catalogue/univfile.h"

#include <cstring>

#include "catalogue/lines.h"

using namespace vqread;

// Without a "." the whole name is kept. "UNIV.DAT" with "95A1" gives "UNIV95A".
std::string univfilename(const std::string& optionfile, const std::string& autoyear) {
  std::string name = optionfile.substr(0, optionfile.find('.'));
  return name + autoyear.substr(0, 3);
}

int readuniv(PriceSession& ps, TextFile& f, ReadCtx& ctx) {
  // Cleared first, so no number from an earlier file still finds a text.
  std::memset(ps.univdata, 0, sizeof ps.univdata);
  std::memset(ps.univpt, 0, sizeof ps.univpt);
  ps.univused = 0;

  LineReader rd(f, ctx);
  rd.start(0);
  char buf[100];
  while (rd.next(buf, 80, nullptr)) {
    if (buf[0] != '#') continue;
    chopend(buf);
    long long n = readnum(buf + 1);
    // This range also keeps n a valid index into univpt below.
    if (n < 1 || n > maxuniv) {
      report(ctx, "universal text number %lld is outside 1 to %d: line ignored", n, maxuniv);
      continue;
    }
    const char* semi = std::strchr(buf, ';');
    if (!semi) {
      report(ctx, "universal text %lld has no ';' before its text: line ignored%s", n, tabhint(buf));
      continue;
    }
    std::string text = cutto(ctx, semi + 1, std::strlen(semi + 1), 44, "universal text");
    // The file keeps 44 characters, the option screen's description column shows 40.
    if (ctx.sink && text.size() > 40 && std::strlen(semi + 1) <= 44)
      report(ctx, "universal text %lld is %zu characters: the option screen shows its first 40, \"%s\" (shorten it to 40)", n,
             text.size(), text.substr(0, 40).c_str());
    // Texts are packed; one that does not fit is dropped rather than overrun the store.
    if (ps.univused + static_cast<int>(text.size()) + 1 > univsize) {
      // The end mark counts too: with 3990 characters used, 9 more fit exactly and 10 do not. A
      // dropped redefinition leaves the earlier text in force, because univpt has not been touched
      // yet.
      report(ctx, "universal texts exceed %d characters: text %lld dropped", univsize, n);
      continue;
    }
    // The replaced text stays in univdata and goes on using room; only its reference moves.
    if (ps.univpt[n]) reportmsg(ctx, buf, "is a duplicate.  Hit any key to continue",
                                "universal text %lld is defined again: the later text wins", n);
    std::memcpy(ps.univdata + ps.univused, text.data(), text.size());
    ps.univdata[ps.univused + text.size()] = '\0';
    // Stored plus one so that a text at offset 0 differs from "not loaded".
    ps.univpt[n] = ps.univused + 1;
    ps.univused += static_cast<int>(text.size()) + 1;
  }
  return 0;
}

// file and line are set before the open so that a failure is reported under this name. On failure
// ps is left as it was, including texts and flag from an earlier load.
int loaduniv(PriceSession& ps, const std::string& name, ReadCtx& ctx) {
  ctx.file = name;
  ctx.line = 0;
  TextFile f;
  if (!f.open(name)) {
    report(ctx, "cannot open the universal option file: pricing does not start without it (an empty file will do when no #n is used)");
    return -1;
  }
  readuniv(ps, f, ctx);
  ps.univdataflg = true;
  return 0;
}
