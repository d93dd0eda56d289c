/*
 * Builds the native GTK dialogs for opening, saving, messages and confirmation, and hands the
 * user's answer to a callback. The show functions return as soon as the dialog is on screen, so
 * whatever the answer needs is moved to the heap and freed once the dialog is done with it. The
 * two file dialogs share the chooser helpers and read the picked files back as local paths; the
 * message and confirm dialogs both go through run_message. An open dialog also maps files picked
 * inside a package folder to the folder itself, using the same filters it showed.
 */
#include "dialog_gtk.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "gobject_ptr.h"

namespace shell::gtk {
namespace {

// Works byte by byte; the unsigned char parameter matters, because std::tolower is undefined for
// the negative values a plain char can hold in UTF-8 text.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A pattern that matches the extension in any case: "scriv" → "*.[sS][cC]…".
std::string any_case_pattern(const std::string& extension) {
  std::string pattern = "*.";
  for (unsigned char c : extension) {
    if (std::isalpha(c)) {
      pattern += '[';
      pattern += static_cast<char>(std::tolower(c));
      pattern += static_cast<char>(std::toupper(c));
      pattern += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']') {
      pattern += '[';
      pattern += static_cast<char>(c);
      pattern += ']';
    } else {
      pattern += static_cast<char>(c);
    }
  }
  return pattern;
}

// The chooser keeps its own reference to a filter, so the one made here is dropped after adding.
// With no filters given, "All Files" is left out too, since an unfiltered chooser shows everything
// already.
void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters, bool with_all_files) {
  for (const auto& f : filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.name.c_str());
    for (const auto& ext : f.extensions) gtk_file_filter_add_pattern(filter, any_case_pattern(ext).c_str());
    gtk_file_chooser_add_filter(chooser, filter);
    g_object_unref(filter);
  }
  if (with_all_files && !filters.empty()) {
    GtkFileFilter* all = gtk_file_filter_new();
    gtk_file_filter_set_name(all, "All Files");
    gtk_file_filter_add_pattern(all, "*");
    gtk_file_chooser_add_filter(chooser, all);
    g_object_unref(all);
  }
}

// A default path is a folder to start in, a file name to suggest, or both.
void apply_default_path(GtkFileChooser* chooser, const std::string& default_path, bool suggest_name) {
  if (default_path.empty()) return;
  std::filesystem::path p(default_path);
  std::error_code ec;
  // The error_code overload makes a path that cannot be examined count as no directory instead of
  // throwing. An existing folder is only a place to start, so its last component is not suggested
  // as a name.
  if (p.is_absolute() && std::filesystem::is_directory(p, ec)) {
    GObjectPtr<GFile> dir(g_file_new_for_path(p.c_str()));
    gtk_file_chooser_set_current_folder(chooser, dir.get(), nullptr);
    return;
  }
  if (p.is_absolute() && p.has_parent_path() && std::filesystem::is_directory(p.parent_path(), ec)) {
    GObjectPtr<GFile> dir(g_file_new_for_path(p.parent_path().c_str()));
    gtk_file_chooser_set_current_folder(chooser, dir.get(), nullptr);
  }
  // Reached for a file path or a relative one. When saving, "/home/docs/Draft.txt" starts in
  // /home/docs, if that exists, and suggests "Draft.txt"; a bare "Draft.txt" leaves the folder to
  // the chooser and only suggests the name.
  if (suggest_name && !p.filename().empty()) gtk_file_chooser_set_current_name(chooser, p.filename().c_str());
}

// Keeps the callback and the owning reference to the native chooser until the response handler has
// run; that handler releases both.
template <typename Done>
struct ChooserJob {
  GtkFileChooserNative* native;
  Done done;
};

std::vector<std::string> chosen_paths(GtkFileChooser* chooser) {
  std::vector<std::string> paths;
  GObjectPtr<GListModel> files(gtk_file_chooser_get_files(chooser));
  for (guint i = 0, n = g_list_model_get_n_items(files.get()); i < n; ++i) {
    // The list model returns a new reference for the item, which the GObjectPtr takes over and
    // releases.
    GObjectPtr<GFile> file(G_FILE(g_list_model_get_item(files.get(), i)));
    // A file without a local path gives null here and is skipped, so the result can be empty even
    // after the user accepted.
    if (char* path = g_file_get_path(file.get())) {
      paths.emplace_back(path);
      g_free(path);
    }
  }
  return paths;
}

