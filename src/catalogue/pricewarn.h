// What the readers tell a catalogue's author beyond the program's own messages: names of
// entries in reports, ids that cannot be reached, statuses no file gives, misplaced lines.
#pragma once

#include <string>

#include "catalogue/bigbuf.h"
#include "catalogue/diag.h"

namespace vqread {

class IdIndex;

// A miss of findopt with expected 0, with the program's own message; why, when not empty, says
// what the miss costs.
void tellmiss(ReadCtx& ctx, const char* id, const std::string& why);
// How a report names an entry: its id, or for a caption (no id) the word.
std::string entryname(const bigbuf& b, int x);
// The base statuses an option line may give; the rule statuses come from relations alone.
bool knownstat(char c);
// "#" and a number stand for three digits; fewer digits lose the characters after them.
void checkdigits(const char* hash, ReadCtx& ctx);
// An entry whose id has a blank inside cannot be named by a relation: the name ends at the
// blank, and may be another entry's.
void blankinside(const bigbuf& b, const IdIndex& ids, int x, ReadCtx& ctx);
// A relation line (buf, its first ';' at s1) under owner whose first field names another entry.
// The field is not read, but an author who writes another id there meant another owner.
void checkowner(const bigbuf& b, int owner, char* buf, char* s1, ReadCtx& ctx);

// Passes on only the reports that carry one of the program's own messages.
class MessagesOnly : public DiagSink {
 public:
  explicit MessagesOnly(DiagSink* to) : to_(to) {}
  void report(const Diag& d) override {
    if (to_ && (!d.msg1.empty() || !d.msg2.empty())) to_->report(d);
  }
  bool wantsplace() const override { return to_ && to_->wantsplace(); }

 private:
  DiagSink* to_;
};

}  // namespace vqread
