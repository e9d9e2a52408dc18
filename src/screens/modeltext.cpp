// The model's texts on the screen and the printer: information lines, the engine's messages,
// the diagnostic dump.
#include "screens/modeltext.h"

#include "catalogue/textref.h"
#include "platform/console.h"
#include "platform/keys.h"

void dispinfoline(Console& con, const PriceSession& ps, int xr, int debug) {
  const char* t = datapt(ps, xr, &con, debug);
  Screen& s = con.screen();
  // Universal texts are indented in the listing, all but number 190.
  if (xr <= 254 && xr != 190) s.disp_puts("    ");
  s.disp_puts(t);
}

void vq::opterr(Console& con, int msgid) {
  if (const char* m = opterrtext(msgid)) con.dispmsg(m);
}

void dbugprint(Console& con, const PriceSession& ps, int key) {
  if (!con.printerready()) return;
  // Only reachable with switch d on, so the resolver's messages show as on any screen.
  bool relations = key == Key::CtrlF8;
  con.printer->write(dumptables(ps, *ps.base, relations, !relations, &con, 1));
  con.printer->write("\f");
  con.printdone();
}
