#include "positions.h"

#include <algorithm>

#include "files.h"

namespace {

// Where the make lists end: just past the line that begins "*eof"; the file size without one.
size_t listsend(const std::string& s) {
  for (size_t at = 0; at < s.size();) {
    size_t nl = s.find('\n', at);
    if (s.compare(at, 4, "*eof") == 0) return nl == std::string::npos ? s.size() : nl + 1;
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  return s.size();
}

}  // namespace

MakeBytes makebytes(const std::string& raw, CheckSink& sink) {
  const std::string bytes = readbytes(raw);
  sink.learn(raw, bytes);
  return MakeBytes{bytes.size(), listsend(bytes), bytes.find("\r\n") != std::string::npos, sink.starts(raw)};
}

bool checkposition(const MakeTables& mk, int x, const MakeBytes& mb, CheckSink& sink) {
  const modellist& m = mk.models[x];
  if (m.pricefp < 0) return false;  // the make file's reader has told of it
  if (m.pricefp == 0) return true;
  const long pos = m.pricefp;
  const int line = mk.modelline[x];
  std::string who = std::string("model ") + m.model + ": price block position " + std::to_string(m.pricefp);
  const std::vector<long>& st = *mb.starts;
  auto after = std::lower_bound(st.begin(), st.end(), pos);
  if (static_cast<size_t>(pos) >= mb.size) {
    sink.add(mk.makefile, line, who + " is past the end of the file (" + std::to_string(mb.size) + " bytes)");
  } else if (after == st.end() || *after != pos) {
    auto before = after - 1;  // st starts with 0 and pos > 0
    std::string near = "the nearest line starts are byte " + std::to_string(*before) + " (line " +
                       std::to_string(before - st.begin() + 1) + ")";
    if (after != st.end())
      near += " and byte " + std::to_string(*after) + " (line " + std::to_string(after - st.begin() + 1) + ")";
    if (mb.crlf) near += "; positions count the bytes of the file as it stands, CR included";
    sink.add(mk.makefile, line, who + " is not at the start of a line: " + near);
  } else if (static_cast<size_t>(pos) < mb.lists) {
    sink.add(mk.makefile, line, who + " lies within the make lists, before the \"*eof\" line");
  }
  return true;
}
