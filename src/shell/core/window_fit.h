#pragma once

#include "window.h"

namespace shell {

// The size a window opens at on a screen whose free area is `area` (logical
// pixels): the size asked for, made smaller where the area is smaller, but
// never below the window's minimum. A side of the area that is not known
// (zero) leaves that side as asked.
LogicalSize fit_to_screen(LogicalSize wanted, LogicalSize minimum, LogicalSize area);

}  // namespace shell
