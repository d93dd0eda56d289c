#pragma once

#include <gtk/gtk.h>

#include "shell/core/platform.h"

namespace shell::gtk {

// Native dialogs modal to `parent`; each calls `done` once, on the event loop.
void show_open_dialog(GtkWindow* parent, const OpenDialogOptions& options,
                      std::function<void(std::optional<std::vector<std::string>>)> done);
void show_save_dialog(GtkWindow* parent, const SaveDialogOptions& options,
                      std::function<void(std::optional<std::string>)> done);
void show_message_dialog(GtkWindow* parent, const MessageOptions& options, std::function<void()> done);
void show_confirm_dialog(GtkWindow* parent, const ConfirmOptions& options, std::function<void(bool)> done);

// The picked path as the open dialog answers it: a file inside a folder
// whose name ends in one of the filters' extensions (a package such as a
// ".scriv" project, which the file chooser can only enter) stands for that
// folder.
std::string package_or_path(const std::string& path, const std::vector<FileFilter>& filters);

}  // namespace shell::gtk
