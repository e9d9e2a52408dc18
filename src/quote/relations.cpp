// The option relation windows; not in this build yet.
#include "quote/relations.h"

int dispincinfo(Quote& q, int) {
  q.con.dispmsg("Option relations are not available in this build.");
  return 0;
}

int dispinclopt(Quote& q, int) {
  q.con.dispmsg("Option relations are not available in this build.");
  return 0;
}

int dispoptreq(Quote& q, int) {
  if (!q.ui.dispreqopt) return 0;
  q.con.getkey();  // until the window exists, the requirement box stays up for one key
  return 0;
}
