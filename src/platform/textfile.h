// Read-only text files as DOS read them, and the one place file names are resolved.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

// Start value of the key that unscrambles lines beginning with a byte of 0x80 or above;
// the key drops by one for every following byte.
inline constexpr unsigned scramblekey = 0xA7;

// Scramble or unscramble in place: every byte but the last is xored with the running key.
void scramble(char* s, size_t len);

// A file name as written in configuration or data: trailing blanks dropped, backslashes
// as folder separators, and when no file has the exact name, one differing only in case.
std::string dosname(const std::string& name);
// For reading ("r" modes) only regular files open; for writing any file or device does.
FILE* dosopen(const std::string& name, const char* mode);

// A file that was opened for reading and still has the name it was opened by: the printer
// never writes one.
bool isdatafile(dev_t dev, ino_t ino);

class TextFile {
 public:
  TextFile() = default;
  ~TextFile() { close(); }
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  TextFile(TextFile&& o) noexcept;
  TextFile& operator=(TextFile&& o) noexcept;

  bool open(const std::string& name);  // through dosname
  // Read from memory instead of a file (tests, fuzzing, the checker).
  void openmemory(std::string data);
  void close();
  bool isopen() const { return fp_ != nullptr || mem_; }

  // One line of at most n - 1 bytes with its line end (CR LF reads as "\n"); longer lines
  // come back in pieces. Unscrambles, and "*eof" ends the text (also for later calls, until
  // a seek). nullptr at the end.
  char* fgetl(char* str, int n);
  // Byte offset in the file as stored (a CR LF counts two).
  long tell() const;
  bool seek(long pos);
  void rewind() { seek(0); }

 private:
  int getbyte();  // raw byte, or -1 at the end (a Ctrl-Z byte ends the text)
  int peekbyte();

  FILE* fp_ = nullptr;
  bool mem_ = false;
  std::string data_;
  long pos_ = 0;        // byte position of the next unread byte
  bool ended_ = false;  // a Ctrl-Z or an "*eof" line was met; a seek reads on
};
