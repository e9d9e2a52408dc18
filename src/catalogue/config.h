// Settings read from the two configuration files.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "deal/deal.h"

class Console;
class TextFile;
struct ReadCtx;

struct MainMenu {
  char proc = 0;         // kind: menukind:: in catalogue/codes.h
  std::string msg;       // what the menu shows, at most 24 characters
  std::string filename;  // kind 'f': the file shown, at most 23 characters
};

struct MakeEntry {
  std::string title;     // what the make-file box shows, at most 25 characters
  std::string filename;  // at most 29 characters; the year suffix is appended when opened
};

struct Config {
  static constexpr int maxmenu = 8;   // main-menu entries
  static constexpr int maxmakes = 5;  // make files ("M" lines); ::maxmakes is makes in one file
  // Longest field each line kind keeps; the rest is cut.
  static constexpr size_t menutextlen = 24, menufilelen = 23;                                       // D
  static constexpr size_t maketitlelen = 25, makefilelen = 29;                                      // M
  static constexpr size_t savefilelen = 23;                                                         // 9
  static constexpr size_t prefixlen = 16;                                                           // L
  static constexpr size_t textlen = 80;                                                             // m, f, h
  static constexpr size_t helpfilelen = 11, logofilelen = 12, conffilelen = 12, quotesdirlen = 79;  // FH FO, FL, FC, FQ
  static constexpr size_t printerlen = 19, printcmdlen = 80;                                        // P: a file or device, a "|command"

  std::vector<MainMenu> menu;              // main-menu entries ("D" lines), in file order
  std::vector<MakeEntry> makelst;          // make files a pricing session offers ("M" lines)
  std::string autoyear = ".94 ";           // model-year suffix of file names ("Y" line)
  std::string yearfile;                    // where the "Y" line stands, for the checker's reports
  int yearline = 0;                        // 0: no "Y" line
  std::string conffile = "config.YR ";     // first configuration file, year put in at start-up
  std::string confiletxt = "VQ_conf.txt";  // second configuration file
  std::string helpfile = "VQ_help.txt";    // option help text (F1 on the option screen)
  std::string p900save = "VQ_save.dat";    // text shown by F10 on the option screen
  char p900 = 0;                           // 1 when a "9" line asks for that F10
  std::string logofile = "VQ_logo.dat";    // start-up logo
  std::string dlrfile = "VQ_dlr.dat";      // dealer list
  std::string optionfile = "option.YR ";   // universal option texts, year put in per session
  std::string printfile = "PRN";           // printer device or file
  std::string quotesdir = "quotes";        // saved quotes ("FQ" line), beside the start folder
  std::string stylefilepfx;                // put before a model's own price file name ("L" line)
  DealSetup deal;                          // the deal screen's defaults ("X" lines)

  // The customer's copy ("C" lines); the desk settings file may override the last three.
  static constexpr size_t dealerlen = 80, maxaddress = 3, maxdisclaimer = 3;
  std::string dealername;                   // "CN": the dealer's name heading the copy
  std::vector<std::string> dealeraddress;   // "CA": address lines, at most three
  std::string dealerphone;                  // "CT"
  int validdays = 30;                       // "CV": days the copy's prices hold
  bool a4 = false;                          // "CP;A4;": the PDF on A4 paper, else Letter
  std::string salesperson;                  // "CS"
  std::string pdfcommand;                   // "CX": a command given each PDF copy's path
  std::vector<std::string> dealdisclaimer;  // "CD": the dealership's words under a deal, at most three

  // Text slots hold offsets in msgbufpt; 0 is a slot not configured (offsets 0 and 1 never
  // hold a text).
  std::vector<char> msgbufpt;    // every configured text; sized by the "ms" line
  std::array<int, 10> msgxr{};   // message texts: 1-5 under the make screen's title, 9 in the summary
  std::array<int, 26> footxr{};  // lines printed under a quote (0-24)
  std::array<int, 26> hdrxr{};   // header texts: stored, shown nowhere
  int nextmsgxr = 0;             // next free offset in msgbufpt

  int menucnt() const { return static_cast<int>(menu.size()); }
  int makefilecnt() const { return static_cast<int>(makelst.size()); }
  // Text at a slot offset; "" for 0 or an offset outside the buffer.
  std::string text(int offset) const;
};

// Apply one configuration line (not a comment).
void procconf(Config& cfg, const char* line);
// Every line of an open configuration file but comments, in pieces of at most 89 characters.
void readconffile(Config& cfg, TextFile& fp);
// Read config.<yy> and the second file, as at start-up. con (may be null) receives the
// message for a missing first file. When ctx has a sink, every line the program drops or cuts,
// and every file a line names that does not open, is reported to it. Returns false when the
// first file could not be opened.
bool readconfig(Config& cfg, Console* con, ReadCtx* ctx = nullptr);