// The caller owns the returned reference; no widget tree keeps a native chooser alive.
GtkFileChooserNative* new_chooser(GtkWindow* parent, const std::string& title, GtkFileChooserAction action,
                                  const char* accept) {
  return gtk_file_chooser_native_new(title.c_str(), parent, action, accept, "_Cancel");
}

// Calls done exactly once, with the button's response or, if the dialog goes away unanswered, with
// GTK_RESPONSE_DELETE_EVENT. The callback belongs to the signal connection, whose destroy notifier
// deletes it.
void run_message(GtkWindow* parent, GtkMessageType type, GtkButtonsType buttons, const std::string& heading,
                 const std::string& detail, std::function<void(GtkDialog*)> add_buttons,
                 std::function<void(int)> done) {
  // The heading goes through "%s" because GTK takes a printf format here; a percent sign in the
  // text would otherwise be read as a conversion.
  GtkWidget* dialog = gtk_message_dialog_new(parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), type, buttons,
                                             "%s", heading.c_str());
  if (!detail.empty()) gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", detail.c_str());
  if (add_buttons) add_buttons(GTK_DIALOG(dialog));
  auto* callback = new std::function<void(int)>(std::move(done));
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(+[](GtkDialog* d, int response, gpointer data) {
        auto* fn = static_cast<std::function<void(int)>*>(data);
        // Answer once: a dialog destroyed with its parent answers no more.
        if (*fn) std::exchange(*fn, nullptr)(response);
        gtk_window_destroy(GTK_WINDOW(d));
      }),
      callback, +[](gpointer data, GClosure*) {
        auto* fn = static_cast<std::function<void(int)>*>(data);
        // Still set only if no response came, as the handler empties the function before calling
        // it.
        if (*fn) (*fn)(GTK_RESPONSE_DELETE_EVENT);
        delete fn;
      },
      GConnectFlags(0));
  gtk_window_present(GTK_WINDOW(dialog));
}

}  // namespace

// Climbs from the folder holding the path towards the root and returns the nearest one whose name
// ends in a filter's extension. With "scriv", "/w/Novel.scriv/Files/a.rtf" tries "Files", then
// gives "/w/Novel.scriv". Only names are compared, without regard to case, and the disk is not
// consulted. A path with no such folder above it comes back unchanged.
std::string package_or_path(const std::string& path, const std::vector<FileFilter>& filters) {
  std::filesystem::path p(path);
  for (std::filesystem::path dir = p.parent_path(); dir.has_relative_path(); dir = dir.parent_path()) {
    std::string name = lower(dir.filename().string());
    for (const auto& f : filters) {
      for (const auto& ext : f.extensions) {
        std::string suffix = "." + lower(ext);
        // An empty extension would match any name ending in a dot, and the size test keeps a
        // folder named just ".scriv" from counting as a package.
        if (!ext.empty() && name.size() > suffix.size() && name.ends_with(suffix)) return dir.string();
      }
    }
  }
  return path;
}

