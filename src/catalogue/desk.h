// Desk settings: what belongs to one desk rather than to the shared catalogue (the salesperson,
// the printer, the PDF command, where quotes are kept), from a file of the user's own, read
// after the configuration and overriding it.
#pragma once

#include <string>
#include <vector>

#include "catalogue/config.h"

// $XDG_CONFIG_HOME/vquote/desk.cfg, or ~/.config/vquote/desk.cfg when that is unset or not an
// absolute path; "" when neither tells where home is.
std::string deskfile();

// The settings of the desk file at path applied to cfg. A missing file changes nothing and is
// no problem; each line it does not take is told as "path:line: why".
std::vector<std::string> readdesk(Config& cfg, const std::string& path);

// Why the printer named printer may not be one: it is one of files (those the program reads),
// the desk settings file, or the quotes folder or a file in it (saved quotes, their PDFs), by
// whatever name (a link, ./, ..). "" when it may be.
std::string printerclash(const std::string& printer, const std::vector<std::string>& files,
                         const std::string& quotesdir);
