// The customer's copy as a PDF page (or pages). Declared here, made in copypdf_cairo.cpp, which
// alone knows cairo and pango: it forms its own library, linked only where a PDF is made.
#pragma once

#include <functional>
#include <string>

#include "documents/customercopy.h"

// The copy laid out on Letter (or A4) paper in a proportional font, its text selectable, the
// amounts right-aligned in one column; a page that is full carries on on the next, each page
// then numbered. "" and the file's bytes in pdf, or why it could not be made.
std::string copypdf(const CustomerCopy& c, bool a4, std::string& pdf);

// How a layer that may not link the renderer is handed it.
using CopyPdfMaker = std::function<std::string(const CustomerCopy&, bool, std::string&)>;

// The module's entry, found by name: copypdf behind a plain C name.
extern "C" void vq_copypdf(const CustomerCopy* c, int a4, std::string* pdf, std::string* why);
inline constexpr const char* copypdfentry = "vq_copypdf";
// The layout the entry expects of what it is handed: CustomerCopy with its sections and lines,
// and the entry's arguments. Bump it whenever any of them changes; the program refuses a module
// of another number (or of none) rather than hand it structs it would misread.
inline constexpr int copypdfabi = 2;  // 2: CustomerCopy::pagehead
extern "C" int vq_copypdfabi();
inline constexpr const char* copypdfabientry = "vq_copypdfabi";
