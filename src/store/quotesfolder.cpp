// The quotes folder: reading it, and the number, version and name of a quote saved into it.
#include "store/quotesfolder.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/celltext.h"
#include "platform/privatefile.h"
#include "platform/strprintf.h"

namespace {

constexpr const char* suffix = ".txt";

std::string now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
  return buf;
}

// The latest saved version of the quote that file is a version of (the first version it goes
// back to, through the files each one replaces), so that a quote saved again from an older
// version follows the newest one rather than repeating a version number; file itself when the
// folder holds nothing later.
// With the number the quote keeps through its versions: its first version's, else the latest
// numbered one's (files saved when each version had a number of its own); "" for none.
const FolderQuote* latestof(const std::vector<FolderQuote>& quotes, const std::string& file, std::string& number) {
  std::map<std::string, const FolderQuote*> byname;
  for (const FolderQuote& l : quotes)
    if (l.bad.empty()) byname.emplace(filepart(l.file), &l);
  const auto first = [&](std::string name) {
    // Bounded: a hand-edited pair of files may name each other.
    for (size_t n = 0; n < quotes.size(); ++n) {
      const auto it = byname.find(name);
      if (it == byname.end() || it->second->sq.replaces.empty()) break;
      name = it->second->sq.replaces;
    }
    return name;
  };
  const std::string root = first(filepart(file));
  const FolderQuote* latest = nullptr;
  const FolderQuote* numbered = nullptr;
  for (const FolderQuote& l : quotes)  // newest first: the first of the highest version wins
    if (l.bad.empty() && first(filepart(l.file)) == root) {
      if (!latest || l.sq.version > latest->sq.version) latest = &l;
      if (!l.sq.number.empty() && (!numbered || l.sq.version > numbered->sq.version)) numbered = &l;
    }
  const auto it = byname.find(root);
  number = it != byname.end() && !it->second->sq.number.empty() ? it->second->sq.number
           : numbered                                           ? numbered->sq.number
                                                                : "";
  return latest;
}

}  // namespace

std::string readquotefile(const std::string& path, SavedQuote& sq, std::string* text) {
  std::string t;
  if (std::string why = readsmallfile(path, quotefilemax, t); !why.empty()) return why;
  if (std::string why = parsequote(t, sq); !why.empty()) return path + ": " + why;
  if (text) *text = std::move(t);
  return "";
}

std::vector<FolderQuote> readquotes(const std::string& dir, std::string& bad) {
  std::vector<FolderEntry> files;
  bad = listfolder(dir, suffix, files);
  std::vector<FolderQuote> out;
  out.reserve(files.size());
  for (const FolderEntry& f : files) {
    FolderQuote l;
    l.file = (dir.empty() || dir.back() == '/' ? dir : dir + "/") + f.name;
    l.mtime = f.mtime;
    l.bad = readquotefile(l.file, l.sq);
    out.push_back(std::move(l));
  }
  // Newest first; the saved date counts before the file's time, which a copy changes.
  std::sort(out.begin(), out.end(), [](const FolderQuote& a, const FolderQuote& b) {
    if (a.sq.date != b.sq.date) return a.sq.date > b.sq.date;
    if (a.sq.version != b.sq.version) return a.sq.version > b.sq.version;  // saved again in the minute
    if (a.mtime != b.mtime) return a.mtime > b.mtime;
    return a.file > b.file;
  });
  return out;
}

std::vector<int> shownquotes(const std::vector<FolderQuote>& quotes, bool every) {
  std::set<std::string> replaced;
  for (const FolderQuote& l : quotes)
    if (l.bad.empty() && !l.sq.replaces.empty()) replaced.insert(l.sq.replaces);
  std::vector<int> out;
  for (size_t i = 0; i < quotes.size(); ++i)
    if (every || !quotes[i].bad.empty() || !replaced.count(filepart(quotes[i].file))) out.push_back(static_cast<int>(i));
  return out;
}

std::string whynotquote(const FolderQuote& l) {
  return l.bad.compare(0, l.file.size() + 2, l.file + ": ") == 0 ? l.bad.substr(l.file.size() + 2) : l.bad;
}

std::string filepart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string savequotefile(const std::string& dir, SavedQuote& sq, const QuoteBefore& before, std::string& path) {
  sq.date = now();
  // A folder that cannot be listed is told by the writing below.
  std::string bad;
  const std::vector<FolderQuote> quotes = readquotes(dir, bad);
  std::vector<std::string> numbers;
  for (const FolderQuote& l : quotes) numbers.push_back(l.sq.number);
  sq.number = nextquotenumber(numbers);
  // The same reference saves the next version of the quote on screen, under the number the
  // quote has had from its first version; another one starts a quote of its own.
  if (!before.file.empty() && sq.reference == before.reference) {
    std::string number;
    const FolderQuote* latest = latestof(quotes, before.file, number);
    const bool later = latest && latest->sq.version > before.version;
    sq.version = (later ? latest->sq.version : before.version) + 1;
    sq.replaces = filepart(later ? latest->file : before.file);
    if (!number.empty()) sq.number = number;
  }
  // Never a file that Alt-O would refuse to open: told before anything is written.
  if (bad = savefault(sq); !bad.empty()) return bad;
  const std::string text = formatquote(sq);
  return text.size() > quotefilemax ? strprintf("too large (%zu bytes, at most %zu)", text.size(), quotefilemax)
                                    : writenewfile(dir, quotefilename(sq), text, path);
}

std::string copypdfpath(const std::string& savedfile) {
  const size_t slash = savedfile.rfind('/');
  const size_t dot = savedfile.rfind('.');
  const bool ext = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (ext ? savedfile.substr(0, dot) : savedfile) + ".pdf";
}

namespace {

// Columns 3 to 77 of the list (the box's border stands in column 78), each of its own width
// whatever the file holds: totals of any 32-bit value, control bytes of a hand-edited file as
// blanks.
constexpr const char* listcolumns = "%-24.24s %-17.17s %-6.6s %11s %2.2s %-10.10s";

}  // namespace

std::string folderheading() { return strprintf(listcolumns, "REFERENCE", "VEHICLE", "STYLE", "TOTAL", "V", "SAVED"); }

std::string folderline(const FolderQuote& l) {
  if (!l.bad.empty())
    return strprintf("%-24.24s %-50.50s", plaincells(filepart(l.file)).c_str(),
                     plaincells("not readable: " + whynotquote(l)).c_str());
  // The day as the files and the copy write it, "2026-01-02"; the list is newest first already.
  const std::string& date = l.sq.date;
  return strprintf(listcolumns, plaincells(l.sq.reference).c_str(), plaincells(l.sq.make + " " + l.sq.model).c_str(),
                   plaincells(l.sq.style).c_str(), std::to_string(l.sq.list).c_str(),
                   std::to_string(std::min(l.sq.version, 99)).c_str(), plaincells(date).c_str());
}
