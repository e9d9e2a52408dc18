// Dealer listing over the whole screen: the dealer file's heading, the state prompt, the
// matching dealers in pages of the same layout, every entry whole. Reads the dealer file
// only; draws nothing else.
#include "screens/dealer.h"

#include <cctype>
#include <cstring>
#include <string>

#include "platform/celltext.h"
#include "platform/keys.h"
#include "platform/savedbox.h"
#include "platform/textfile.h"

namespace {

constexpr int lastcol = 78;    // column 79 is the frame's
constexpr int bottom = 24;     // the frame's bottom row
constexpr int headrows = 21;   // more would push the state prompt onto the frame
constexpr int firstlen = 130;  // line limits, line end included
constexpr int headlen = 120;
constexpr int reclen = 128;

// Text at (row, col), never past column 78, so a long or binary record cannot draw over the
// frame or scroll the screen.
void putrow(Screen& s, int row, int col, const char* text) { putfield(s, row, col, text, lastcol + 1 - col); }

// The empty listing screen; also each further page.
void drawframe(Screen& s, unsigned dataatr) {
  const unsigned rev = revatr(dataatr);
  s.disp_box(0, rev, 0, 0, bottom, 79);
  s.disp_fillbox(dataatr << 8 | ' ', 1, 1, 23, lastcol);
  s.disp_setattr(rev);
  s.disp_move(0, 30);
  s.disp_puts("DISPLAY LOCAL DEALERS");
  s.disp_setattr(dataatr);
}

// Rows 1 to `line` - 1 hold the heading; returns the typed state code in capitals, or sets
// `left` when Esc leaves the prompt (and with it the listing).
std::string askstate(Console& con, int line, bool& left) {
  Screen& s = con.screen();
  s.disp_move(line + 1, 20);
  s.disp_puts("Enter state code (2 char.):");
  int shows = 0;
  for (; !s.cursorvisible(); ++shows) s.disp_showcursor();
  s.disp_move(line + 1, 48);
  s.disp_flush();
  std::string code = con.readline(42, &left, LineStart{"", true});
  for (; shows > 0; --shows) s.disp_hidecursor();
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return code;
}

// The key that ends a page: Esc ends the listing.
int waitcontinue(Console& con, unsigned dataatr) {
  Screen& s = con.screen();
  s.disp_setattr(dataatr);
  s.disp_move(bottom, 25);
  s.disp_puts("  Press any key to continue.  ");
  return con.getkey();
}

// The field at `field` ended at its ';'; the next field, or nullptr when there is no ';'.
char* cutfld(char* field) {
  char* end = field ? std::strchr(field, ';') : nullptr;
  if (!end) return nullptr;
  *end++ = '\0';
  if (*end == ' ') ++end;
  return end;
}

struct Dealer {
  char *name, *address, *city, *state, *zip, *phone;
};

enum class Rec { bad,
                 other,
                 own,
                 every };

// What a record line is for this make and typed code. A line lacks a separator (bad) when its
// make or state field has none, or, on a line that would be listed, any later field.
Rec classify(char* buf, const char* make, const std::string& code, Dealer& d) {
  char* state = cutfld(buf);
  char* name = cutfld(state);
  if (!name) return Rec::bad;
  if (std::strncmp(buf, make, 5) != 0) return Rec::other;
  const bool own = std::strncmp(state, code.c_str(), 2) == 0;
  if (!own && std::strncmp(state, "XX", 2) != 0) return Rec::other;
  d.name = name;
  char* p = name;
  for (char** f : {&d.address, &d.city, &d.state, &d.zip, &d.phone}) {
    if (!(p = cutfld(p))) return Rec::bad;
    *f = p;
  }
  return cutfld(p) ? (own ? Rec::own : Rec::every) : Rec::bad;
}

void listing(Console& con, TextFile& fp, const char* make) {
  Screen& s = con.screen();
  const unsigned dataatr = con.attrs.dataatr;

  // Heading: the leading lines that begin with a blank; the line after them is dropped.
  int line = 1;
  char buf[firstlen];
  char* got = fp.fgetl(buf, firstlen);
  while (got && buf[0] == ' ') {
    if (line <= headrows) putrow(s, line++, 2, buf);
    got = fp.fgetl(buf, headlen);
  }

  bool left = false;
  const std::string code = askstate(con, line, left);
  if (left) return;
  s.disp_setattr(dataatr);
  s.disp_fillbox(dataatr << 8 | ' ', 1, 1, 23, lastcol);

  // A file of garbage would ask for a key per line: the bad lines are counted first and told
  // once, with their number.
  const long records = fp.tell();
  long bad = 0;
  Dealer d{};
  while (fp.fgetl(buf, reclen))
    if (classify(buf, make, code, d) == Rec::bad) ++bad;
  fp.seek(records);
  bool told = false;

  line = 1;
  int listed = 0;
  while (fp.fgetl(buf, reclen)) {
    const Rec r = classify(buf, make, code, d);
    if (r == Rec::bad && !told) {
      told = true;
      const std::string count = std::to_string(bad) + (bad == 1 ? " line" : " lines") +
                                " skipped.  Esc ends the listing, any other key goes on.";
      if (con.dispmsg("Invalid Dealer file information.", count.c_str()) == Key::Esc) return;
    }
    if (r == Rec::bad || r == Rec::other) continue;

    s.disp_setattr(dataatr);
    if (r == Rec::own) {
      // Both rows of an entry inside the frame: the prompt on its bottom row hides nothing.
      if (line + 1 >= bottom) {
        if (waitcontinue(con, dataatr) == Key::Esc) return;
        drawframe(s, dataatr);
        line = 1;
      }
      putrow(s, line, 2, (std::string(d.name) + "   " + d.address).c_str());
      putrow(s, line + 1, 2,
             (std::string("     ") + d.city + ", " + d.state + "  " + d.zip + "   " + d.phone).c_str());
      line += 2;
      ++listed;
    } else if (listed == 0) {
      // An entry for every state heads the listing, on one row, only before the state's own.
      putrow(s, 1, 2, (std::string(d.name) + "   " + d.address).c_str());
      line = 2;
      ++listed;
    }
  }

  if (listed == 0)
    con.dispmsg("No Dealers for this make & state.");
  else
    waitcontinue(con, dataatr);
}

}  // namespace

char* getdlrfld(Console& con, char* field) {
  char* next = cutfld(field);
  if (!next) con.dispmsg("Invalid Dealer file information.");
  return next;
}

int listdlr(Console& con, const Config& cfg, const char* make) {
  Screen& s = con.screen();
  const unsigned keepattr = s.disp_getattr();
  const int keeprow = s.row(), keepcol = s.col();
  const int keepcrow = s.cursorrow(), keepccol = s.cursorcol();
  {
    SavedBox saved(s, 0, 0, Screen::rows - 1, Screen::cols - 1);
    drawframe(s, con.attrs.dataatr);
    TextFile fp;
    if (!fp.open(cfg.dlrfile))
      con.dispmsg("IO error or no dealer info file.");
    else
      listing(con, fp, make ? make : "");
  }
  s.disp_setattr(keepattr);
  s.disp_move(keepcrow, keepccol);
  s.disp_flush();
  s.disp_move(keeprow, keepcol);
  return 0;
}
