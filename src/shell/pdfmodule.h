// The PDF renderer as a module loaded on the first customer's copy, so that the program
// holds none of cairo and pango until it makes a PDF.
#pragma once

#include <string>
#include <vector>

#include "pdf/copypdf.h"

class PdfModule {
 public:
  PdfModule() = default;
  ~PdfModule();
  PdfModule(const PdfModule&) = delete;
  PdfModule& operator=(const PdfModule&) = delete;

  // copypdf through the module, loaded the first time; why it is missing otherwise.
  std::string make(const CustomerCopy& c, bool a4, std::string& pdf);
  // Where to look instead of beside the program (tests).
  void lookin(std::vector<std::string> files) { candidates_ = std::move(files); }

 private:
  void* handle_ = nullptr;
  void (*entry_)(const CustomerCopy*, int, std::string*, std::string*) = nullptr;
  std::string why_;
  std::vector<std::string> candidates_;
};

// Where the module may be, for the program at exe: beside it (a build folder), then under its
// prefix's lib/vquote.
std::vector<std::string> pdfmodulecandidates(const std::string& exe);

// Whether the module file at path can be handed to the loader: "" when it is whole (an ELF
// shared object of this machine, every part its headers name inside the file), "missing", or
// "damaged" (cut short, not such a file): the loader would fault on a file cut short.
std::string modulecheck(const std::string& path);
