/*
 * Drives the dialog commands against a fake backend that stores each request together with the
 * callback that answers it. A test starts a command with call_later, inspects the recorded
 * request, then invokes the callback in the user's place and reads the answer. The tests also
 * follow what a choice leaves behind: the chosen path becomes open to the fs commands, and its
 * folder becomes the starting place of later dialogs.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "plugin_fakes.h"

namespace fs = std::filesystem;

namespace {

TEST(Dialogs, PickedPathsJoinTheScopeForTheRestOfTheRun) {
  ScratchDir home, volume;
  PluginApp app(home.path / "home");
  // The project is a directory picked as one item, and the file the app needs lies inside it. It
  // sits in a second scratch directory, outside the app's home, so it starts out of scope.
  fs::path package = volume.path / "Novel.scriv";
  fs::create_directories(package);
  std::ofstream(package / "Novel.scrivx") << "<binder/>";
  std::string binder = (package / "Novel.scrivx").string();
  // The refusal before the dialog matters: without it, the successful read further down would not
  // show that the choice opened the path.
  EXPECT_EQ(app.call("plugin:fs|read_text_file", {{"path", binder}}).error, "forbidden path: " + binder);

  auto open = call_later(*app.app, app.main(), "plugin:dialog|open",
                         {{"filters", {{{"name", "Scrivener Project"}, {"extensions", {"scriv"}}}}}});
  ASSERT_EQ(app.backend.opened.size(), 1u);
  EXPECT_EQ(app.backend.opened[0].filters[0].extensions, std::vector<std::string>{"scriv"});
  EXPECT_FALSE(open.answer->done) << "the dialog answers when the user has chosen";
  // Invoking the stored callback plays the user's choice. The backend always hands over a list,
  // but without "multiple" the command answers a single string.
  app.backend.open_answers.front()(std::vector<std::string>{package.string()});
  EXPECT_EQ(open.answer->value, package.string());
  EXPECT_EQ(app.call("plugin:fs|read_text_file", {{"path", binder}}).value, "<binder/>");

  std::string elsewhere = (volume.path / "Copy.qlrc").string();
  auto save = call_later(*app.app, app.main(), "plugin:dialog|save", {{"defaultPath", "Copy.qlrc"}});
  app.backend.save_answers.front()(elsewhere);
  EXPECT_EQ(save.answer->value, elsewhere);
  EXPECT_TRUE(app.call("plugin:fs|write_text_file", {{"path", elsewhere}, {"contents", "{}"}}).ok);
  // Choosing a file to save opens that file alone; a sibling in the same folder stays forbidden.
  // The first 15 characters are exactly "forbidden path:", so the path itself is not compared.
  EXPECT_EQ(app.call("plugin:fs|write_text_file", {{"path", (volume.path / "Other.qlrc").string()}, {"contents", "{}"}})
                .error.substr(0, 15),
            "forbidden path:");
}

TEST(Dialogs, DialogsStartInDocumentsThenInTheLastFolderUsedWithTheSuggestedName) {
  ScratchDir home, volume;
  PluginApp app(home.path);
  // Opens a save dialog, notes the path it would show and cancels it. Cancelling matters, because
  // a real choice would change the remembered folder and so the next result. It uses back() since
  // earlier requests stay in the lists.
  auto start = [&](const std::string& default_path) {
    auto save = call_later(*app.app, app.main(), "plugin:dialog|save", {{"defaultPath", default_path}});
    std::string shown = app.backend.saved.back().default_path;
    app.backend.save_answers.back()(std::nullopt);
    return shown;
  };
  EXPECT_EQ(start("Board.qlrc"), (home.path / "Board.qlrc").string())
      << "without a Documents folder, the home folder";
  fs::create_directories(app.dirs.document);
  EXPECT_EQ(start("Board.qlrc"), (app.dirs.document / "Board.qlrc").string());
  // Only the file name of a relative suggestion is used, so "../Board.qlrc" cannot lead out of the
  // starting folder. An absolute suggestion, as in the next check, is shown as given.
  EXPECT_EQ(start("../Board.qlrc"), (app.dirs.document / "Board.qlrc").string());
  EXPECT_EQ(start((volume.path / "Given.qlrc").string()), (volume.path / "Given.qlrc").string());

  fs::create_directories(volume.path / "Shared");
  auto save = call_later(*app.app, app.main(), "plugin:dialog|save", {{"defaultPath", "Board.qlrc"}});
  // This dialog is answered with a path, so its folder, Shared, replaces Documents as the start
  // for save and open alike.
  app.backend.save_answers.back()((volume.path / "Shared/Novel.qlrc").string());
  EXPECT_EQ(start("My Story.qlrc"), (volume.path / "Shared/My Story.qlrc").string());
  auto open = call_later(*app.app, app.main(), "plugin:dialog|open");
  EXPECT_EQ(app.backend.opened.back().default_path, (volume.path / "Shared").string());
}

TEST(Dialogs, CancelledDialogsAnswerNullAndMultipleAnswersAList) {
  ScratchDir home;
  PluginApp app(home.path);
  auto cancelled = call_later(*app.app, app.main(), "plugin:dialog|open");
  app.backend.open_answers.front()(std::nullopt);
  // Cancelling is a successful answer with a null value, not an error, so the page must test for
  // null.
  EXPECT_TRUE(cancelled.answer->ok);
  EXPECT_TRUE(cancelled.answer->value.is_null());

  auto many = call_later(*app.app, app.main(), "plugin:dialog|open", {{"multiple", true}});
  // back() is needed because the callback of the cancelled dialog is still at the front of the
  // list.
  app.backend.open_answers.back()(std::vector<std::string>{"/a.md", "/b.md"});
  EXPECT_EQ(many.answer->value, shell::Json({"/a.md", "/b.md"}));

  auto save = call_later(*app.app, app.main(), "plugin:dialog|save");
  app.backend.save_answers.front()(std::nullopt);
  EXPECT_TRUE(save.answer->value.is_null());
}

TEST(Dialogs, AnAnswersFileAnswersDialogsInTurnThenTheRealDialogShows) {
  ScratchDir home, volume;
  fs::path answers = volume.path / "answers.txt";
  fs::path chosen = volume.path / "Draft.md";
  std::ofstream(chosen) << "# A";
  // Three lines make three answers: a path, an empty line and another path. The file is written
  // before the app is built with it.
  std::ofstream(answers) << chosen.string() << "\n\n" << (volume.path / "Copy.qlrc").string() << "\n";
  PluginApp app(home.path, shell::atomic_write, answers);

  auto open = app.call("plugin:dialog|open");
  EXPECT_EQ(open.value, chosen.string());
  EXPECT_EQ(app.call("plugin:fs|read_text_file", {{"path", chosen.string()}}).value, "# A")
      << "an answered path joins the scope like a chosen one";
  // A cancelled dialog gives null even when several files were allowed, not an empty list.
  EXPECT_TRUE(app.call("plugin:dialog|open", {{"multiple", true}}).value.is_null()) << "an empty line cancels";
  // Open and save draw from the same queue, so the third line goes to this save dialog although
  // the first two went to open.
  EXPECT_EQ(app.call("plugin:dialog|save").value, (volume.path / "Copy.qlrc").string());
  EXPECT_TRUE(app.backend.opened.empty());
  EXPECT_TRUE(app.backend.saved.empty());

  auto shown = call_later(*app.app, app.main(), "plugin:dialog|open");
  EXPECT_EQ(app.backend.opened.size(), 1u) << "a used-up file leaves the dialog to the user";
  EXPECT_FALSE(shown.answer->done);
}

// Two confirmations are pending at once and are answered in reverse order, which shows that each
// callback reaches its own caller. A button label that is not given falls back to a default, such
// as "Cancel".
TEST(Dialogs, AConfirmationAnswersWhenTheUserDoes) {
  ScratchDir home;
  PluginApp app(home.path);
  auto yes = call_later(*app.app, app.main(), "plugin:dialog|confirm",
                        {{"message", "Delete this board?"}, {"okLabel", "Delete"}});
  auto no = call_later(*app.app, app.main(), "plugin:dialog|confirm", {{"message", "Discard?"}});
  ASSERT_EQ(app.backend.confirms.size(), 2u);
  EXPECT_EQ(app.backend.confirms[0].ok_label, "Delete");
  EXPECT_EQ(app.backend.confirms[1].cancel_label, "Cancel");
  EXPECT_FALSE(yes.answer->done);
  app.backend.confirm_answers[1](false);
  app.backend.confirm_answers[0](true);
  EXPECT_EQ(yes.answer->value, true);
  EXPECT_EQ(no.answer->value, false);

  EXPECT_TRUE(app.call("plugin:dialog|message", {{"message", "Saved."}, {"kind", "warning"}}).ok);
  EXPECT_EQ(app.backend.messages.at(0).kind, shell::MessageKind::warning);
  // Filters of the wrong shape are reported as an argument error that states the expected form.
  EXPECT_EQ(app.call("plugin:dialog|open", {{"filters", "qlrc"}}).error,
            "invalid args `filters` for command `open`: expected a list of {name, extensions}");
}

}  // namespace
