// What a terminal smaller than the screen shows instead of it.
#pragma once

#include <string>
#include <vector>

// The notice for a terminal of rows x cols, one string per row from the top, none longer than
// cols - 1 (the last column may wrap or scroll on some terminals), at most rows of them.
std::vector<std::string> smallnotice(int rows, int cols);
