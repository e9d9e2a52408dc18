// The checker's report sink: every report in order, each naming its file as opened.
#pragma once

#include <cstddef>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/diag.h"

// The name a file is found by on this system (trailing blanks gone, backslashes as folder
// separators, the case of the file on disk), so a report names the file that was read.
std::string opened(const std::string& name);
// "file:line: what", or "file: what" for a whole file.
std::string place(const Diag& d);

// Keeps the reports in order, each naming its file as opened. A lookup miss is told twice,
// once by the lookup and once by the line that needed it; only the fuller second report is kept.
class CheckSink : public DiagSink {
 public:
  void report(const Diag& d) override;
  void add(const std::string& file, int line, const std::string& what) { report(Diag{file, line, what, {}, {}}); }

  // A file name that a reader wrote into the reports since report number `from`, as opened.
  void renamein(size_t from, const std::string& raw);

  // The line starts of a file read whole, so the readers need not count lines to reach a
  // block, and a position can be told against them.
  void learn(const std::string& raw, const std::string& bytes);
  const std::vector<long>* starts(const std::string& raw) const {
    auto it = starts_.find(raw);
    return it == starts_.end() ? nullptr : &it->second;
  }
  int linesbefore(const std::string& file, long pos) const override;

  std::vector<Diag> diags;
  bool univmissing = false;
  std::set<std::string> emptyrefs;  // references left empty by a missing universal file

 private:
  std::map<std::string, std::vector<long>> starts_;
  const std::string& shownname(const std::string& raw);
  std::map<std::string, std::string> names_;
  std::set<std::string> miskind_;  // places whose line was told as read for another kind
};

// Writes each problem once (a block shared by two models is read twice), a long run of one
// message in one file as its first lines and a count; returns how many problems there are.
int writediags(const std::vector<Diag>& diags, FILE* out);

// The reports from number `first` on in line order within each file: the file `lead` first,
// the others in the order they were first reported.
void sortreports(CheckSink& sink, size_t first, const std::string& lead);

// The missing universal file's report (number at) with the count of references it left empty.
void tellemptyrefs(CheckSink& sink, size_t at);
