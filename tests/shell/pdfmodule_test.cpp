// The PDF module is looked at before it is loaded: one cut short, or no module at all, is said
// so, and never brings the program down inside the loader.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "../scratchdir.h"
#include "shell/pdfmodule.h"

namespace {

// A module the build made, beside the test program: the renderer, or one of another version.
std::string builtmodule(const char* name = "vquote-pdf.so") {
  char exe[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string path = n > 0 ? std::string(exe, static_cast<size_t>(n)) : "";
  return path.substr(0, path.rfind('/') + 1) + name;
}

std::string bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A shared library this test has loaded, which has no entry of the module's.
std::string otherlibrary() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const size_t at = line.find('/');
    if (at != std::string::npos && line.find("/libc.so") != std::string::npos) return line.substr(at);
  }
  return "";
}

TEST(PdfModule, OneCutShortOrWithoutItsEntryIsSaidSo) {
  const std::string good = bytes(builtmodule());
  ASSERT_GT(good.size(), 20000u) << builtmodule();
  ScratchDir dir;
  dir.write("whole.so", good);
  dir.write("cut.so", good.substr(0, 20000));
  dir.write("header.so", good.substr(0, 64));
  dir.write("text.so", "not a module\n");
  const struct {
    const char* file;
    const char* state;
  } cases[] = {{"whole.so", ""}, {"cut.so", "damaged"}, {"header.so", "damaged"}, {"text.so", "damaged"}, {"none.so", "missing"}};
  for (const auto& c : cases) EXPECT_EQ(modulecheck(dir.path() + "/" + c.file), c.state) << c.file;

  const CustomerCopy copy{};
  for (const char* f : {"cut.so", "text.so"}) {
    PdfModule m;
    m.lookin({dir.path() + "/none.so", dir.path() + "/" + f});
    std::string pdf;
    EXPECT_EQ(m.make(copy, false, pdf), "the PDF module " + dir.path() + "/" + f + " is damaged: reinstall");
    EXPECT_TRUE(pdf.empty());
  }
  const std::string libc = otherlibrary();
  ASSERT_FALSE(libc.empty());
  PdfModule noentry;
  noentry.lookin({libc});
  std::string pdf;
  EXPECT_EQ(noentry.make(copy, false, pdf), "the PDF module " + libc + " has no entry point vq_copypdf: reinstall");
  PdfModule none;
  none.lookin({dir.path() + "/none.so"});
  EXPECT_EQ(none.make(copy, false, pdf), "the PDF module vquote-pdf.so is not installed");
}

// The module the build made is the one this program expects: its number is this build's, and
// it makes a PDF through the loader.
TEST(PdfModule, TheBuiltModuleLoadsAndCarriesThisBuildsNumber) {
  void* h = ::dlopen(builtmodule().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(h, nullptr) << ::dlerror();
  const auto abi = reinterpret_cast<int (*)()>(::dlsym(h, copypdfabientry));
  ASSERT_NE(abi, nullptr);
  EXPECT_EQ(abi(), copypdfabi);
  ::dlclose(h);

  CustomerCopy copy;
  copy.dealername = "Harbour Motors";
  copy.sections.push_back({"Price", {{CopyLine::Kind::money, "Total", "", 1234500, 0}}, false});
  PdfModule m;
  m.lookin({builtmodule()});
  std::string pdf;
  EXPECT_EQ(m.make(copy, false, pdf), "");
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
}

// A module of another version (another number, or none, as before the number was kept) is
// refused before its entry is called: it would misread the copy handed to it.
TEST(PdfModule, OneBuiltForAnotherVersionIsRefused) {
  for (const char* name : {"otherabi-pdf.so", "noabi-pdf.so"}) {
    const std::string f = builtmodule(name);
    ASSERT_EQ(modulecheck(f), "") << f;
    PdfModule m;
    m.lookin({f, builtmodule()});
    std::string pdf;
    EXPECT_EQ(m.make(CustomerCopy{}, false, pdf), "the PDF module " + f + " was built for another version: reinstall");
    EXPECT_TRUE(pdf.empty()) << name;
  }
}

}  // namespace
