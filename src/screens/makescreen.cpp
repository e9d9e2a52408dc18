// The make-file box and the make and model screen: the makes on the left, the models of the
// highlighted make on the right.
#include "screens/makescreen.h"

#include <algorithm>
#include <cstdlib>

#include "screens/dealer.h"
#include "screens/savedquotes.h"
#include "platform/keys.h"
#include "platform/listbox.h"
#include "platform/strprintf.h"

namespace {

// Text columns inside boxes whose borders are written as numbers where they are drawn: makes
// 10-30, models 45-70, make files 25-55. Moving a box means changing both.
constexpr int makecol = 12;
constexpr int modelcol = 46;
constexpr int filecol = 27;

// The text after the period of the year suffix.
std::string yeartext(const std::string& autoyear) {
  // ".94" gives "94"; a suffix without a period is taken whole.
  const size_t dot = autoyear.find('.');
  return dot == std::string::npos ? autoyear : autoyear.substr(dot + 1);
}

void title(Quote& q) {
  Screen& s = q.con.screen();
  s.disp_setattr(q.con.attrs.backatr);
  s.disp_move(0, 25);
  s.disp_printf("SELECT MAKE AND MODEL  19%s", yeartext(q.mem.files.autoyear).c_str());
}

// "+" and "-": the year is neither bounded nor wrapped. They work in the make-file box and on
// both columns, so that a year without files can always be stepped back from.
void stepyear(Quote& q, int by) {
  // Changes the stored suffix in place. Base 10 is given so that "08" is not read as octal, and
  // text without digits counts as 0.
  std::string& y = q.mem.files.autoyear;
  const size_t dot = y.find('.');
  const long year = std::strtol(yeartext(y).c_str(), nullptr, 10) + by;
  // Whatever stands up to the period is kept, and a period is added if there was none. A one-digit
  // year is padded with a blank: ".10" stepped back becomes ". 9", which strtol reads as 9 on the
  // next step.
  y = (dot == std::string::npos ? std::string(".") : y.substr(0, dot + 1)) + strprintf("%2ld", year);
}

// For the make and model screen, where the title shows the year. Only the suffix and title change;
// the makes listed stay as they are.
void yearstep(Quote& q, int by) {
  stepyear(q, by);
  title(q);
}

// Index in q.mk.models of the highlighted make's first model. There must be a make at makexr, so
// callers rule out an empty list first.
int makefirst(const Quote& q) { return q.mk.makelist[q.mk.makexr].modxr; }

// The make's models as far as the model table holds them.
int modelsof(const Quote& q, int makexr) {
  const makeinfo& m = q.mk.makelist[makexr];
  // A make with 30 models starting at 80 in a table of 100 gets 20; one starting past the end
  // would come out negative and gets 0.
  return std::clamp<int>(std::min<int>(m.modcnt, q.mk.modelcnt - m.modxr), 0, maxmodels);
}

bool hasmakes(const Quote& q) { return q.mk.makecnt > 0; }

void drawmake(Quote& q, bool hl) {
  if (hasmakes(q)) chgchoice(q.con, hl, q.makescreen.mktop + q.mk.makexr, makecol, q.make().make);
}

// Scroll marks on the model box's borders, rows modtop - 1 and modtop + modelrows.
void modelmarks(Quote& q, bool above, bool below) {
  scrollmarks(q.con.screen(), q.con.attrs.selectboxatr, q.makescreen.modtop - 1, q.makescreen.modtop + MakeModelScreen::modelrows, 67, above, below);
}

// Builds the list from the position in q.makescreen; keepmodelbox is its counterpart and writes
// the position back. Rows count from the make's first model, while modelxr counts through the
// whole table: first model 40 and row 3 mean modelxr 43.
ListBox modelbox(Quote& q) {
  ListBox lb;
  lb.count = q.makescreen.modelcnt;
  lb.rows = std::min(q.makescreen.modelcnt, static_cast<int>(MakeModelScreen::modelrows));
  lb.firstrow = q.makescreen.modtop;
  lb.top = q.makescreen.modfirst;
  lb.sel = q.makescreen.ln;
  lb.wrap = true;
  // Captured by value, so the box goes on drawing this make's models; another make needs a new
  // box.
  const int first = makefirst(q);
  lb.drawline = [&q, first](int i, int row, bool hl) { chgmodchoice(q, hl, row, modelcol, first + i); };
  lb.marks = [&q](bool above, bool below) { modelmarks(q, above, below); };
  return lb;
}

void keepmodelbox(Quote& q, const ListBox& lb) {
  q.makescreen.modfirst = lb.top;
  q.makescreen.ln = lb.sel;
  q.makescreen.modelxr = makefirst(q) + lb.sel;
}

void dealers(Quote& q) {
  if (hasmakes(q)) listdlr(q.con, q.cfg, q.make().make);
}

}  // namespace

