// The rules engine's messages and requirement error box drawn on a Console.
#include "quote/rulesconsole.h"

#include "platform/savedbox.h"

void RulesConsole::message(const char* text) { con_.dispmsg(text); }

void RulesConsole::reqerror(const char* text, int entry) {
  Screen& s = con_.screen();
  {
    // The inner block ends the box's life before the attribute is reset, so the screen is back
    // when the function returns.
    SavedBox box(s, 2, 10, 6, 70);
    s.disp_setattr(7);
    s.disp_fillbox(0x0700 | ' ', 2, 10, 6, 70);
    s.disp_box(2, 7, 2, 10, 6, 70);
    s.disp_startstand();
    s.disp_move(2, 30);
    s.disp_puts("REQUIREMENT ERROR");
    s.disp_endstand();
    s.disp_move(4, 20);
    s.disp_puts(text);
    // With dispreqopt 0 the box goes away without waiting for a key.
    if (dispreqopt) {
      if (dispoptreq)
        dispoptreq(entry);
      else
        con_.getkey();
    }
  }
  s.disp_setattr(7);
}
