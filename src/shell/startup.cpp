// Start-up order, switches, logo screen, main menu and its dispatch, shut-down.
#include "shell/startup.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/bigbuf.h"
#include "catalogue/codes.h"
#include "catalogue/desk.h"
#include "catalogue/makelist.h"
#include "catalogue/univfile.h"
#include "platform/keys.h"
#include "platform/listbox.h"
#include "platform/textfile.h"
#include "screens/payment.h"
#include "screens/session.h"
#include "platform/viewer.h"
#include "shell/places.h"

namespace {

// Repaints the whole screen and then the menu from app.opt, so operchoice can call it after any
// activity. With four entries the box spans rows 5 to 10: the title sits on its top border, the
// entries on rows 6 to 9 and the key hint on the bottom border.
void drawmenu(App& app) {
  Screen& s = app.con.screen();
  const Attrs& a = app.con.attrs;
  const int n = app.cfg.menucnt();
  s.disp_move(0, 0);
  s.disp_setattr(a.backatr);
  s.disp_eeop();
  s.disp_box(0, a.backatr, 0, 0, 24, 79);
  s.disp_box(0, a.selectboxatr, 5, 25, n + 6, 55);
  s.disp_setattr(a.selectboxatr);
  s.disp_move(5, 35);
  s.disp_puts("SELECT OPTION");
  s.disp_move(n + 6, 27);
  s.disp_puts("Up/Down=move  ENTER=choice");
  // The cell value holds the attribute above the low eight bits and a blank in them. With no
  // entries the bottom row, n + 5, would lie above the top row 6, hence the test.
  if (n > 0) s.disp_fillbox(a.selectatr << 8 | ' ', 6, 26, n + 5, 54);
  for (int i = 0; i < n; ++i) chgchoice(app.con, false, 6 + i, 27, app.cfg.menu[i].msg);
  // Draws the current entry a second time, now highlighted. The test keeps an empty menu, where
  // app.opt is 0, from indexing cfg.menu.
  if (app.opt < n) chgchoice(app.con, true, 6 + app.opt, 27, app.cfg.menu[app.opt].msg);
}

void showfile(App& app, const std::string& name) {
  TextFile fp;
  if (!fp.open(name)) {
    app.con.dispmsg("IO error or no file.");
    return;
  }
  dispfile(app.con, fp, app.sw.meminfo);
  fp.close();
}

}  // namespace

std::vector<std::string> datafiles(const Config& cfg) {
  // Two of the name helpers take cfg.autoyear, so the list is right only once the configuration
  // and the desk settings have been read; init asks for it after both.
  std::vector<std::string> files = {cfg.conffile, cfg.confiletxt, cfg.helpfile, cfg.p900save,
                                    cfg.logofile, cfg.dlrfile, univfilename(cfg.optionfile, cfg.autoyear)};
  for (const MainMenu& m : cfg.menu)
    if (m.proc == menukind::file) files.push_back(m.filename);
  for (const MakeEntry& m : cfg.makelst) files.push_back(makefilename(m.filename, cfg.autoyear));
  return files;
}

void parseswitches(Switches& sw, int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    // A folder named "demo" after --dir is no d switch.
    if (!argv[i] || dirvalue(argc, argv, i)) continue;
    // Words such as --demo or --dir=DIR start with a dash and an empty argument with the
    // terminating zero, so all of them fall to default and change nothing.
    switch (argv[i][0]) {
      case 'd':
      case 'D': sw.debug = 1; break;
      case 'b':
      case 'B': sw.fscreen = 0; break;
      case 'm':
      case 'M': sw.mono = 1; break;
      case 's':
      case 'S': sw.meminfo = 1; break;
      case 'q':
      case 'Q': sw.Quit = 0; break;
      default: break;
    }
  }
}

Request request(int argc, const char* const* argv) {
  Request r = Request::run;
  for (int i = 1; i < argc; ++i) {
    // The word after --dir is its folder, whatever it looks like.
    if (!argv[i] || dirvalue(argc, argv, i)) continue;
    const std::string a = argv[i];
    // Help returns at once while --version is only noted, so help wins in either order: "--version
    // --help" gives help.
    if (a == "--help" || a == "-h") return Request::help;
    if (a == "--version") r = Request::version;
  }
  return r;
}

// The pieces join into one string literal, so the caller has nothing to free. The letters listed
// here must be kept in step with parseswitches.
const char* usage() {
  return "usage: vquote [--dir DIR | --demo] [SWITCH ...]\n"
         "Switches are single letters without a dash; only the first character of each counts.\n"
         "  d, D  diagnostic mode: extra messages while loading prices, dump keys Ctrl-F8/Ctrl-F9\n"
         "  b, B  compatibility display: monochrome attributes, the terminal's own line-drawing set\n"
         "  m, M  monochrome attributes on a colour terminal\n"
         "  s, S  memory report: record size after the logo, free stack in the viewers, table usage\n"
         "  Q, q  the menu's quit entry shows the logo again; only Ctrl-F10 ends the program\n"
         "  --dir DIR   read the catalogue from folder DIR\n"
         "  --demo      read the demo catalogue installed with the program\n"
         "  --help, -h  this text;  --version  the version\n"
         "The data files (config.94, VQ_conf.txt and the files they name) are read from the\n"
         "current folder, or DIR. A printer file with a relative name is written in the current\n"
         "folder, never in DIR. The terminal must be at least 80 x 25.\n";
}

