// The readers' reports: the debug sink and the reading context.
#include "catalogue/diag.h"

#include "platform/console.h"

void DebugSink::report(const Diag& d) {
  if (d.msg1.empty() && d.msg2.empty()) return;
  con_->dispmsg(d.msg1.c_str(), d.msg2.empty() ? nullptr : d.msg2.c_str());
}

void ReadCtx::problem(const std::string& what, const std::string& msg1, const std::string& msg2) {
  if (sink) sink->report(Diag{file, line, what, msg1, msg2});
}

void ReadCtx::show(const char* line1, const char* line2) {
  if (con) con->dispmsg(line1, line2);
}