void chgmodchoice(Quote& q, bool hl, int line, int lside, int modxr) {
  if (modxr < 0 || modxr >= maxmodels) return;
  const modellist& m = q.mk.models[modxr];
  // A price of three digits or more would push the line over the box's border.
  std::string text = strprintf("%-19s  %2dK", m.model, static_cast<int>(m.kprice));
  // Exactly 24 characters fill columns 46 to 69, just inside the border at 70, and also wipe an
  // older, longer line. A price of 112 makes 25 characters with a short model name, so the K is
  // cut off.
  text.resize(24, ' ');
  chgchoice(q.con, hl, line, lside, text);
}

int detmake(Quote& q) {
  Console& con = q.con;
  Screen& s = con.screen();
  const Attrs& a = con.attrs;
  const int n = q.cfg.makefilecnt();
  // The remembered entry may lie past the end of the present list, so it is clamped before it
  // becomes the highlight.
  int opt = n > 1 ? std::clamp(q.mem.makes.opt, 0, n - 1) : 0;
  // Writes makefile and msgnum only when the name fits, so a refusal leaves the previous choice
  // standing. With no make files configured the base name is empty.
  auto choose = [&](int i) {
    const std::string base = i < n ? q.cfg.makelst[i].filename : std::string();
    std::string year = q.mem.files.autoyear;
    while (!year.empty() && year.back() == ' ') year.pop_back();
    // Trailing blanks of the year do not count. A base of 26 characters with ".94" makes 29 and
    // passes; one of 27 is refused.
    if (base.size() + year.size() > 29) {
      con.dispmsg(("Make file name too long for its year: " + base + year).c_str());
      return false;
    }
    q.mk.makefile = makefilename(base, q.mem.files.autoyear);
    // Message slots are one ahead of the file index: the first make file uses slot 1 when
    // bldmakescr looks its message up.
    q.mem.makes.msgnum = i + 1;
    return true;
  };
  if (n <= 1) return choose(0) ? 0 : -1;

  s.disp_fillbox(a.backatr << 8 | ' ', 0, 0, 24, 79);
  // Centres the box near row 10: five files give a top border on 8, entries on 9 to 13 and the
  // bottom border on 14.
  const int top = 10 - n / 2;
  // The frame; after a year step its top border says which year the box opens.
  auto frame = [&](bool stepped) {
    s.disp_box(0, a.selectboxatr, top, 25, top + n + 1, 55);
    s.disp_setattr(a.selectboxatr);
    s.disp_move(top + n + 1, 27);
    s.disp_puts("Up/Down=move  ENTER=choice");
    if (stepped) {
      s.disp_move(top, 37);
      // The frame has just been redrawn, which removes the previous year. The cut at 17 ends the
      // text by column 53, short of the corner at 55 however long the year grows.
      s.disp_puts(strprintf(" 19%s ", yeartext(q.mem.files.autoyear).c_str()).substr(0, 17));
    }
  };
  frame(false);
  s.disp_fillbox(a.selectatr << 8 | ' ', top + 1, 26, top + n, 54);
  ListBox lb;
  lb.count = n;
  lb.rows = n;
  lb.firstrow = top + 1;
  lb.sel = opt;
  lb.drawline = [&](int i, int row, bool hl) { chgchoice(q.con, hl, row, filecol, q.cfg.makelst[i].title); };
  lb.draw();
  for (;;) {
    const ListAct act = runlist(con, lb, [&](int key) {
      if (key == Key::Backspace) return ListAct::stay;  // only Esc leaves the box
      if (key == '+' || key == '-') {
        stepyear(q, key == '+' ? 1 : -1);
        frame(true);
        return ListAct::stay;
      }
      return ListAct::none;
    });
    // Stored before the outcome is looked at, so the highlight is remembered after Esc too.
    q.mem.makes.opt = lb.sel;
    if (act == ListAct::back) return -1;
    // A refused name goes round again with the same list and highlight, so the user can step the
    // year or pick another file.
    if (choose(lb.sel)) return lb.sel;
  }
}

