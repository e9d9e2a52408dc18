// The help window; not in this build yet.
#include "quote/helpviewer.h"

int opthelp(Quote& q, int) {
  q.con.dispmsg("Help is not available in this build.");
  return 0;
}
