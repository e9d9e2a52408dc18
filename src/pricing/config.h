// Settings read from the two configuration files.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

class Console;
class TextFile;

struct MainMenu {
  char proc = 0;         // kind: 'f', 'p', 'd', 'l', 'q'
  std::string msg;       // at most 24 characters
  std::string filename;  // kind 'f': at most 23 characters
};

struct MakeEntry {
  std::string title;     // at most 25 characters
  std::string filename;  // at most 29 characters; the year suffix is appended when opened
};

struct Config {
  static constexpr int maxmenu = 8;
  static constexpr int maxmakes = 5;

  std::vector<MainMenu> menu;       // menucnt = menu.size()
  std::vector<MakeEntry> makelst;   // makefilecnt = makelst.size()
  std::string autoyear = ".94 ";
  std::string conffile = "config.YR ";
  std::string confiletxt = "VQ_conf.txt";
  std::string helpfile = "VQ_help.txt";
  std::string p900save = "VQ_save.dat";
  char p900 = 0;
  std::string logofile = "VQ_logo.dat";
  std::string dlrfile = "VQ_dlr.dat";
  std::string optionfile = "option.YR ";
  std::string printfile = "PRN";
  std::string quotesdir = "quotes";  // saved quotes; relative to the folder the program started in
  std::string stylefilepfx;

  // Text buffer: allocated by the "ms" line; offsets 0 and 1 never hold a text.
  std::vector<char> msgbufpt;
  std::array<int, 10> msgxr{};
  std::array<int, 26> footxr{};
  std::array<int, 26> hdrxr{};
  int nextmsgxr = 0;

  int menucnt() const { return static_cast<int>(menu.size()); }
  int makefilecnt() const { return static_cast<int>(makelst.size()); }
  // Text at a slot offset; "" for 0 or an offset outside the buffer.
  std::string text(int offset) const;
};

// How configuration lines are read, for tools that replay them.
namespace conf {
// Field n (from 1): after the n-th ';' up to the next one, or the line end for a last field
// without its ';'. False when the line has fewer than n separators.
bool field(std::string_view line, int n, std::string_view& out);
// The decimal number at the start of s; -1 when it has no digits, `big` when it is larger.
long leadnum(std::string_view s, long big);
// Slot number right after the kind letter: no digits count as 0; -1 when above maxslot.
int slotnum(std::string_view line, int maxslot);
}  // namespace conf

// Apply one configuration line (not a comment).
void procconf(Config& cfg, const char* line);
// Every line of an open configuration file but comments, in pieces of at most 89 characters.
void readconffile(Config& cfg, TextFile& fp);
// Read config.<yy> and the second file, as at start-up. con (may be null) receives the
// message for a missing first file. Returns false when the first file could not be opened.
bool readconfig(Config& cfg, Console* con);
