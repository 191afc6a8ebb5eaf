// Performing a row: each kind with each modifier, invalid rows, learning, pastes into the
// window the user came from, workflow runs, Tab completion and one folder up.
#include <fstream>

#include "app/launcher/controller_fixture.hpp"
#include "launcher/kinds/own_settings_item.hpp"

namespace vesk::testing {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

// Performs a single row as the panel would, with the modifier passed as a plain number.
class ActivationTest : public LauncherControllerTest {
 protected:
  void perform(const launcher::Row& target, int modifier) {
    if (!controller().isVisible()) controller().show();
    // The results get a header as row 0, so the one item is row 1. An already visible panel is not
    // shown again, which keeps a query or mode set before the call.
    showItems({target});
    controller().activate(1, modifier);
  }
};

TEST_F(ActivationTest, KindsByModifier) {
  struct Case {
    launcher::Row target;
    int modifier;
    Strings requests;
  };
  const auto app = row(ItemKind::application, "app:c", "Calendar", "/apps/cal.desktop");
  // This row has both a path and a URL. The URL is what gets opened, and a modifier that reveals
  // an application makes no difference to it.
  const auto pane = row(ItemKind::systemSetting, "pane:d", "Displays", "/apps/displays.desktop",
                        "x-apple.systempreferences:gnome-display-panel");
  const auto file = row(ItemKind::file, "file:r", "r.pdf", "/docs/r.pdf");
  const auto folder = row(ItemKind::folder, "file:d", "docs", "/docs");
  const auto web = row(ItemKind::webSearch, "web:g", "Search", std::nullopt, "https://g.example/?q=x");
  // For an application 1 and 2 reveal it, while 0, 3 and 4 open it. A web search has no file to
  // reveal and opens its URL with a modifier too.
  const Case cases[] = {
      {app, 0, {"openApplication /apps/cal.desktop"}},
      {app, 1, {"reveal /apps/cal.desktop"}},
      {app, 2, {"reveal /apps/cal.desktop"}},
      {app, 3, {"openApplication /apps/cal.desktop"}},
      {app, 4, {"openApplication /apps/cal.desktop"}},
      {pane, 1, {"openURL x-apple.systempreferences:gnome-display-panel"}},
      {file, 0, {"openFile /docs/r.pdf"}},
      {file, 2, {"reveal /docs/r.pdf"}},
      {file, 4, {"openFile /docs/r.pdf"}},
      {folder, 1, {"reveal /docs"}},
      {web, 1, {"openURL https://g.example/?q=x"}},
  };
  for (const Case& c : cases) {
    // The requests are cleared for each case, so each comparison sees just what that row asked
    // for. Every case hides the panel, and perform shows it again for the next one.
    workspace.requests.clear();
    perform(c.target, c.modifier);
    EXPECT_EQ(workspace.requests, c.requests) << c.target.result.item.title << " with " << c.modifier;
    EXPECT_FALSE(controller().isVisible());
  }
}

TEST_F(ActivationTest, FindModeRevealsFilesWhateverIsHeld) {
  controller().show();
  // The trailing space is part of what enters the mode. Outside it, the same file with modifier 0
  // would be opened, as in KindsByModifier.
  setQuery("find ");
  ASSERT_EQ(session().mode(), LauncherMode::find);
  perform(row(ItemKind::file, "file:r", "r.pdf", "/docs/r.pdf"), 0);
  EXPECT_EQ(workspace.requests, (Strings{"reveal /docs/r.pdf"}));
}

TEST_F(ActivationTest, RowsThatCannotBePerformedStayAndLearnNothing) {
  controller().show();
  auto incomplete = row(ItemKind::workflow, "wf:W:N:0:x", "x");
  incomplete.result.item.isValid = false;
  // An invalid row with a completion is a step on the way: Enter puts the completion in the field,
  // and no use is recorded because nothing was performed.
  incomplete.result.item.autocomplete = "repo vesk";
  perform(incomplete, 0);
  EXPECT_EQ(fieldText(), "repo vesk");
  EXPECT_EQ(model().engine().useCount("wf:W:N:0:x"), 0);

  // Without a completion an invalid row has nothing to offer, so it only beeps.
  auto dead = row(ItemKind::webSearch, "web:x", "x");
  dead.result.item.isValid = false;
  perform(dead, 0);
  EXPECT_EQ(alerts.beeps, 1);
  // These rows are not marked invalid but still lead nowhere: a file without a path, an
  // informational row, and a clipboard row whose entry the history does not hold. None may hide
  // the panel or reach the workspace.
  perform(row(ItemKind::file, "file:none", "nowhere"), 0);
  perform(row(ItemKind::action, "info:x", "Nothing found"), 0);
  perform(row(ItemKind::clipboard, "clip:gone", "gone", std::nullopt, "gone"), 0);
  EXPECT_TRUE(controller().isVisible());
  EXPECT_TRUE(workspace.requests.empty());
}

TEST_F(ActivationTest, LearningOnlyWithoutAMode) {
  const auto web = row(ItemKind::application, "app:c", "Calendar", "/apps/cal.desktop");
  controller().show();
  setQuery("cal");
  perform(web, 0);
  EXPECT_EQ(model().engine().useCount("app:c"), 1);
  controller().show();
  // This query enters a mode. Performing the same row there leaves the count at 1, so choices made
  // under a mode do not shift the ranking of plain searches.
  setQuery("' cal");
  ASSERT_TRUE(session().mode());
  perform(web, 0);
  EXPECT_EQ(model().engine().useCount("app:c"), 1);
}

TEST_F(ActivationTest, CalculatorsAndSnippetsCopyOrGoIntoTheWindowTheUserCameFrom) {
  controller().show();
  perform(row(ItemKind::calculator, "calc:0", "42", std::nullopt, "42"), 0);
  EXPECT_EQ(clipboard.text(), "42");
  // The clipboard ignores changes until this moment. A time already past means the copied result
  // is treated like any other copy, unlike a paste of a history entry, which sets it ahead.
  EXPECT_LE(clipboard.ignorePasteboardChangesUntil(), scheduler_.now()) << "a plain copy is recorded in history";

  controller().show();
  // Set after show, so the controller still remembers the editor as the window it was shown over
  // and has to ask for it before pasting.
  applications.setActive(std::nullopt);  // the panel has the focus
  // For a calculation 0 copies and 1 pastes. For a snippet below it is the other way round: 0
  // pastes and 1 copies.
  perform(row(ItemKind::calculator, "calc:0", "42", std::nullopt, "42"), 1);
  ASSERT_FALSE(applications.activations.empty());
  EXPECT_EQ(applications.activations.back(), kEditor.window) << "the window the panel was shown over comes back";
  scheduler_.advance(100ms);
  EXPECT_EQ(keys.posted, (std::vector<PostedKey>{ctrlV}));
  EXPECT_EQ(clipboard.text(), "42");

  keys.posted.clear();
  // Copying keeps the placeholder as written; it is not replaced by the clipboard's text.
  perform(row(ItemKind::snippet, "snip:1", "Sig", std::nullopt, "Best,\n{clipboard}"), 1);
  EXPECT_EQ(clipboard.text(), "Best,\n{clipboard}") << "copied raw";
  controller().show();
  perform(row(ItemKind::snippet, "snip:1", "Sig", std::nullopt, "Best, Ada"), 0);
  scheduler_.advance(100ms);
  EXPECT_EQ(keys.posted, (std::vector<PostedKey>{ctrlV}));
  EXPECT_EQ(clipboard.text(), "Best, Ada");
}

TEST_F(ActivationTest, ClipboardEntriesPasteWithCtrlVAndShiftInsertInTerminalsAndUnknownApplications) {
  struct Case {
    const char* what;
    std::optional<ActiveApplication> from;
    PostedKey key;
    // The text expected in the primary selection, which terminals commonly read on Shift+Insert.
    // The entry is put there as well as on the clipboard when that key is used; for Ctrl+V the
    // selection stays untouched.
    std::string selection;
  };
  for (const Case& c : {Case{"an editor", kEditor, ctrlV, ""}, Case{"a terminal", kTerminal, shiftInsert, "entry text"},
                        Case{"an application nothing names", kUnnamed, shiftInsert, "entry text"},
                        Case{"an unknown application", std::nullopt, shiftInsert, "entry text"}}) {
    SCOPED_TRACE(c.what);
    // Empties the selection left by the case before, so a text found there later was put there by
    // this paste.
    clipboard.selectFromOutside("");
    // The application is set before show, because the panel notes on opening which window it
    // covers, and that choice decides the paste key.
    applications.setActive(c.from);
    keys.posted.clear();
    controller().show();
    perform(clipboardEntry(std::string("E-") + c.what, "entry text"), 0);
    EXPECT_TRUE(keys.posted.empty()) << "0.08 s after hiding";
    scheduler_.advance(80ms);
    EXPECT_EQ(keys.posted, (std::vector<PostedKey>{c.key}));
    EXPECT_EQ(clipboard.text(), "entry text");
    EXPECT_EQ(clipboard.selectedText(), c.selection);
    // The launcher's own write to the clipboard must not come back into the history as a new
    // entry, so changes are ignored for a while after it.
    EXPECT_GT(clipboard.ignorePasteboardChangesUntil(), scheduler_.now());
  }
  EXPECT_TRUE(notifications.posted().empty()) << "every paste was read";
}

TEST_F(ActivationTest, AnEntryNothingReadsAfterThePasteKeyWaitsOnTheClipboardAndTheUserIsTold) {
  // From here on the fake clipboard does not count a paste as read by itself. A read happens only
  // where a case asks for it through onKey.
  clipboard.readAtOnce = false;
  struct Case {
    const char* what;
    std::optional<ActiveApplication> from;
    bool reads;
    std::vector<std::pair<std::string, std::string>> told;
  };
  // Shift+Insert was sent to these, and a terminal's own paste key differs from an ordinary
  // application's, so the message names both. Only for an editor is one key enough.
  const std::string eitherKey = "Copied — press Ctrl+Shift+V in a terminal, Ctrl+V elsewhere";
  for (const Case& c : {Case{"an editor that pastes", kEditor, true, {}},
                        Case{"an editor", kEditor, false, {{"Copied — press Ctrl+V to paste", ""}}},
                        Case{"a terminal", kTerminal, false, {{eitherKey, ""}}},
                        Case{"an application nothing names", kUnnamed, false, {{eitherKey, ""}}},
                        Case{"an unknown application", std::nullopt, false, {{eitherKey, ""}}}}) {
    SCOPED_TRACE(c.what);
    notifications.clear();
    applications.setActive(c.from);
    // Stands in for the application taking the text when the key arrives. The handler refers to
    // the current case, so it is set anew each time round.
    keys.onKey = [&](const PostedKey&) {
      if (c.reads) clipboard.readFromOutside();
    };
    controller().show();
    perform(clipboardEntry(std::string("E-") + c.what, "entry text"), 0);
    // The key goes out after 80 ms and the read is awaited for readWait after that. This stops 20
    // ms short, where the user must not have been told yet; the next step reaches the deadline
    // exactly.
    scheduler_.advance(80ms + TextInserter::readWait - 20ms);
    EXPECT_TRUE(notifications.posted().empty());
    scheduler_.advance(20ms);
    EXPECT_EQ(notifications.posted(), c.told);
    EXPECT_EQ(clipboard.text(), "entry text");
  }
}

TEST_F(ActivationTest, ThePasteWaitsForTheWindowToComeBack) {
  controller().show();
  auto entry = clipboardEntry("E1", "entry text");
  // The window is asked for but does not come back, so the 80 ms pass without a key. Sending it
  // then would put the text into whatever has the focus.
  applications.refuseActivation = true;
  applications.setActive(std::nullopt);  // the panel has the focus
  perform(entry, 0);
  scheduler_.advance(80ms);
  EXPECT_TRUE(keys.posted.empty());
  // Once the editor is active the key follows within 20 ms, so the wait looks again at short
  // intervals instead of giving up after one try.
  applications.setActive(kEditor);
  scheduler_.advance(20ms);
  EXPECT_EQ(keys.posted, (std::vector<PostedKey>{ctrlV}));
}

// The window system may give the keyboard to another window of the launcher's when the panel
// hides (KWin gives it to an open Settings window): the window the panel was shown over is
// asked for, unless what the user chose opens something that takes the keyboard, or the user
// took the keyboard elsewhere.
TEST_F(ActivationTest, TheKeyboardGoesBackToTheWindowTheUserCameFromUnlessSomethingTakesIt) {
  // A window of the launcher's own, with an id that differs from the editor's. It plays the window
  // that was given the keyboard when the panel hid.
  const ActiveApplication ownSettings{7, "io.github.VeskLauncher", "Vesk Launcher", PasteTarget::ordinary};
  const auto calculation = row(ItemKind::calculator, "calc:0", "42", std::nullopt, "42");
  launcher::Row ownSettingsRow;
  // Built by the launcher itself, because performing this row opens the launcher's own window,
  // which must then keep the keyboard.
  ownSettingsRow.result.item = launcher::ownSettingsItem();
  struct Case {
    const char* what;
    std::function<void()> hide;
    bool keyboardGoesBack;
  };
  // Each entry is one way of closing the panel. The first five leave nothing new on screen, so the
  // editor gets the keyboard back; the next four open something that needs it, and in the last the
  // user has already moved on.
  const Case cases[] = {
      {"Escape", [&] { pressInField(Qt::Key_Escape); }, true},
      {"Enter on a sum", [&] { perform(calculation, 0); }, true},
      {"the toggle", [&] { controller().hide(); }, true},
      {"Ctrl+C on a row",
       [&] {
         showItems({calculation});
         ctrl(Qt::Key_C);
       },
       true},
      {"a snippet copied", [&] { perform(row(ItemKind::snippet, "snip:1", "Sig", std::nullopt, "Best, Ada"), 1); },
       true},
      {"an application opened", [&] { perform(row(ItemKind::application, "app:c", "Calendar", "/a/c.desktop"), 0); },
       false},
      {"a file revealed", [&] { perform(row(ItemKind::file, "file:r", "r.pdf", "/docs/r.pdf"), 2); }, false},
      {"the launcher's own Settings row", [&] { perform(ownSettingsRow, 0); }, false},
      {"Ctrl+,", [&] { ctrl(Qt::Key_Comma); }, false},
      {"the keyboard taken elsewhere", [&] { view().panel().onResignKey(); }, false},
  };
  for (const Case& c : cases) {
    // The order in this loop matters: the editor is active when the panel opens and so is
    // remembered, older activations are dropped, and only then does the other window take over.
    applications.setActive(kEditor);
    controller().show();
    applications.activations.clear();
    applications.setActive(ownSettings);  // where the window system put the keyboard
    c.hide();
    EXPECT_FALSE(controller().isVisible()) << c.what;
    EXPECT_TRUE(applications.activations.empty()) << c.what << ": not before what was chosen has run";
    // The request is queued, not made while hiding, so that whatever was chosen can first claim
    // the keyboard. Advancing by 0 ms runs what is due now.
    scheduler_.advance(0ms);
    if (c.keyboardGoesBack) {
      EXPECT_EQ(applications.activations, std::vector<WindowId>{kEditor.window}) << c.what;
      EXPECT_EQ(applications.current(), kEditor) << c.what;
    } else {
      EXPECT_TRUE(applications.activations.empty()) << c.what;
    }
  }
}

TEST_F(ActivationTest, TheKeyboardIsNotAskedForWhereItIsOrWhenThePanelIsBackFirst) {
  // Nothing else became active after the panel opened, so asking for the window again would be
  // pointless.
  controller().show();
  pressInField(Qt::Key_Escape);
  scheduler_.advance(0ms);
  EXPECT_TRUE(applications.activations.empty()) << "the window the panel was shown over has it already";

  controller().show();
  applications.setActive(ActiveApplication{7, "io.github.VeskLauncher", "Vesk Launcher", PasteTarget::ordinary});
  pressInField(Qt::Key_Escape);
  // The panel opens again before the queued request has run. The request must then be dropped, or
  // it would take the keyboard from the panel the user has just called up.
  controller().show();
  applications.setActive(std::nullopt);  // the panel has it
  scheduler_.advance(0ms);
  EXPECT_TRUE(controller().isVisible());
  EXPECT_TRUE(applications.activations.empty()) << "the panel shown again keeps the keyboard";
}

TEST_F(ActivationTest, WhereNoKeyReachesTheWindowTheEntryWaitsOnTheClipboardAndTheUserIsTold) {
  // With no way to send a key the entry can only be left on the clipboard, and the message depends
  // on the window, as it does when a paste goes unread.
  keys.reachable = false;
  struct Case {
    std::optional<ActiveApplication> from;
    std::string told;
  };
  for (const Case& c : {Case{kEditor, "Copied — press Ctrl+V to paste"},
                        Case{kTerminal, "Copied — press Ctrl+Shift+V in a terminal, Ctrl+V elsewhere"},
                        Case{kUnnamed, "Copied — press Ctrl+Shift+V in a terminal, Ctrl+V elsewhere"}}) {
    // The name can be read from each case because, unlike in the tests above, none leaves the
    // application unknown.
    SCOPED_TRACE(c.from->name);
    notifications.clear();
    applications.setActive(c.from);
    controller().show();
    perform(clipboardEntry("E-" + c.from->name, "entry text"), 0);
    // One second is far beyond the 80 ms after which a key would be sent, so an empty list means
    // that none was.
    scheduler_.advance(1s);
    EXPECT_TRUE(keys.posted.empty());
    EXPECT_EQ(clipboard.text(), "entry text");
    EXPECT_EQ(notifications.posted(), (std::vector<std::pair<std::string, std::string>>{{c.told, ""}}));
  }
}

TEST_F(ActivationTest, ImageEntriesPasteTheirPictureOrTheirTextWhenPlainMissingOrDamaged) {
  QImage picture(4, 3, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  // The picture goes into the model's own image directory, because an entry stores only a file
  // name and the path is put together from the two.
  ASSERT_TRUE(picture.save(QString::fromStdString((*model().clipboardImageDirectory() / "IMG.png").string())));
  auto entry = clipboardEntry("IMG", "Image 4 × 3", false, ClipboardKind::image);
  model().clipboardHistory.modify([](ClipboardHistory& history) { history.items.front().imageFile = "IMG.png"; });
  // A copy of the entry, taken after the file name was filled in. It stays the same while the file
  // behind it is damaged and then removed.
  const ClipboardItem stored = *historyEntry("IMG");

  // The flag asks for plain text. With false the picture is offered as the only content, and its 4
  // by 3 size shows that it is the stored one.
  controller().copyToPasteboard(stored, false);
  ASSERT_EQ(clipboard.content().size(), 1u);
  EXPECT_EQ(clipboard.content()[0].mimeType, "image/png");
  EXPECT_EQ(QImage::fromData(clipboard.content()[0].data).size(), QSize(4, 3));
  controller().copyToPasteboard(stored, true);
  EXPECT_EQ(clipboard.text(), "Image 4 × 3");
  // The temporary stream is closed at the end of this statement, so the copy below reads a
  // complete file that is no picture. The entry's text is used instead, so the user never ends up
  // with an empty clipboard.
  std::ofstream(*model().clipboardImageDirectory() / "IMG.png") << "no picture";
  controller().copyToPasteboard(stored, false);
  EXPECT_EQ(clipboard.text(), "Image 4 × 3") << "a damaged file";
  std::filesystem::remove(*model().clipboardImageDirectory() / "IMG.png");
  controller().copyToPasteboard(stored, false);
  EXPECT_EQ(clipboard.text(), "Image 4 × 3") << "a missing file";
}

TEST_F(ActivationTest, SystemCommandsAskFirstWhereTheyEndSomething) {
  // The user declines. The question must come before the command, so nothing may have reached the
  // workspace.
  alerts.answer = false;
  perform(row(ItemKind::systemCommand, "cmd:emptyTrash", "Empty Trash", std::nullopt, "emptyTrash"), 0);
  ASSERT_EQ(alerts.shown.size(), 1u);
  EXPECT_EQ(alerts.shown[0].text.message, "Empty Trash?");
  EXPECT_TRUE(workspace.requests.empty());
  // Locking ends nothing the user has open, so it starts without a question.
  perform(row(ItemKind::systemCommand, "cmd:lock", "Lock Screen", std::nullopt, "lock"), 0);
  EXPECT_EQ(processes.started, (std::vector<std::vector<std::string>>{{"loginctl", "lock-session"}}));
  // An unknown command is accepted like any other row and hides the panel, but starts no process:
  // the count stays at the one from locking.
  perform(row(ItemKind::systemCommand, "cmd:x", "Unknown", std::nullopt, "selfDestruct"), 0);
  EXPECT_FALSE(controller().isVisible()) << "hidden, and nothing ran";
  EXPECT_EQ(processes.started.size(), 1u);
}

TEST_F(ActivationTest, AWorkflowRowRunsItsWorkflowWithTheRowsArgument) {
  Workflow workflow{"W1", "Note", "", true, {}, {}, {}, false, false};
  auto keyword = workflow.addNode(NodeKind::Keyword{"note", "Note", "", ArgumentRequirement::optional}, {0, 0});
  // The script writes to a relative path, which shows that it runs in the workflow's own
  // directory, where the file is looked for below.
  auto script = workflow.addNode(NodeKind::RunScript{ScriptLanguage::bash, "printf %s \"$vesk_query\" > ran"}, {0, 0});
  workflow.connect(keyword.id, "out", script.id, ConnectionModifier::none);
  model().workflows.set({workflow});
  // The row's id names the workflow and the node to start from, and its last value is the argument
  // that reaches the script as vesk_query.
  perform(row(ItemKind::workflow, "wf:W1:" + keyword.id, "Note", std::nullopt, "buy milk"), 0);
  const auto ran = *model().workflowDirectory("W1") / "ran";
  // The shell creates the file before printf writes to it, so waiting for it to exist is not
  // enough; it must also have content. The script is a real process, so this wait is not on the
  // fake clock.
  ASSERT_TRUE(runUntil([&] { return std::filesystem::exists(ran) && std::filesystem::file_size(ran) > 0; }, 10000));
  std::string written;
  std::getline(std::ifstream(ran), written);
  EXPECT_EQ(written, "buy milk");
}

TEST_F(ActivationTest, TabCompletesByKind) {
  // The folder has to exist, since completing to it lists what it holds.
  std::filesystem::create_directories(home / "Projects");
  controller().show();
  setQuery("clip pro");
  perform(row(ItemKind::folder, "file:p", "Projects", (home / "Projects").string()), 0);  // hides; show again
  controller().show();
  setQuery("clip pro");
  showItems({row(ItemKind::folder, "file:p", "Projects", (home / "Projects").string())});
  // A folder completes to its path, with the home directory as ~ and a slash at the end. That text
  // is a path and no longer a clipboard search, so the mode is left too.
  controller().tabComplete();
  EXPECT_EQ(session().mode(), std::nullopt);
  EXPECT_EQ(fieldText(), "~/Projects/");
  ASSERT_TRUE(session().results()->navigation) << "the folder is listed";

  // A file completes to its title under the files mode, not to its path, so the search goes on
  // among files.
  showItems({row(ItemKind::file, "file:r", "r.pdf", "/docs/r.pdf")});
  controller().tabComplete();
  EXPECT_EQ(session().mode(), LauncherMode::files);
  EXPECT_EQ(fieldText(), "r.pdf");

  showItems({row(ItemKind::calculator, "calc:0", "42")});
  controller().tabComplete();
  EXPECT_EQ(fieldText(), "r.pdf") << "under a mode only an application's title completes";
  // Hiding and showing again leaves the mode, and now the calculation's title completes, which it
  // did not do before.
  controller().hide();
  controller().show();
  showItems({row(ItemKind::calculator, "calc:0", "42")});
  controller().tabComplete();
  EXPECT_EQ(fieldText(), "42");

  showItems({row(ItemKind::application, "app:c", "Calendar", "/apps/cal.desktop")});
  // Opening the list empties the field for the filter. Tab must not put the row's title there, as
  // it would then filter the actions.
  controller().showActions();
  controller().tabComplete();
  EXPECT_EQ(fieldText(), "") << "nothing while the action list is open";
}

TEST_F(ActivationTest, GoUpOnlyFromAFolderWithNothingTypedAfterIt) {
  std::filesystem::create_directories(home / "Projects" / "vesk");
  controller().show();
  setQuery("~/Projects/");
  // The result tells whether there was a folder to leave. "~/Projects/" ends in a slash, so its
  // last part is dropped and "~/" remains.
  EXPECT_TRUE(controller().goUp());
  EXPECT_EQ(fieldText(), "~/");
  // With "ve" typed after the slash the user is searching inside the folder, so the text must stay
  // as it is.
  setQuery("~/Projects/ve");
  EXPECT_FALSE(controller().goUp());
  EXPECT_EQ(fieldText(), "~/Projects/ve");
  // The root has no folder above it, and "cal" below is not a path at all, so both refuse.
  setQuery("/");
  EXPECT_FALSE(controller().goUp());
  setQuery("cal");
  EXPECT_FALSE(controller().goUp());
}

TEST_F(ActivationTest, ClicksCloseTheActionListAndIgnoreHeaders) {
  controller().show();
  setQuery("cal");
  showItems({row(ItemKind::file, "file:r", "r.pdf", "/docs/r.pdf")});
  controller().showActions();
  workspace.requests.clear();
  // Row 0 holds no item, so clicking it neither performs anything nor closes the open action list.
  controller().rowClicked(0, 0);  // the header
  EXPECT_TRUE(session().actionTarget());
  // The arguments are the row and the modifier. The click acts on the row itself, not on the
  // highlighted action, and 1 reveals a file as it does from the keyboard.
  controller().rowClicked(1, 1);
  EXPECT_FALSE(session().actionTarget());
  EXPECT_EQ(workspace.requests, (Strings{"reveal /docs/r.pdf"}));
}

}  // namespace
}  // namespace vesk::testing
