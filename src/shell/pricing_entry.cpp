// Hand-over from the main menu to a pricing session; the session itself is not in this build.
#include "shell/pricing_entry.h"

int price(App& app) {
  app.con.dispmsg("Pricing is not available in this build.");
  return 0;
}
