// The dealer listing; not in this build yet.
#include "quote/dealer.h"

int listdlr(Console& con, const Config&, const char*) {
  con.dispmsg("The dealer listing is not available in this build.");
  return 0;
}
