// The model information viewer; not in this build yet.
#include "quote/infoviewer.h"

int dispinfo(Quote& q) {
  q.con.dispmsg("Model information is not available in this build.");
  return 0;
}
