// The PDF renderer as a module loaded on the first customer's copy, so that the program
// holds none of cairo and pango until it makes a PDF.
#pragma once

#include <string>
#include <vector>

#include "pricing/copypdf.h"

class PdfModule {
 public:
  PdfModule() = default;
  ~PdfModule();
  PdfModule(const PdfModule&) = delete;
  PdfModule& operator=(const PdfModule&) = delete;

  // copypdf through the module, loaded the first time; why it is missing otherwise.
  std::string make(const CustomerCopy& c, bool a4, std::string& pdf);

 private:
  void* handle_ = nullptr;
  void (*entry_)(const CustomerCopy*, int, std::string*, std::string*) = nullptr;
  std::string why_;
};

// Where the module may be, for the program at exe: beside it (a build folder), then under its
// prefix's lib/vquote.
std::vector<std::string> pdfmodulecandidates(const std::string& exe);
