// Loading the PDF module.
#include "shell/pdfmodule.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shell/places.h"

namespace {

constexpr const char* modulename = "vquote-pdf.so";

// "/usr/bin/vquote" gives "/usr/bin", "/vquote" gives "/", and a name without a slash gives ".".
std::string parentof(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/"
                                                       : path.substr(0, slash);
}

#if UINTPTR_MAX > 0xffffffffu
using Ehdr = Elf64_Ehdr;
using Phdr = Elf64_Phdr;
constexpr unsigned char elfclass = ELFCLASS64;
#else
using Ehdr = Elf32_Ehdr;
using Phdr = Elf32_Phdr;
constexpr unsigned char elfclass = ELFCLASS32;
#endif

// A short read counts as failure, so a file that ends inside a header is never taken as read.
bool readat(int fd, void* to, size_t n, off_t at) {
  return ::pread(fd, to, n, at) == static_cast<ssize_t>(n);
}

// The machine this program is built for, from its own header.
int ownmachine() {
  // Read once and kept for later calls. When the header cannot be read the value is -1, and
  // modulecheck then leaves out the machine test.
  static const int machine = [] {
    Ehdr h{};
    const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && readat(fd, &h, sizeof h, 0);
    if (fd >= 0) ::close(fd);
    return ok ? static_cast<int>(h.e_machine) : -1;
  }();
  return machine;
}

}  // namespace

std::vector<std::string> pdfmodulecandidates(const std::string& exe) {
  if (exe.empty()) return {};
  const std::string bin = parentof(exe), prefix = parentof(bin);
  // For /usr/bin/vquote this gives /usr/bin/vquote-pdf.so, then /usr/lib/vquote/vquote-pdf.so. A
  // prefix of "/" is dropped so that the second path does not start with two slashes.
  return {bin + "/" + modulename, (prefix == "/" ? "" : prefix) + "/lib/vquote/" + modulename};
}

std::string modulecheck(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO of this name would wait for a writer; the regular-file test
  // below then turns it down.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // Other failures, such as a refused permission, return "" so that dlopen is tried and gives its
  // own reason.
  if (fd < 0) return errno == ENOENT ? "missing" : "";
  struct stat st {};
  Ehdr h{};
  // The order matters: the header fields are looked at only after the whole header has been read.
  // The entry size must equal Phdr because the loop below steps through the table by that size.
  bool good = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && readat(fd, &h, sizeof h, 0) &&
              std::memcmp(h.e_ident, ELFMAG, SELFMAG) == 0 && h.e_ident[EI_CLASS] == elfclass && h.e_type == ET_DYN &&
              (ownmachine() < 0 || h.e_machine == ownmachine()) && h.e_phentsize == sizeof(Phdr);
  // The loader maps what the headers say is there: a file cut short faults inside dlopen.
  const unsigned long long size = good ? static_cast<unsigned long long>(st.st_size) : 0;
  // A section table at 9000 with 30 entries of 64 bytes needs 10920 bytes, so a file of 10000 is
  // damaged. An offset of 0 means there is no such table.
  if (good && h.e_shoff && h.e_shoff + 1ull * h.e_shnum * h.e_shentsize > size) good = false;
  if (good && h.e_phoff + 1ull * h.e_phnum * h.e_phentsize > size) good = false;
  for (unsigned k = 0; good && k < h.e_phnum; ++k) {
    Phdr p{};
    // Only PT_LOAD segments have their extent checked, since those are the ones the loader maps
    // from the file.
    good = readat(fd, &p, sizeof p, static_cast<off_t>(h.e_phoff + 1ull * k * sizeof p)) &&
           (p.p_type != PT_LOAD || p.p_offset + 1ull * p.p_filesz <= size);
  }
  ::close(fd);
  return good ? "" : "damaged";
}

PdfModule::~PdfModule() {
  if (handle_) ::dlclose(handle_);
}

// The search runs until it has either an entry point or a reason. Both are kept, so a failed
// search is not repeated and later calls return the same reason.
std::string PdfModule::make(const CustomerCopy& c, bool a4, std::string& pdf) {
  if (!entry_ && why_.empty()) {
    for (const std::string& f : candidates_.empty() ? pdfmodulecandidates(selfexe()) : candidates_) {
      const std::string state = modulecheck(f);
      // A missing file passes the search on to the next candidate, while a damaged one ends it, so
      // that the user hears of the broken file.
      if (state == "missing") continue;
      if (state == "damaged") {
        why_ = "the PDF module " + f + " is damaged: reinstall";
        break;
      }
      // RTLD_NOW makes an unresolved symbol fail here, not in the middle of making a PDF.
      handle_ = ::dlopen(f.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle_) {
        const char* e = ::dlerror();
        if (why_.empty() && e && std::string(e).find("No such file") == std::string::npos) why_ = e;
        continue;
      }
      entry_ = reinterpret_cast<decltype(entry_)>(::dlsym(handle_, copypdfentry));
      const auto abi = reinterpret_cast<int (*)()>(::dlsym(handle_, copypdfabientry));
      // C++ objects cross this boundary by pointer, so both sides must agree on their layout; the
      // number is compared before the entry is ever called.
      if (entry_ && abi && abi() == copypdfabi) break;
      why_ = "the PDF module " + f +
             (entry_ ? " was built for another version: reinstall" : std::string(" has no entry point ") + copypdfentry + ": reinstall");
      // Cleared before the module is unloaded, so that no pointer into it remains.
      entry_ = nullptr;
      ::dlclose(handle_);
      handle_ = nullptr;
      break;
    }
    if (!entry_ && why_.empty()) why_ = std::string("the PDF module ") + modulename + " is not installed";
  }
  // Tests the entry and not the reason, because why_ may still hold an earlier candidate's load
  // error after a later one succeeded.
  if (!entry_) return why_;
  // A failure of this one copy stays local, so the next call tries the renderer again.
  std::string why;
  entry_(&c, a4 ? 1 : 0, &pdf, &why);
  return why;
}
