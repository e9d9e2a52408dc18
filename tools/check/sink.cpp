/*
 * Takes in the checker's reports, settles which are kept, and prints them. Reports enter through
 * report(), which puts the shown file name on each and then drops it, lets it replace the last
 * one, or appends it to diags. renamein(), sortreports() and tellemptyrefs() change diags in place
 * by index, so they must run before writediags(), which only reads the list.
 */
#include "sink.h"

#include <algorithm>

#include "platform/textfile.h"
#include "shown.h"

std::string opened(const std::string& name) {
  std::string n = dosname(name);
  return n.empty() ? name : n;
}

std::string place(const Diag& d) {
  return d.line > 0 ? d.file + ":" + std::to_string(d.line) + ": " + d.what : d.file + ": " + d.what;
}

void CheckSink::report(const Diag& d) {
  Diag n = d;
  n.file = shownname(d.file);
  // Without the universal file every reference to it is empty: one cause, told once.
  if (univmissing && d.what.find("universal text ") != std::string::npos &&
      d.what.find(" is not loaded") != std::string::npos) {
    // A set holds a reference repeated at the same place once, so tellemptyrefs() counts it once.
    emptyrefs.insert(place(n));
    return;
  }
  // A line read as the wrong kind breaks in every way that kind can: its cause is all it is told.
  if (miskind_.count(place(Diag{n.file, n.line, "", {}, {}}))) return;
  // The cause itself is still stored; what gets dropped is a later report with the same file and
  // line. Reports that came before it stay.
  if (n.what.find("relation lines start with a blank") != std::string::npos ||
      n.what.find("is read as a scrambled line") != std::string::npos ||
      n.what.find("a comment must start in column 1") != std::string::npos)
    miskind_.insert(place(Diag{n.file, n.line, "", {}, {}}));
  if (!diags.empty()) {
    Diag& last = diags.back();
    // Only the last report is compared, so the short one must come directly before the fuller:
    // "abc" then "x: abc" leaves "x: abc", while the reverse order keeps both.
    if (last.file == n.file && last.line == n.line && n.what.find(last.what) != std::string::npos) {
      last = n;
      return;
    }
  }
  diags.push_back(n);
}

void CheckSink::renamein(size_t from, const std::string& raw) {
  const std::string to = shownname(raw);
  if (raw.empty() || to == raw) return;
  auto namechar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-' || c == '\\' || c == '/';
  };
  for (size_t k = from; k < diags.size(); ++k) {
    std::string& w = diags[k].what;
    for (size_t at = w.find(raw); at != std::string::npos; at = w.find(raw, at)) {
      const size_t end = at + raw.size();
      // A match inside a longer name is passed over: "A.DAT" is left alone in "DATA.DAT".
      if ((at > 0 && namechar(w[at - 1])) || (end < w.size() && namechar(w[end]))) {
        at = end;
        continue;
      }
      w.replace(at, raw.size(), to);
      at += to.size();
    }
  }
}

void CheckSink::learn(const std::string& raw, const std::string& bytes) {
  std::vector<long>& v = starts_[raw];
  v.assign(1, 0);
  for (size_t k = 0; k < bytes.size(); ++k)
    if (bytes[k] == '\n') v.push_back(static_cast<long>(k + 1));
}

// Answers only when pos is exactly a line start: for "ab", a line end and "cd" the starts are 0
// and 3, so 3 gives 1 and 4 gives -1, as does a file that learn() was not given.
int CheckSink::linesbefore(const std::string& file, long pos) const {
  const std::vector<long>* v = starts(file);
  if (!v) return -1;
  auto it = std::lower_bound(v->begin(), v->end(), pos);
  return it != v->end() && *it == pos ? static_cast<int>(it - v->begin()) : -1;
}

const std::string& CheckSink::shownname(const std::string& raw) {
  auto it = names_.find(raw);
  if (it == names_.end()) it = names_.emplace(raw, opened(raw)).first;
  return it->second;
}

namespace {
// A run of the same message in the same file beyond this many lines is summarised.
constexpr size_t runshown = 3;
}  // namespace

int writediags(const std::vector<Diag>& diags, FILE* out) {
  std::set<std::string> seen;
  std::vector<const Diag*> once;
  // Duplicates go before runs are measured, wherever they stand in the list, so they neither
  // lengthen a run nor split one.
  for (const Diag& d : diags)
    if (seen.insert(place(d)).second) once.push_back(&d);
  for (size_t k = 0; k < once.size();) {
    size_t end = k + 1;
    while (end < once.size() && once[end]->file == once[k]->file && once[end]->what == once[k]->what) ++end;
    const size_t run = end - k;
    // A run of 4 is printed whole, since a summary would save no line; a run of 5 becomes 3 lines
    // and "... and 2 more of the same".
    const size_t shown = run > runshown + 1 ? runshown : run;
    for (size_t j = k; j < k + shown; ++j) putline(out, place(*once[j]));
    if (shown < run) {
      const Diag& next = *once[k + shown];
      putline(out, place(Diag{next.file, next.line, "... and " + std::to_string(run - shown) + " more of the same", {}, {}}));
    }
    k = end;
  }
  return static_cast<int>(once.size());
}

void sortreports(CheckSink& sink, size_t first, const std::string& lead) {
  std::vector<std::string> files{lead};
  // A name not listed yet ranks as files.size(), which is how the loop below finds new ones.
  auto rank = [&](const std::string& f) {
    return static_cast<size_t>(std::find(files.begin(), files.end(), f) - files.begin());
  };
  for (size_t k = first; k < sink.diags.size(); ++k)
    if (rank(sink.diags[k].file) == files.size()) files.push_back(sink.diags[k].file);
  std::stable_sort(sink.diags.begin() + static_cast<long>(first), sink.diags.end(), [&](const Diag& a, const Diag& b) {
    const size_t ra = rank(a.file), rb = rank(b.file);
    // A missing section line explains the reports after it: it comes first.
    auto line = [](const Diag& d) { return d.what.rfind("no '>O' line", 0) == 0 ? 0 : d.line; };
    return ra != rb ? ra < rb : line(a) < line(b);
  });
}

void tellemptyrefs(CheckSink& sink, size_t at) {
  if (!sink.univmissing || sink.emptyrefs.empty() || at >= sink.diags.size()) return;
  const size_t k = sink.emptyrefs.size();
  std::string& w = sink.diags[at].what;
  const std::string count = ": " + std::to_string(k) + (k == 1 ? " reference to its texts is" : " references to its texts are") + " left empty";
  // The count goes in before the first ": ", so "X: why" becomes "X: 2 references to its texts are
  // left empty: why"; without one it goes at the end.
  const size_t cause = w.find(": ");
  w.insert(cause == std::string::npos ? w.size() : cause, count);
}
