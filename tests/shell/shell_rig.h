// Test rig for the shell: a headless console with its App.
#pragma once

#include "platform/headless.h"
#include "shell/app.h"
#include "../scratchdir.h"

#include <cstdlib>

struct Rig {
  // The desk settings of whoever runs the tests are no part of them; a test that wants some
  // points this elsewhere.
  Rig() { ::setenv("XDG_CONFIG_HOME", "/nonexistent/vquote-tests", 1); }
  Headless con;
  App app{con, {}, {}, {}, 0};
};
