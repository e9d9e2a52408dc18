// The quotes folder: one saved quote a file, listed newest first, each saved as a new file: a
// new quote with the next number of the folder, a quote saved again as its next version under
// the same number.
// What the files are called, which of them count and their lines in the list; the list box
// that shows them is the screens'.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "store/savedquote.h"

// A file of the folder, read.
struct FolderQuote {
  std::string file;  // the path
  std::time_t mtime = 0;
  SavedQuote sq;
  std::string bad;  // why the file is no saved quote; "" when it is
};

// A saved quote's file read: "" when it is one, else why not, naming the file. With text, the
// file's bytes as read.
std::string readquotefile(const std::string& path, SavedQuote& sq, std::string* text = nullptr);

// The folder's saved quotes (its ".txt" files), newest first; bad says why the folder cannot be
// listed (a missing folder holds none).
std::vector<FolderQuote> readquotes(const std::string& dir, std::string& bad);

// The quotes to list: all of them, or the latest versions only (no other quote replaces them),
// as indexes into quotes.
std::vector<int> shownquotes(const std::vector<FolderQuote>& quotes, bool every);

// Why a file is no quote, without its folder: the name stands beside it already.
std::string whynotquote(const FolderQuote& l);

// The list's line of a quote (reference, vehicle, style, total, version, day saved) or of a file
// that is none (its name and why), 75 columns; folderheading names the columns.
std::string folderline(const FolderQuote& l);
std::string folderheading();

// The last part of a path, as messages and the files that replace one another name it.
std::string filepart(const std::string& path);

// The quote on screen before it is saved: the file it was opened from or last saved to ("" for
// none), its reference and version.
struct QuoteBefore {
  std::string file, reference;
  int version = 0;
};

// Writes sq into dir as a new file, dated now. Of the same reference as before, it is the next
// version of that quote, following the latest version saved from it, and keeps the quote's
// number (its first version's); else it is a new quote, numbered after every quote there. ""
// and the file's path, or why nothing was written.
std::string savequotefile(const std::string& dir, SavedQuote& sq, const QuoteBefore& before, std::string& path);

// The customer's PDF copy of a saved quote: beside its file, the same name with ".pdf".
std::string copypdfpath(const std::string& savedfile);