// Answers nullopt when the user cancels; an accepted choice gives a list, which is empty if
// nothing picked has a local path.
void show_open_dialog(GtkWindow* parent, const OpenDialogOptions& options,
                      std::function<void(std::optional<std::vector<std::string>>)> done) {
  auto action = options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
  std::string title = options.title.empty() ? (options.directory ? "Choose a Folder" : "Open") : options.title;
  GtkFileChooserNative* native = new_chooser(parent, title, action, options.directory ? "_Select" : "_Open");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
  gtk_file_chooser_set_select_multiple(chooser, options.multiple);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
  if (!options.directory) add_filters(chooser, options.filters, true);
  // No name is suggested, as GTK allows a current name only in a chooser that saves.
  apply_default_path(chooser, options.default_path, false);

  using Done = std::function<void(std::optional<std::vector<std::string>>)>;
  auto* job = new ChooserJob<Done>{native, std::move(done)};
  // Empty when choosing folders, so package_or_path then returns the picked folder as it is.
  auto filters = std::make_shared<std::vector<FileFilter>>(options.directory ? std::vector<FileFilter>{} : options.filters);
  // Tied to the chooser's lifetime: the response handler must read the filters before it drops the
  // chooser's reference.
  g_object_set_data_full(G_OBJECT(native), "quillarc-filters", new std::shared_ptr<std::vector<FileFilter>>(filters),
                         +[](gpointer p) { delete static_cast<std::shared_ptr<std::vector<FileFilter>>*>(p); });
  g_signal_connect(native, "response", G_CALLBACK(+[](GtkNativeDialog* d, int response, gpointer data) {
                     auto* job = static_cast<ChooserJob<Done>*>(data);
                     std::optional<std::vector<std::string>> answer;
                     if (response == GTK_RESPONSE_ACCEPT) {
                       auto* filters = static_cast<std::shared_ptr<std::vector<FileFilter>>*>(
                           g_object_get_data(G_OBJECT(d), "quillarc-filters"));
                       std::vector<std::string> paths;
                       for (const auto& p : chosen_paths(GTK_FILE_CHOOSER(d))) {
                         std::string picked = package_or_path(p, **filters);
                         // Two files picked inside one package both map to its folder, which is
                         // reported once, in the place of the first.
                         if (std::find(paths.begin(), paths.end(), picked) == paths.end()) paths.push_back(picked);
                       }
                       answer = std::move(paths);
                     }
                     job->done(std::move(answer));
                     g_object_unref(job->native);
                     delete job;
                   }),
                   job);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
}

void show_save_dialog(GtkWindow* parent, const SaveDialogOptions& options,
                      std::function<void(std::optional<std::string>)> done) {
  GtkFileChooserNative* native =
      new_chooser(parent, options.title.empty() ? "Save" : options.title, GTK_FILE_CHOOSER_ACTION_SAVE, "_Save");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
  add_filters(chooser, options.filters, false);
  apply_default_path(chooser, options.default_path, true);

  using Done = std::function<void(std::optional<std::string>)>;
  auto* job = new ChooserJob<Done>{native, std::move(done)};
  g_signal_connect(native, "response", G_CALLBACK(+[](GtkNativeDialog* d, int response, gpointer data) {
                     auto* job = static_cast<ChooserJob<Done>*>(data);
                     std::optional<std::string> answer;
                     if (response == GTK_RESPONSE_ACCEPT) {
                       auto paths = chosen_paths(GTK_FILE_CHOOSER(d));
                       // Cancelling and accepting a place without a local path both leave the
                       // answer as nullopt.
                       if (!paths.empty()) answer = paths.front();
                     }
                     job->done(std::move(answer));
                     g_object_unref(job->native);
                     delete job;
                   }),
                   job);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
}

void show_message_dialog(GtkWindow* parent, const MessageOptions& options, std::function<void()> done) {
  GtkMessageType type = options.kind == MessageKind::error     ? GTK_MESSAGE_ERROR
                        : options.kind == MessageKind::warning ? GTK_MESSAGE_WARNING
                                                               : GTK_MESSAGE_INFO;
  bool titled = !options.title.empty();
  // Without a title the message itself becomes the heading and the detail stays empty. Closing the
  // dialog calls done just as OK does.
  run_message(parent, type, GTK_BUTTONS_OK, titled ? options.title : options.message, titled ? options.message : "",
              nullptr, [done = std::move(done)](int) { done(); });
}

void show_confirm_dialog(GtkWindow* parent, const ConfirmOptions& options, std::function<void(bool)> done) {
  bool titled = !options.title.empty();
  run_message(
      parent, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, titled ? options.title : options.message,
      titled ? options.message : "",
      [&](GtkDialog* d) {
        gtk_dialog_add_button(d, options.cancel_label.c_str(), GTK_RESPONSE_CANCEL);
        gtk_dialog_add_button(d, options.ok_label.c_str(), GTK_RESPONSE_OK);
        gtk_dialog_set_default_response(d, GTK_RESPONSE_OK);
      },
      [done = std::move(done)](int response) { done(response == GTK_RESPONSE_OK); });
}

}  // namespace shell::gtk
