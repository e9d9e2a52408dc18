/*
 * Both halves of this code rest on one reading of a make file: lists up to a "*eof" line, then
 * price blocks that each run to a "*eof" line of their own. For checking, makebytes turns the file
 * into a MakeBytes, and checkposition holds one model's position against it and reports to the
 * sink. For rewriting, positionsmain reads the file by itself, pairs positions with blocks by
 * their order and prints the corrected text to standard output. The file on disk is not written.
 * Offsets are bytes from 0, while line numbers count from 1.
 */
#include "positions.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "check.h"
#include "catalogue/diag.h"

#include "files.h"

namespace {

// Where the make lists end: just past the line that begins "*eof"; the file size without one.
size_t listsend(const std::string& s) {
  for (size_t at = 0; at < s.size();) {
    size_t nl = s.find('\n', at);
    // Only the first four bytes of a line are compared, so a line that goes on after "*eof" ends
    // the lists too.
    if (s.compare(at, 4, "*eof") == 0) return nl == std::string::npos ? s.size() : nl + 1;
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  return s.size();
}

}  // namespace

// For "a\n*eof\nP\n*eof\nQ\n" the lists end at 7 and the result is {7, 14}. The offsets rise,
// which the binary searches over them depend on.
std::vector<long> blockstarts(const std::string& s) {
  std::vector<long> out;
  size_t at = listsend(s);
  // With no "*eof" line, or nothing after it, listsend gives the file size and there are no
  // blocks.
  if (at >= s.size() || at == 0 || s.compare(at - 1, 1, "\n") != 0) return out;
  while (at < s.size()) {
    if (s.find_first_not_of(" \t\r\n\x1a", at) == std::string::npos) break;
    out.push_back(static_cast<long>(at));
    size_t next = std::string::npos;
    for (size_t l = at; l < s.size();) {
      const size_t nl = s.find('\n', l);
      if (s.compare(l, 4, "*eof") == 0) {
        next = nl == std::string::npos ? s.size() : nl + 1;
        break;
      }
      if (nl == std::string::npos) break;
      l = nl + 1;
    }
    // A last block without its own "*eof" has been recorded already; it simply runs to the end of
    // the file.
    if (next == std::string::npos) break;
    at = next;
  }
  return out;
}

MakeBytes makebytes(const std::string& raw, CheckSink& sink) {
  const std::string bytes = readbytes(raw);
  // The sink has to learn the bytes before it is asked for their line starts below. MakeBytes
  // keeps just a pointer to those, and checkposition follows it without a test.
  sink.learn(raw, bytes);
  MakeBytes mb{bytes.size(), listsend(bytes), false, sink.starts(raw), blockstarts(bytes), {}};
  for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
    mb.crs.push_back(static_cast<long>(at));
  mb.crlf = !mb.crs.empty();
  return mb;
}

namespace {

// The block whose start pos would be if the CR bytes before it were not counted (a position
// worked out on the file with LF line ends): its index in mb.blocks, or -1.
int crblock(const MakeBytes& mb, long pos) {
  for (size_t k = 0; k < mb.blocks.size(); ++k) {
    const long b = mb.blocks[k];
    // The count of CRs before b is how far an LF-only position falls short. A block at byte 120
    // with 5 CRs before it matches position 115. With no CR before it the two positions are the
    // same, so that case is left out.
    const long crs = std::lower_bound(mb.crs.begin(), mb.crs.end(), b) - mb.crs.begin();
    if (crs > 0 && b - crs == pos) return static_cast<int>(k);
  }
  return -1;
}

}  // namespace

// The tests run from the most telling cause to the most general and the first that fits reports,
// so a model gets at most one message here. A position that was reported still returns true; false
// is kept for a negative one.
bool checkposition(const MakeTables& mk, int x, const MakeBytes& mb, CheckSink& sink) {
  static const std::string recompute = " (vquote-check --positions DIR MAKEFILE recomputes every position)";
  const modellist& m = mk.models[x];
  if (m.pricefp < 0) return false;  // the make file's reader has told of it
  // Zero means no position inside this file, so there is nothing to compare.
  if (m.pricefp == 0) return true;
  const long pos = m.pricefp;
  const int line = mk.modelline[x];
  std::string who = std::string("model ") + m.model + ": price block position " + std::to_string(m.pricefp);
  const std::vector<long>& st = *mb.starts;
  auto after = std::lower_bound(st.begin(), st.end(), pos);
  const bool atblock = std::binary_search(mb.blocks.begin(), mb.blocks.end(), pos);
  // This comes before the other tests because a position short by the CR count would otherwise be
  // reported as a mid-line or wrong-line one, which hides the real cause.
  if (const int k = mb.crlf && !atblock ? crblock(mb, pos) : -1; k >= 0) {
    const long b = mb.blocks[static_cast<size_t>(k)];
    const long crs = std::lower_bound(mb.crs.begin(), mb.crs.end(), b) - mb.crs.begin();
    sink.add(mk.makefile, line, who + " is the start of its block (byte " + std::to_string(b) + ", line " + std::to_string(std::lower_bound(st.begin(), st.end(), b) - st.begin() + 1) + ") only when the " + std::to_string(crs) + " CR bytes before it are not counted: the file has CR LF line ends and positions count every byte, CR "
                                                                                                                                                                                                                                    "included, so the program reads from the wrong place (save the file with LF line ends, or "
                                                                                                                                                                                                                                    "vquote-check --positions DIR MAKEFILE recomputes every position)");
  } else if (static_cast<size_t>(pos) >= mb.size) {
    sink.add(mk.makefile, line, who + " is past the end of the file (" + std::to_string(mb.size) + " bytes)" + recompute);
  } else if (after == st.end() || *after != pos) {
    auto before = after - 1;  // st starts with 0 and pos > 0
    std::string near = "the nearest line starts are byte " + std::to_string(*before) + " (line " +
                       std::to_string(before - st.begin() + 1) + ")";
    if (after != st.end())
      near += " and byte " + std::to_string(*after) + " (line " + std::to_string(after - st.begin() + 1) + ")";
    if (mb.crlf) near += "; positions count the bytes of the file as it stands, CR included";
    sink.add(mk.makefile, line, who + " is not at the start of a line: " + near + recompute);
  } else if (static_cast<size_t>(pos) < mb.lists) {
    sink.add(mk.makefile, line, who + " lies within the make lists, before the \"*eof\" line" + recompute);
  } else if (!atblock) {
    // Reading from the middle of a block skips its information text, header and shipping.
    auto from = std::upper_bound(mb.blocks.begin(), mb.blocks.end(), pos);
    std::string where = "no block starts there";
    if (from != mb.blocks.begin()) {
      // The block that holds pos is the last one starting before it: with blocks at 100 and 250,
      // position 180 belongs to 100.
      const long b = *(from - 1);
      where = "its block seems to start at byte " + std::to_string(b) + " (line " +
              std::to_string(std::lower_bound(st.begin(), st.end(), b) - st.begin() + 1) + ")";
    }
    sink.add(mk.makefile, line, who + " starts line " + std::to_string(after - st.begin() + 1) + ", which is not the first line of a block: " + where + "; the lines above it (information, header, percentage, shipping) are not read"
                                                                                                                                                        " (vquote-check --positions DIR MAKEFILE recomputes every position)");
  }
  return true;
}

namespace {

// The digits of a model line's position field: [first, last) in bytes; false without one.
bool positionfield(const std::string& bytes, long linestart, size_t& first, size_t& last) {
  const size_t end = std::min(bytes.find('\n', static_cast<size_t>(linestart)), bytes.size());
  size_t at = static_cast<size_t>(linestart);
  // The position is the fourth field, after three ';'. The search for ';' can run on into later
  // lines, so a hit at or past the line's end counts as a missing field.
  for (int k = 0; k < 3; ++k) {
    at = bytes.find(';', at);
    if (at == std::string::npos || at >= end) return false;
    ++at;
  }
  while (at < end && bytes[at] == ' ') ++at;
  first = last = at;
  while (last < end && bytes[last] >= '0' && bytes[last] <= '9') ++last;
  return last > first;
}

// A number written into a field of the old width when it fits, zeros in front as before.
std::string written(long v, const std::string& old) {
  std::string n = std::to_string(v);
  // "0120" becomes "0098" for 98, keeping its width, but "120" becomes "98" and "098" becomes
  // "1234". Those last two change the length of the file and move the blocks.
  if (old.size() > 1 && old[0] == '0' && n.size() < old.size()) n.insert(0, old.size() - n.size(), '0');
  return n;
}

std::vector<long> linestarts(const std::string& bytes) {
  std::vector<long> v{0};
  for (size_t k = 0; k < bytes.size(); ++k)
    if (bytes[k] == '\n') v.push_back(static_cast<long>(k + 1));
  return v;
}

}  // namespace

namespace {
constexpr size_t positionsmax = 64 << 20;
}  // namespace

int positionsmain(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("vquote-check: --positions needs DIR MAKEFILE\n", stderr);
    return checkunusable;
  }
  // The folder is entered first, so a relative MAKEFILE is looked up inside DIR.
  if (chdir(argv[1]) != 0) {
    std::fprintf(stderr, "vquote-check: cannot enter folder %s: %s\n", argv[1], std::strerror(errno));
    return checkunusable;
  }
  const std::string name = argv[2];
  auto mk = std::make_unique<MakeTables>();
  // What the reader reports goes into this list and is not printed; --positions gives its own
  // messages.
  DiagList quiet;
  ReadCtx ctx;
  ctx.sink = &quiet;
  mk->makefile = name;
  makeinit(*mk, ctx);
  if (!mk->makesfp.isopen() || opened(mk->makefile) != opened(name)) {
    const std::string why = whynot(name);
    std::fprintf(stderr, "vquote-check: cannot open the make file %s%s\n", opened(name).c_str(),
                 why.empty() ? "" : (": " + why).c_str());
    return checkunusable;
  }
  // Rewritten in memory: a make file many times a real catalogue's (a sparse one) is refused.
  std::string bytes = readbytes(name, positionsmax + 1);
  // One byte more than the limit was asked for, so a file of exactly 64 MiB passes and a larger
  // one shows itself here.
  if (bytes.size() > positionsmax) {
    std::fprintf(stderr, "vquote-check: the make file %s is larger than --positions reads (%zu MiB)\n",
                 opened(name).c_str(), positionsmax >> 20);
    return checkunusable;
  }
  // Blocks are told by order: the n-th position in the file's order is the n-th block, and
  // models that share a position share a block.
  std::vector<long> given;
  for (int x = 0; x < mk->modelcnt; ++x)
    if (mk->models[x].pricefp > 0) given.push_back(mk->models[x].pricefp);
  std::sort(given.begin(), given.end());
  given.erase(std::unique(given.begin(), given.end()), given.end());
  std::vector<long> blocks = blockstarts(bytes);
  auto atblock = [&](long p) { return std::binary_search(blocks.begin(), blocks.end(), p); };
  if (given.size() != blocks.size()) {
    // A block no model uses is harmless while every position is right; otherwise the order
    // cannot say which block is whose.
    if (std::all_of(given.begin(), given.end(), atblock)) {
      // Everything already points at a block, so the text goes out unchanged.
      std::fwrite(bytes.data(), 1, bytes.size(), stdout);
      return checkclean;
    }
    for (int x = 0; x < mk->modelcnt; ++x) {
      const long p = mk->models[x].pricefp;
      if (p <= 0 || atblock(p)) continue;
      std::fprintf(stderr,
                   "vquote-check: %s:%d: model %s: cannot tell which price block is its own: %zu blocks after the "
                   "lists for %zu different positions (give each block one position, in the blocks' order)\n",
                   opened(name).c_str(), mk->modelline[x], mk->models[x].model, blocks.size(), given.size());
    }
    return checkproblems;
  }
  // The rank is taken once, from the positions as first read, and stays valid while the offsets
  // move. With positions {120, 300} and blocks {130, 310}, a model at 300 has rank 1 and gets 310.
  // Models without a position keep 0 here, but the loop below skips them.
  std::vector<size_t> rank(static_cast<size_t>(mk->modelcnt), 0);
  for (int x = 0; x < mk->modelcnt; ++x)
    if (mk->models[x].pricefp > 0)
      rank[static_cast<size_t>(x)] = static_cast<size_t>(
          std::lower_bound(given.begin(), given.end(), mk->models[x].pricefp) - given.begin());
  // A position of another width moves every block after the lists: write until nothing moves.
  for (int round = 0; round < 8; ++round) {
    const std::vector<long> lines = linestarts(bytes);
    std::string next = bytes;
    // The offsets in lines belong to bytes, not to next. Working from the last model back keeps
    // them usable, since a field of new width shifts only what follows it. This relies on
    // modelline rising with x.
    for (int x = mk->modelcnt - 1; x >= 0; --x) {
      const int line = mk->modelline[x];
      if (mk->models[x].pricefp <= 0 || line < 1 || static_cast<size_t>(line) > lines.size()) continue;
      size_t first = 0, last = 0;
      if (!positionfield(next, lines[static_cast<size_t>(line) - 1], first, last)) continue;
      const std::string old = next.substr(first, last - first);
      next.replace(first, last - first, written(blocks[rank[static_cast<size_t>(x)]], old));
    }
    // Say the block is at 999 and the field holds "5". Writing "999" moves the block to 1001,
    // writing "1001" moves it to 1002, "1002" moves nothing, and the fourth round finds no change
    // and stops.
    if (next == bytes) break;
    bytes = std::move(next);
    // Only digits were exchanged, so the blocks keep their number and order and each rank still
    // names the same block.
    blocks = blockstarts(bytes);
  }
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  return checkclean;
}