void bldmakescr(Quote& q) {
  Screen& s = q.con.screen();
  const Attrs& a = q.con.attrs;
  s.disp_move(0, 0);
  s.disp_eeop();
  s.disp_box(0, a.backatr, 0, 0, 24, 79);
  s.disp_fillbox(a.backatr << 8 | ' ', 1, 1, 23, 78);
  if (q.mk.nofile) {
    s.disp_setattr(a.backatr);
    s.disp_move(1, 15);
    s.disp_puts("No Price data for these Auto on this disk/directory.");
  }
  // Has to follow the frame and fill, as it writes on the top border. It also sets the attribute
  // that the footer and the message below are written in.
  title(q);
  s.disp_move(24, 10);
  s.disp_puts("UP/Down=Select    ENTER=choice    Esc/Left=previous menu");
  const int slot = q.mem.makes.msgnum;
  // The slot must lie inside msgxr, and an entry of 0 means no message.
  if (slot >= 0 && slot < static_cast<int>(q.cfg.msgxr.size()) && q.cfg.msgxr[slot]) {
    std::string msg = q.cfg.text(q.cfg.msgxr[slot]);
    msg.resize(std::min<size_t>(msg.size(), 78));
    // Centred on column 40: 20 characters start at 30, and the longest, 78, start at 1 and fill
    // the row between the borders.
    s.disp_move(2, std::max(1, 40 - static_cast<int>(msg.size()) / 2));
    s.disp_puts(msg);
  }
}

int dispmake(Quote& q) {
  Screen& s = q.con.screen();
  const Attrs& a = q.con.attrs;
  const int n = std::clamp<int>(q.mk.makecnt, 0, maxmakes);
  // Ten makes give a first line of 8, with borders on 7 and 18. With none the borders fall on 12
  // and 13, and the fill is skipped because its bottom row would lie above its top.
  const int firstline = (26 - n) / 2;
  s.disp_box(0, a.selectboxatr, firstline - 1, 10, firstline + n, 30);
  if (n > 0) s.disp_fillbox(a.selectatr << 8 | ' ', firstline, 11, firstline + n - 1, 29);
  s.disp_setattr(a.selectboxatr);
  s.disp_move(firstline - 1, 18);
  s.disp_puts("MAKE");
  s.disp_setattr(a.selectatr);
  for (int i = 0; i < n; ++i) {
    s.disp_move(firstline + i, makecol);
    s.disp_puts(q.mk.makelist[i].make);
  }
  // drawmake and selmake place their rows by this, so the column must be drawn before either runs.
  q.makescreen.mktop = firstline;
  return firstline;
}

int dispmodel(Quote& q) {
  Screen& s = q.con.screen();
  const Attrs& a = q.con.attrs;
  // Model boxes vary in height with the make, so the whole area is cleared before the next one is
  // drawn.
  s.disp_fillbox(a.backatr << 8 | ' ', 3, 45, 22, 70);
  // The position is reset before the early returns, so a make without models does not inherit the
  // previous one's count or highlight. A caller that wants to keep its place must save it first,
  // as selmodel does.
  q.makescreen.modelcnt = hasmakes(q) ? modelsof(q, q.mk.makexr) : 0;
  q.makescreen.modelxr = hasmakes(q) ? makefirst(q) : 0;
  q.makescreen.modfirst = 0;
  q.makescreen.ln = 0;
  if (!hasmakes(q)) return 0;
  if (q.makescreen.modelcnt == 0) {
    s.disp_box(0, a.selectatr, 10, 45, 15, 70);
    s.disp_setattr(a.selectboxatr);
    s.disp_move(12, 50);
    s.disp_puts("NO MODELS");
    s.disp_move(13, 50);
    s.disp_puts("AVAILABLE");
    return 0;
  }
  const int shown = std::min(q.makescreen.modelcnt, static_cast<int>(MakeModelScreen::modelrows));
  q.makescreen.modtop = (26 - shown) / 2;
  s.disp_box(0, a.selectboxatr, q.makescreen.modtop - 1, 45, q.makescreen.modtop + shown, 70);
  s.disp_setattr(a.selectboxatr);
  s.disp_move(q.makescreen.modtop - 1, 53);
  s.disp_puts("MODEL");
  ListBox lb = modelbox(q);
  // Set on this local box only; q.makescreen.ln stays 0, ready for selmodel.
  lb.sel = -1;  // nothing highlighted yet
  lb.draw();
  return q.makescreen.modelcnt;
}

