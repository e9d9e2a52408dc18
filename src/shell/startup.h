// Start-up, switches, logo screen, main menu and shut-down of the program.
#pragma once

#include <string>
#include <vector>

#include "shell/app.h"

// VQ_VERSION comes from the build, which keeps the one copy of the version.
inline constexpr const char* verno = "Ver " VQ_VERSION;
inline constexpr const char* copyright = "Copyright (c) 2026 vquote developers.  All rights reserved.";

// Each argument counts by its first character only: d debug, b BIOS output, m mono,
// s memory report, q/Q quit entry shows the logo instead of ending.
void parseswitches(Switches& sw, int argc, const char* const* argv);
// What the command line asks for before the terminal is touched: --help or -h, --version.
enum class Request { run,
                     help,
                     version };
Request request(int argc, const char* const* argv);
// The text --help prints: the switches, one line each, and where the data files are read.
const char* usage();
// The files the configuration names for reading, as they would be opened now: the printer
// must be none of them.
std::vector<std::string> datafiles(const Config& cfg);
// Attributes for the video mode, one hide request, both configuration files, the printer.
void init(App& app, int videomode);
// The logo screen; waits for one key.
void logo(App& app);
// init, logo and the memory report, in start-up order.
void startup(App& app, int videomode);
// What operchoice gives for Ctrl-F10: above every entry's index.
inline constexpr int menuquit = 10;
// The main menu: index of the chosen entry, or menuquit.
int operchoice(App& app);
// Runs the chosen activities until the quit entry or Ctrl-F10.
void mainloop(App& app);
// Printer closed, text buffer released, screen cleared in attribute 7, cursor shown.
void shutdown(App& app);
