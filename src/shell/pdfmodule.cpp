// Loading the PDF module.
#include "shell/pdfmodule.h"

#include <dlfcn.h>

#include "shell/places.h"

namespace {

constexpr const char* modulename = "vquote-pdf.so";

std::string parentof(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/"
                                                       : path.substr(0, slash);
}

}  // namespace

std::vector<std::string> pdfmodulecandidates(const std::string& exe) {
  if (exe.empty()) return {};
  const std::string bin = parentof(exe), prefix = parentof(bin);
  return {bin + "/" + modulename, (prefix == "/" ? "" : prefix) + "/lib/vquote/" + modulename};
}

PdfModule::~PdfModule() {
  if (handle_) ::dlclose(handle_);
}

std::string PdfModule::make(const CustomerCopy& c, bool a4, std::string& pdf) {
  if (!entry_ && why_.empty()) {
    for (const std::string& f : pdfmodulecandidates(selfexe())) {
      handle_ = ::dlopen(f.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle_) {
        const char* e = ::dlerror();
        if (why_.empty() && e && std::string(e).find("No such file") == std::string::npos) why_ = e;
        continue;
      }
      entry_ = reinterpret_cast<decltype(entry_)>(::dlsym(handle_, copypdfentry));
      if (entry_) break;
      ::dlclose(handle_);
      handle_ = nullptr;
    }
    if (!entry_ && why_.empty()) why_ = std::string("the PDF module ") + modulename + " is not installed";
  }
  if (!entry_) return why_;
  std::string why;
  entry_(&c, a4 ? 1 : 0, &pdf, &why);
  return why;
}
