// The printed quote of any price block: the block's first style chosen, options added by the
// input, and footer lines from configuration text after the first NUL byte. Every choice must
// give a whole quote: the box, the form feed at its end, no footer line past 80 characters; and
// the customer's copy a whole copy of lines that fit the paper.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "documents/customercopy.h"
#include "catalogue/loadmodel.h"
#include "documents/quotetext.h"
#include "rules/rules.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto ps = std::make_unique<PriceSession>();
  const std::string in(reinterpret_cast<const char*>(data), size);
  const size_t cut = in.find('\0');
  const std::string block = in.substr(0, cut);
  const std::string conf = cut == std::string::npos ? "" : in.substr(cut + 1);

  TextFile f;
  f.openmemory(block);
  ReadCtx ctx;
  loadblock(*ps, f, 0, ' ', ctx);
  bigbuf& b = *ps->base;
  SilentUI ui;
  if (stylecount(b) > 0) {
    choosestyle(b, 0);
    startoptions(b, 0);
    // Bytes of the configuration part pick options too, so both halves shape the quote.
    for (size_t k = 0; k < conf.size() && k < 16; ++k) {
      const int x = stylecount(b) + static_cast<unsigned char>(conf[k]) % maxopt;
      if (isoption(b, x)) optsel(b, ui, OptAct::add, x);
    }
    priceopt(b, ui);
  }

  Config cfg;
  procconf(cfg, "ms;3000;");
  size_t at = 0;
  for (int slot = 0; at < conf.size() && slot < 26; ++slot) {
    size_t nl = conf.find('\n', at);
    if (nl == std::string::npos) nl = conf.size();
    const std::string line = "f" + std::to_string(slot) + ";" + conf.substr(at, std::min<size_t>(nl - at, 80)) + ";";
    if (line.find('\0') == std::string::npos) procconf(cfg, line.c_str());
    at = nl + 1;
  }

  for (int choice = printselected; choice <= printall; ++choice) {
    const std::string q = quotetext(*ps, b, cfg, choice);
    require(q.size() > 400 && q.back() == '\f', "a quote ends with its form feed");
    require(q.compare(0, 3, "\n\n*") == 0, "a quote starts with its box");
  }
  // The customer's copy of the same quote: whole, no line past 78 columns.
  CopyFacts facts;
  facts.date = "2027-01-02";
  const std::string copy = copytext(customercopy(*ps, b, cfg, facts));
  require(!copy.empty() && copy.back() == '\f', "a copy ends with its form feed");
  for (size_t from = 0, nl; (nl = copy.find('\n', from)) != std::string::npos; from = nl + 1)
    require(nl - from <= 78, "a copy's line keeps to 78 columns");
  char line[81];
  for (int slot = 0; slot < 26; ++slot) {
    std::memset(line, 'x', sizeof line);
    hdftline(cfg, cfg.footxr[static_cast<size_t>(slot)], line);
    require(std::memchr(line, 0, sizeof line) != nullptr, "a footer line ends inside its 81 bytes");
  }
  ps->swapbases();
  return 0;
}
