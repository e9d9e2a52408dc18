// Catalogue folder from the command line, the installed demo, output names.
#include "shell/places.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

std::string parent(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// stat follows symbolic links, so a link to a regular file counts as one.
bool isfile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string selfexe() {
  std::string buf(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
  // readlink cuts a long path without saying so. A result that fills the buffer may be incomplete
  // and is given up as "", which leaves callers without the places beside the program.
  if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return "";
  buf.resize(static_cast<size_t>(n));
  return buf;
}

Place catalogueplace(int argc, const char* const* argv) {
  Place p;
  bool named = false;
  // Both switches go through here, so a second one of either kind is an error, even when it
  // repeats the same folder.
  auto take = [&](std::string dir, bool demo) {
    if (named) {
      p.error = "--dir and --demo name the catalogue folder once only";
      return;
    }
    named = true;
    p.dir = std::move(dir);
    p.demo = demo;
  };
  for (int i = 1; i < argc && p.error.empty(); ++i) {
    if (!argv[i]) continue;
    const std::string a = argv[i];
    if (a == "--dir") {
      if (i + 1 >= argc || !argv[i + 1] || !*argv[i + 1]) {
        p.error = "--dir needs a folder";
        break;
      }
      // Stepping over the value keeps a folder called "--demo" from being read as a switch.
      take(argv[++i], false);
    } else if (a.rfind("--dir=", 0) == 0) {
      if (a.size() == 6) p.error = "--dir needs a folder";
      else take(a.substr(6), false);
    } else if (a == "--demo") {
      // The folder stays empty here; entercatalogue in main.cpp looks it up with demodir.
      take("", true);
    }
  }
  // A folder taken before the error is dropped, so "--dir a --demo" returns the message alone.
  if (!p.error.empty()) return Place{{}, false, p.error};
  return p;
}

// True when argument i is the folder after a separate "--dir". The inner ++j consumes each value,
// so in the example below argument 2 gives true and argument 3 false.
bool dirvalue(int argc, const char* const* argv, int i) {
  // Walked from the start: in "--dir --dir x" the second --dir is the value, x a switch.
  for (int j = 1; j < i && j < argc; ++j)
    if (argv[j] && std::strcmp(argv[j], "--dir") == 0 && ++j == i) return true;
  return false;
}

std::vector<std::string> democandidates(const std::string& exe, const std::string& builddir,
                                        const std::string& sourcedemo, const std::string& datadir) {
  std::vector<std::string> out;
  if (!exe.empty()) {
    const std::string bin = parent(exe);
    const std::string prefix = parent(bin);
    // /usr/bin/vquote gives /usr/share/vquote/demo. This comes first, so an installed demo beside
    // the program wins over the other two places.
    out.push_back((prefix == "/" ? "" : prefix) + "/share/vquote/demo");
    // The source tree's demo is offered only to a program standing directly in the build folder,
    // so an installed copy does not pick it up.
    if (!builddir.empty() && bin == builddir && !sourcedemo.empty()) out.push_back(sourcedemo);
  }
  if (!datadir.empty()) out.push_back(datadir + "/vquote/demo");
  return out;
}

std::string demodir() {
  // A candidate counts only if it holds config.94; an empty or partial folder is passed over.
  for (const std::string& d : democandidates(selfexe(), VQ_BUILD_DIR, VQ_SOURCE_DEMO, VQ_DATADIR))
    if (isfile(d + "/config.94")) return d;
  return "";
}

std::string outputpath(const std::string& startdir, const std::string& name) {
  const size_t first = name.find_first_not_of(' ');
  // A blank name is returned as it is, and this test must come first because the next one indexes
  // the name.
  if (startdir.empty() || first == std::string::npos) return name;
  // A DOS name that starts with a backslash is absolute too.
  if (name[first] == '|' || name[0] == '/' || name[0] == '\\') return name;
  // A start folder of "/" already ends in a slash: "/" and "out.txt" give "/out.txt".
  return startdir.back() == '/' ? startdir + name : startdir + "/" + name;
}
