// Line numbers of places in a data file, counted as the readers count them for their reports.
#pragma once

#include <string>
#include <vector>

// The line (from 1) on which each byte offset of pos lies; 0 for an offset past the end, and
// every one 0 when the file does not open. One read of the file, however many offsets.
std::vector<int> linesat(const std::string& file, const std::vector<long>& pos);