MakeExit selmake(Quote& q) {
  Screen& s = q.con.screen();
  s.disp_setattr(q.con.attrs.backatr);
  s.disp_move(24, 5);
  s.disp_puts("UP/Down=Select ENTER/Right=choice Esc/BkSp=previous menu F7=Dealer");
  ListBox lb;
  lb.count = std::clamp<int>(q.mk.makecnt, 0, maxmakes);
  // One row even for an empty list, which still has to take keys so that the year can be stepped.
  lb.rows = std::max(1, lb.count);
  lb.firstrow = q.makescreen.mktop;
  lb.sel = q.mk.makexr;
  lb.wrap = true;
  lb.dropahead = true;
  lb.drawline = [&q](int i, int row, bool hl) { chgchoice(q.con, hl, row, makecol, q.mk.makelist[i].make); };
  // Makes the model column follow the highlight. makexr is set first because dispmodel works from
  // it, not from the list.
  lb.idle = [&q, &lb] {
    q.mk.makexr = static_cast<int16_t>(lb.sel);
    dispmodel(q);
  };
  bool reopened = false;
  const ListAct act = runlist(q.con, lb, [&](int key) {
    // Brought up to date before any key is handled, since the dealer list takes its make from
    // makexr.
    q.mk.makexr = static_cast<int16_t>(lb.sel);
    if (key == Key::AltO) {
      reopened = openquotes(q);
      return reopened ? ListAct::back : ListAct::stay;
    }
    if (key == '+' || key == '-') {
      yearstep(q, key == '+' ? 1 : -1);
      return ListAct::stay;
    }
    // An empty list can only be left, or its year stepped.
    if (!hasmakes(q)) return key == Key::Esc || key == Key::Backspace ? ListAct::back : ListAct::stay;
    switch (key) {
      case Key::Right:
        return ListAct::choose;
      case Key::Enter:
      case Key::Esc:
      case Key::Backspace:
        // While listdealer is set, the first Enter, Esc or Backspace shows the dealers and stays;
        // the flag is cleared, so the next press does its usual work. Right goes straight to the
        // models.
        if (q.mem.makes.listdealer) {
          q.mem.makes.listdealer = 0;
          dealers(q);
          return ListAct::stay;
        }
        return key == Key::Enter ? ListAct::choose : ListAct::back;
      case Key::F7:
        dealers(q);
        return ListAct::stay;
      default:
        return ListAct::none;
    }
  });
  // Returns before the line below can write the list's old highlight over the make selected with
  // the reopened quote.
  if (reopened) return MakeExit::reopened;
  q.mk.makexr = static_cast<int16_t>(lb.sel);
  return act == ListAct::choose ? MakeExit::models : MakeExit::back;
}

void selmodel(Quote& q) {
  Screen& s = q.con.screen();
  s.disp_setattr(q.con.attrs.backatr);
  s.disp_move(24, 5);
  s.disp_puts("UP/Down=Select   ENTER=choice   Esc/Left=previous menu   F7=Dealer");
  // Turns the table index back into a row of this make, so dispmodel must have set modelxr for the
  // same make: 43 with a first model of 40 gives row 3.
  q.makescreen.ln = q.makescreen.modelxr - makefirst(q);
  ListBox lb = modelbox(q);
  lb.drawsel();
  // Enter quotes the model and stays: only a way back ends the loop.
  bool reopened = false;
  runlist(q.con, lb, [&](int key) {
    switch (key) {
      case Key::AltO:
        reopened = openquotes(q);
        return reopened ? ListAct::back : ListAct::stay;
      case Key::Enter: {
        // Stores the highlight first, so that modelxr names the model to be quoted.
        keepmodelbox(q, lb);
        procmodel(q, q.makescreen.modelxr);
        bldmakescr(q);
        dispmake(q);
        // dispmake draws every make plain, so the chosen one has to be highlighted again.
        drawmake(q, true);
        // dispmodel goes back to the first model, so the place is saved around it and the box
        // rebuilt from the saved values; the user returns to the model just quoted.
        const int keepxr = q.makescreen.modelxr, keepfirst = q.makescreen.modfirst, keepln = lb.sel;
        dispmodel(q);
        q.makescreen.modelxr = keepxr;
        q.makescreen.modfirst = keepfirst;
        q.makescreen.ln = keepln;
        // Assigned to the list already in use, which the key handler holds by reference, rather
        // than to a new one.
        lb = modelbox(q);
        lb.draw();
        return ListAct::stay;
      }
      case Key::F7:
        dealers(q);
        return ListAct::stay;
      case Key::Left:
        return ListAct::back;
      case '+':
      case '-':
        yearstep(q, key == '+' ? 1 : -1);
        return ListAct::stay;
      default:
        return ListAct::none;
    }
  });
  if (reopened) return;  // back on the make column of the quote's make
  keepmodelbox(q, lb);
  // Takes the highlight off the model on the way back to the makes; its index stays in modelxr.
  chgmodchoice(q, false, lb.rowof(lb.sel), modelcol, q.makescreen.modelxr);
}
