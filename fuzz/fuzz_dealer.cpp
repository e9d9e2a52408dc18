// The dealer listing over any dealer file: the frame's sides stay whole on every screen shown,
// and the screen comes back as it was. The first byte picks the make and the typed state code.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "screens/dealer.h"
#include "platform/headless.h"
#include "require.h"

namespace {

struct FrameCheck : ScriptTerminal {
  void show(const Screen& s) override {
    require(s.cell(0, 0).ch == 0xC9 && s.cell(0, 79).ch == 0xBB, "frame corners");
    require(s.cell(24, 0).ch == 0xC8 || s.cell(24, 0).ch == ' ', "bottom-left corner");
    for (int r = 1; r <= 22; ++r) require(s.cell(r, 0).ch == 0xBA && s.cell(r, 79).ch == 0xBA, "frame sides");
    ScriptTerminal::show(s);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The listing reads a named file; one scratch file per process, removed at exit.
  static const struct Scratch {
    std::string path = "/tmp/vq-fuzz-dealer-" + std::to_string(::getpid()) + ".dat";
    ~Scratch() { std::remove(path.c_str()); }
  } scratch;
  const std::string& path = scratch.path;
  static const char* const makes[] = {"Marwick", "Brann", "", "B"};
  static const char* const codes[] = {"TX", "XX", "", "tx"};
  if (size < 1) return 0;
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) return 0;
  std::fwrite(data + 1, 1, size - 1, fp);
  std::fclose(fp);

  FrameCheck term;
  Console con(term);
  Config cfg;
  cfg.dlrfile = path;
  for (unsigned char c : std::string(codes[(data[0] >> 2) & 3])) term.keys.push_back(c);
  term.keys.push_back(13);
  for (int k = 0; k < 20000; ++k) term.keys.push_back(' ');
  const Screen before = con.screen();
  try {
    listdlr(con, cfg, makes[data[0] & 3]);
  } catch (const KeysExhausted&) {
    return 0;
  }
  for (int r = 0; r < Screen::rows; ++r) require(con.screen().rowtext(r) == before.rowtext(r), "screen given back");
  return 0;
}
