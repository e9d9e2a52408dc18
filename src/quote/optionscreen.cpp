// The option selection screen; not in this build yet.
#include "quote/optionscreen.h"

int procoptions(Quote& q, int) {
  q.con.dispmsg("Option selection is not available in this build.");
  return 0;
}
