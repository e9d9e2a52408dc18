// Files the program writes for its user (saved quotes): owner-only, never half written, never
// over another file; and the small reads and folder listing that go with them.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>
#include <vector>

// Writes data to a new file in dir: name, or when that is taken name-2, name-3... before its
// extension. dir is made (owner only) when it is missing. The file is readable by its owner
// only, written beside its final name and linked into place, so a crash or a full disk leaves
// no half file. "" when written (path names the file), else why not.
std::string writenewfile(const std::string& dir, const std::string& name, const std::string& data,
                         std::string& path);

// As writenewfile, but into name itself, replacing a file of that name (a copy made again).
std::string replacefile(const std::string& dir, const std::string& name, const std::string& data,
                        std::string& path);

// data over the file at path, whose folder must exist: written whole in a new scratch file
// beside it (so a link planted anywhere is never followed, and a full disk leaves the old
// file), given mode, and renamed over path. A link at path itself is replaced, not followed.
std::string rewritefile(const std::string& path, const std::string& data, mode_t mode);

struct FolderEntry {
  std::string name;
  std::time_t mtime = 0;
};
// The plain files of dir whose names end in suffix (no dot files). "" or why dir cannot be read;
// a missing dir is an empty list.
std::string listfolder(const std::string& dir, const std::string& suffix, std::vector<FolderEntry>& out);

// A plain file of at most limit bytes, whole. "" or why not.
std::string readsmallfile(const std::string& path, size_t limit, std::string& out);
