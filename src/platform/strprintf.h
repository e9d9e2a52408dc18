// printf into a std::string, of whatever length the text takes.
#pragma once

#include <cstdarg>
#include <string>

std::string vstrprintf(const char* fmt, va_list ap);
std::string strprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
