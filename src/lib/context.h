#pragma once

#include "shell/core/context.h"

namespace quillarc {

// The application context compiled into the program: configuration, the
// capability of the web view, and the embedded asset table.
shell::Context build_context();

constexpr const char* kProductName = "Quillarc";
constexpr const char* kVersion = "1.7.5";
constexpr const char* kIdentifier = "app.quillarc.desktop";

}  // namespace quillarc
