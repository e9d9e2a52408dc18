// Test rig for the pricing screens: a headless console, configuration and switches, the
// memory kept for the whole run, and a scratch folder holding the catalogue's files.
#pragma once

#include <string>

#include "../scratchdir.h"
#include "catalogue/config.h"
#include "screens/session.h"
#include "platform/headless.h"
#include "platform/keys.h"

struct QuoteRig {
  ScratchDir dir;
  Headless con;
  Config cfg;
  Switches sw;
  QuoteMemory mem;
  Printer prn;

  QuoteRig() {
    con.attrs = chooseattrs(3);
    con.pace();  // keys come as a person types them, so a screen is shown before each one
    prn.capture();
    con.printer = &prn;
    conf("ms;500;");
  }
  // The next session takes the run's files from the changed configuration, as the first
  // session of a run does.
  void conf(const std::string& line) {
    procconf(cfg, (line + "\n").c_str());
    mem.files = {};
  }
  void file(const std::string& name, const std::string& text) const { dir.write(name, text); }
  // A whole session from the main menu's side; the keys running out ends it.
  void session() { EXPECT_THROW(price(con, cfg, sw, mem), KeysExhausted); }
  int sessionends() { return price(con, cfg, sw, mem); }
  const Screen& shown() { return con.script().shown; }
};

// "Model;FILE;price;0" lines under one make line each: {"Make", {"Model", ...}}.
inline std::string makeline(const std::string& make) { return make + ";\n"; }
inline std::string modelline(const std::string& model, const std::string& file, int k, long pos = 0,
                             const char* mark = "") {
  return " " + model + ";" + file + ";" + std::to_string(k) + mark + ";" + std::to_string(pos) + "\n";
}
