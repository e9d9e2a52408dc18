// A scratch folder made the current one for a test's lifetime, for tests of every layer.
#pragma once

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

// A fresh empty folder made the current one for the test's lifetime.
class ScratchDir {
 public:
  ScratchDir() {
    char old[PATH_MAX];
    if (::getcwd(old, sizeof old)) old_ = old;
    char tmpl[] = "/tmp/vq-shell-XXXXXX";
    if (::mkdtemp(tmpl)) dir_ = tmpl;
    if (dir_.empty() || ::chdir(dir_.c_str()) != 0) throw std::runtime_error("no scratch folder");
  }
  ~ScratchDir() {
    if (!old_.empty() && ::chdir(old_.c_str()) != 0) return;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  void write(const std::string& name, const std::string& content) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << content;
  }
  std::string read(const std::string& name) const {
    std::ifstream f(dir_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir_ + "/" + name); }
  const std::string& path() const { return dir_; }

 private:
  std::string old_, dir_;
};