void init(App& app, int videomode) {
  app.con.attrs = chooseattrs(videomode);
  app.con.screen().disp_hidecursor();
  readconfig(app.cfg, &app.con);
  // The desk's own settings come last: they override the shared catalogue's.
  const std::vector<std::string> desk = readdesk(app.cfg, deskfile());
  // At most three lines are shown one by one and the rest as a count: five unread lines give three
  // messages and then "2 more lines".
  for (size_t i = 0; i < desk.size() && i < 3; ++i) app.con.dispmsg(desk[i]);
  if (desk.size() > 3) app.con.dispmsg(std::to_string(desk.size() - 3) + " more lines of the desk settings not read");
  app.con.printer = &app.prn;
  app.cfg.quotesdir = outputpath(app.startdir, app.cfg.quotesdir);  // never into the catalogue
  const std::string printer = outputpath(app.startdir, app.cfg.printfile);
  std::string why;
  // why stays empty only if the printer opens and its name clashes with neither a data file nor
  // the quotes folder. Otherwise the reason is shown and start-up goes on; after a clash the
  // printer is closed again.
  if (!app.prn.open(printer, app.startdir)) {
    why = app.prn.why();
  } else if (why = printerclash(printer, datafiles(app.cfg), app.cfg.quotesdir); !why.empty()) {
    app.prn.close();
  }
  if (!why.empty()) app.con.dispmsg("Printer open error.  " + why);
}

void logo(App& app) {
  Console& con = app.con;
  Screen& s = con.screen();
  const unsigned atr = con.attrs.logoatr;
  s.disp_move(0, 0);
  s.disp_setattr(atr);
  s.disp_eeop();
  s.disp_box(0, atr, 0, 0, 24, 79);

  TextFile fp;
  if (!fp.open(app.cfg.logofile)) {
    con.dispmsg("Error with LOGO file.");
    return;
  }
  s.disp_box(0, atr, 0, 0, 24, 79);
  char line[79];
  // At most 19 lines are read, on rows 1 to 19, so a longer file cannot run into the version on
  // row 21.
  for (int n = 1; n <= 19 && fp.fgetl(line, sizeof line); ++n) {
    s.disp_move(n, 2);
    s.disp_puts(line);
  }
  s.disp_move(21, 36);
  s.disp_puts(verno);
  s.disp_move(23, 5);
  s.disp_puts(copyright);
  fp.close();
  // Keys typed while the logo was loading are dropped so that they don't dismiss it; the second
  // flush keeps leftovers of the answering key from reaching the menu.
  con.flushinput();
  s.disp_move(24, 30);
  s.disp_puts("Hit any key to continue.");
  con.getkey();
  con.flushinput();
}

void startup(App& app, int videomode) {
  init(app, videomode);
  logo(app);
  if (app.sw.meminfo) {
    char msg[48];
    std::snprintf(msg, sizeof msg, "Buff size or data = %d", static_cast<int>(sizeof(bigbuf)));
    app.con.dispmsg(msg);
  }
}

int operchoice(App& app) {
  const int n = app.cfg.menucnt();
  // Brings a remembered position back into range: 5 in a menu of four becomes 3, and an empty menu
  // gives 0.
  if (app.opt >= n) app.opt = n > 0 ? n - 1 : 0;
  drawmenu(app);
  ListBox lb;
  lb.count = n;
  lb.rows = std::max(1, n);
  lb.firstrow = 6;
  lb.sel = app.opt;
  // Uses the same column, 27, as drawmenu, so a line redrawn while moving covers the one drawn
  // first.
  lb.drawline = [&app](int i, int row, bool hl) { chgchoice(app.con, hl, row, 27, app.cfg.menu[i].msg); };
  bool quit = false;
  runlist(app.con, lb, [&](int key) {
    if (key == Key::CtrlF10) {
      // Ctrl-F10 ends the list by the same action as a choice, so this flag is what tells it from
      // Enter afterwards.
      quit = true;
      return ListAct::choose;
    }
    // Only Enter leaves the menu.
    return key == Key::Esc || key == Key::Backspace ? ListAct::stay : ListAct::none;
  });
  // Kept in app, so the menu comes back with the same entry highlighted after an activity.
  app.opt = lb.sel;
  return quit ? menuquit : app.opt;
}

void mainloop(App& app) {
  for (;;) {
    const int func = operchoice(app);
    if (func == menuquit) return;
    // An empty menu still answers Enter with position 0, which has no kind.
    const MainMenu* m = func < app.cfg.menucnt() ? &app.cfg.menu[func] : nullptr;
    switch (m ? m->proc : '\0') {
      case menukind::file:
        showfile(app, m->filename);
        break;
      case menukind::pricing:
        price(app.con, app.cfg, app.sw, app.quote);
        break;
      case menukind::dealers:
        // The flag is raised for this one session and lowered after it; left set, it would carry
        // over into the next plain pricing session.
        app.quote.makes.listdealer = true;
        price(app.con, app.cfg, app.sw, app.quote);
        app.quote.makes.listdealer = false;
        break;
      case menukind::loan:
        getintdata(app.con);
        break;
      case menukind::quit:
        // The q switch sets Quit to 0; the entry then shows the logo and the loop returns to the
        // menu.
        if (app.sw.Quit) return;
        logo(app);
        break;
      default:
        app.con.dispmsg("Configuration error.  Call Brask Software");
        break;
    }
  }
}

void shutdown(App& app) {
  app.prn.close();
  // Swapping with an empty temporary frees the memory at the end of the statement, whereas clear()
  // would keep the capacity.
  std::vector<char>().swap(app.cfg.msgbufpt);
  app.cfg.nextmsgxr = 0;
  Screen& s = app.con.screen();
  s.disp_setattr(7);
  s.disp_move(0, 0);
  s.disp_eeop();
  s.disp_showcursor();
  s.disp_showcursor();
  // The display closes with the visible cursor at the output position.
  s.disp_flush();
  app.con.refresh();
}
