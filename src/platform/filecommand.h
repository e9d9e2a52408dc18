// A command that is handed a file (to print or send it): run without a shell, the file's path
// an argument of its own, so that nothing in the file's name is ever read as a command.
#pragma once

#include <string>
#include <vector>

// The words of a command line: split at blanks; a word or part of one in '...' or "..." keeps
// its blanks, and a backslash keeps the character after it. Nothing else is special ($, ;, `
// and the rest are plain characters). bad says why when a quote is left open.
std::vector<std::string> commandwords(const std::string& command, std::string& bad);

// Runs words with file as one more argument, in folder ("" for the current one), its input and
// output on /dev/null, in a session of its own; waits at most boundms for it to end (then
// kills it), and ends whatever it left running. "" when it ended with status 0, else why not.
std::string runwithfile(const std::vector<std::string>& words, const std::string& file,
                        const std::string& folder, int boundms);
