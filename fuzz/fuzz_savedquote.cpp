// Saved quote files, hostile or not: reading never crashes, and whatever reads as a quote writes
// a file that reads back as the same quote and writes the same bytes again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/savedquote.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SavedQuote q;
  if (!parsequote(text, q).empty()) return 0;
  const std::string written = formatquote(q);
  SavedQuote back;
  require(parsequote(written, back).empty(), "a written quote reads");
  require(formatquote(back) == written, "round trip");
  require(!back.makefile.empty() && !back.make.empty() && !back.model.empty() && !back.style.empty(),
          "required lines have values");
  // A deal read from any file works out without overflow (the sanitizers watch).
  if (back.deal) require(dealfigurelines(*back.deal, figuredeal(*back.deal)).size() > 10, "a deal's figures");
  return 0;
}
