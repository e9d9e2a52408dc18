// Test rig for the shell: a headless console with its App.
#pragma once

#include "platform/headless.h"
#include "shell/app.h"
#include "../scratchdir.h"

struct Rig {
  Headless con;
  App app{con, {}, {}, {}, 0};
};
