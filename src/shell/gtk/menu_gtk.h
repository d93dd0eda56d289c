#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtk/gtk.h>

#include "shell/core/app.h"
#include "shell/core/menu.h"

namespace shell::gtk {

// Shows the menu bar on the application's windows: one action "app.<id>" per
// item with an id (check items as boolean-state actions), accelerators set for
// those actions, and the items observed so that later changes of enabled,
// checked and accelerator reach the actions. Activating an item calls
// `core.on_menu_event(id)`. Standard items without an equivalent here
// (services, hide, hide others, show all) are left out.
void install_menu_bar(GtkApplication* app, shell::App& core, std::shared_ptr<shell::Menu> bar);

// Takes every accelerator of the application away while `held` (the
// window's shortcuts run before the web view sees a key, so a page could
// never record a combination the menu uses) and gives them back when
// released. Accelerators set while held take effect on release.
void hold_accelerators(GtkApplication* app, bool held);

// Quit as the user asks for it: the main window's page may hold the program
// open for unsaved work (its close guard), and the windows' state is stored.
// The menu's Quit and a SIGTERM from the session both end the program here.
// Given `answer_within`, a page that has not closed its window by then no
// longer holds the program: the session is ending whatever the page does,
// and what the page keeps of unsaved work is already on disk, still marked
// unsaved, so the next start brings it back.
void quit_application(shell::App& core, GtkApplication* app, std::optional<guint> answer_within_seconds = std::nullopt);

// The accelerator in GTK's syntax ("<Control><Shift>s"); nothing for a key
// that has no GTK name.
std::optional<std::string> gtk_accelerator(const shell::Accelerator& accelerator);

}  // namespace shell::gtk
