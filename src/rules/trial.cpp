// The F4 trial: the entry alone selected on a copy of the record.
#include "rules/trial.h"

#include "catalogue/codes.h"

namespace {

constexpr int trialref = 998;  // the trial selection's refline, below the by-hand mark

// The trial's requirement failures are not the user's: only the entry's own is kept, as the
// test found it.
struct TrialUI final : EngineUI {
  const bigbuf& t;
  int entry;
  Unmet* unmet;
  TrialUI(const bigbuf& t_, int e, Unmet* u) : t(t_), entry(e), unmet(u) {}
  void message(const char*) override {}
  void reqerror(const char*, int e) override {
    if (unmet && e == entry) *unmet = requnmet(t, e);
  }
};

}  // namespace

std::unique_ptr<bigbuf> trialselect(const bigbuf& b, int entry, Unmet* unmet) {
  // The trial runs on a copy, so the working record comes back exactly, hand settings and
  // typed prices included, whatever the trial's relations and package prices touch.
  auto trial = std::make_unique<bigbuf>(b);
  if (!isoption(b, entry)) return trial;
  bigbuf& t = *trial;
  for (int x = stylecount(t), n = entrycount(t); x < n; ++x) {
    t.options[x].stat = t.options[x].orgstat;
    t.options[x].usersel = 0;
  }
  t.options[entry].stat = status::selected;
  t.options[entry].refline = trialref;
  TrialUI ui(t, entry, unmet);
  redoopt(t, ui);
  return trial;
}

bool trialchanged(const bigbuf& trial, int entry, int x) {
  if (!isoption(trial, x)) return false;
  const option& o = trial.options[x];
  return o.refline == entry + 1 && (o.stat == status::selectedby || o.stat == status::included || o.stat == status::excluded ||
                                    o.stat == status::madeoptional);
}
