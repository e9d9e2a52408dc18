// The print menu; not in this build yet.
#include "quote/printmenu.h"

int printprice(Quote& q) {
  q.con.dispmsg("Printing a quote is not available in this build.");
  return 0;
}
