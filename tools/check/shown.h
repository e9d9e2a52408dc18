// Bytes of the data files on their way to a terminal: what a terminal would act on is shown
// as its byte value instead.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// `text` with every control byte written as <0xNN>: C0, DEL, and 0x80-0x9F (the C1 controls
// of an 8-bit terminal, and the second byte of one encoded in UTF-8). Line ends stay when
// `lines` is set, for output of several lines that the checker itself builds.
std::string shown(std::string_view text, bool lines = false);

// One report line: the text shown as above, then a line end.
void putline(FILE* out, std::string_view text);
