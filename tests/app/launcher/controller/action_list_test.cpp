// The action list of a row: its entries by kind, numbered ids, the forget entry, filtering,
// moving the highlight, and what the clipboard entries' actions change.
#include "app/launcher/controller_fixture.hpp"

namespace vesk::testing {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

// Looks at a row's actions in two ways: ids and titles ask the controller directly, without
// opening anything, while perform goes through the visible list, as a user's click does.
class ActionListTest : public LauncherControllerTest {
 protected:
  // An id starts with the entry's position in the list, as in "3:Copy Path", so comparing ids
  // checks the order as well.
  Strings ids(const launcher::Row& target) {
    Strings out;
    for (const auto& action : controller().actions(target)) out.push_back(action.id);
    return out;
  }
  Strings titles(const launcher::Row& target) {
    Strings out;
    for (const auto& action : controller().actions(target)) out.push_back(action.title);
    return out;
  }
  // Opens the list for `target` and performs the entry titled `title`.
  void perform(const launcher::Row& target, const std::string& title) {
    // The panel is shown only when hidden, so a query typed before the call is still there to be
    // saved and restored.
    if (!controller().isVisible()) controller().show();
    showItems({target});
    controller().showActions();
    // This refers to the chrome's own list, which performing an entry may close or replace. The
    // index is therefore worked out before actionClicked runs, and nothing reads the list after
    // it.
    const auto& shown = *view().chrome().actions();
    auto at = std::find_if(shown.begin(), shown.end(), [&](const LauncherAction& a) { return a.title == title; });
    // A failed ASSERT leaves only this helper, not the calling test, but it does keep the end
    // iterator from being turned into an index.
    ASSERT_NE(at, shown.end()) << title;
    controller().actionClicked(static_cast<int>(at - shown.begin()));
  }
  const std::optional<std::string>& toast() { return view().chrome().toast(); }
  // The first name ends in ".app" and the others do not: the entry for it must still read "Open
  // With Editor 0", without the suffix.
  std::vector<ApplicationChoice> editors(int count) {
    std::vector<ApplicationChoice> out;
    for (int i = 0; i < count; ++i)
      out.push_back(
          {"Editor " + std::to_string(i) + (i == 0 ? ".app" : ""), "/apps/e" + std::to_string(i) + ".desktop"});
    return out;
  }
};

TEST_F(ActionListTest, EntriesByKind) {
  workspace.choices = editors(3);
  const auto file = row(ItemKind::file, "file:r", "r.pdf", "/docs/r.pdf");
  EXPECT_EQ(ids(file),
            (Strings{"0:Open", "1:Show in Folder", "2:Preview", "3:Copy Path", "4:Copy Name", "5:Properties",
                     "6:Open With Editor 0", "7:Open With Editor 1", "8:Open With Editor 2", "9:Move to Trash"}));
  // The same row is used again, because the choices are read each time the actions are asked for.
  // Six path entries, four applications and the trash entry make 11.
  workspace.choices = editors(6);
  EXPECT_EQ(titles(file).size(), 6u + 4u + 1u) << "at most four applications";

  // Six applications are still on offer here, yet folders and applications get neither "Open With"
  // nor "Move to Trash"; those belong to files.
  const Strings pathOnly{"Open", "Show in Folder", "Preview", "Copy Path", "Copy Name", "Properties"};
  EXPECT_EQ(titles(row(ItemKind::folder, "file:d", "docs", "/docs")), pathOnly);
  EXPECT_EQ(titles(row(ItemKind::application, "app:c", "Calendar", "/apps/cal.desktop")), pathOnly);
  // Each entry of a file works on its path, so a file row without one has no actions at all.
  EXPECT_EQ(titles(row(ItemKind::file, "file:x", "nowhere")), Strings{});
  EXPECT_EQ(titles(row(ItemKind::systemSetting, "pane:d", "Displays")), (Strings{"Open", "Copy Title"}));
  EXPECT_EQ(titles(row(ItemKind::systemCommand, "cmd:lock", "Lock")), (Strings{"Run", "Copy Title"}));
  EXPECT_EQ(titles(row(ItemKind::calculator, "calc:0", "42")), (Strings{"Copy Result", "Paste Result"}));
  // "Copy URL" depends on the row carrying a URL, as the next case shows.
  EXPECT_EQ(titles(row(ItemKind::webSearch, "web:g", "Search")), (Strings{"Search"}));
  EXPECT_EQ(titles(row(ItemKind::webSearch, "web:g", "Search", std::nullopt, "https://g")),
            (Strings{"Search", "Copy URL"}));
  EXPECT_EQ(titles(row(ItemKind::snippet, "snip:1", "Sig", std::nullopt, "x")),
            (Strings{"Paste", "Copy", "Edit Snippet…"}));
  EXPECT_EQ(titles(clipboardEntry("T", "text")),
            (Strings{"Paste", "Copy", "Paste as Plain Text", "Pin to Top", "Save as Snippet…", "Delete from History"}));
  // An image cannot be pasted as plain text from here or saved as a snippet, so both entries are
  // absent. The entry is already pinned, which turns "Pin to Top" into "Unpin".
  EXPECT_EQ(titles(clipboardEntry("I", "Image 2 × 2", true, ClipboardKind::image)),
            (Strings{"Paste", "Copy", "Unpin", "Delete from History"}));
  // A clipboard row is only a pointer to a history entry; when the history no longer holds that id
  // there is nothing to act on.
  EXPECT_EQ(titles(row(ItemKind::clipboard, "clip:gone", "gone", std::nullopt, "gone")), Strings{});
  EXPECT_EQ(titles(row(ItemKind::action, "info:x", "x")), Strings{});

  const auto& shortcuts = controller().actions(file);
  EXPECT_EQ(shortcuts.front().shortcut, "Enter");
  EXPECT_EQ(shortcuts.back().shortcut, "Ctrl+Shift+Delete");
  EXPECT_EQ(shortcuts.back().symbol, "trash");
}

TEST_F(ActionListTest, ForgettingIsOfferedOnlyForWhatWasLearned) {
  auto app = row(ItemKind::application, "app:c", "Calendar", "/apps/cal.desktop");
  EXPECT_EQ(titles(app).back(), "Properties");
  // The row itself is not changed. The learned use is looked up in the engine when the actions are
  // built, so the same row now ends with the forget entry.
  model().engine().recordSelection(app.result.item, "cal");
  EXPECT_EQ(titles(app).back(), "Forget Learned Ranking") << "one use is enough";
  auto boosted = row(ItemKind::action, "info:x", "x");
  // A boost on the result is enough by itself, even for an informational row that otherwise has no
  // actions.
  boosted.result.learnedBoost = 0.2;
  EXPECT_EQ(titles(boosted), (Strings{"Forget Learned Ranking"}));

  // Forgetting takes the use count back to 0 and leaves the panel open, so the user can see the
  // toast.
  perform(app, "Forget Learned Ranking");
  EXPECT_EQ(model().engine().useCount("app:c"), 0);
  EXPECT_EQ(toast(), "Forgot how you ranked Calendar");
  EXPECT_TRUE(controller().isVisible());
}

TEST_F(ActionListTest, OpeningFilteringMovingAndPerforming) {
  controller().show();
  setQuery("r");
  // The title holds a line break, which the one-line header must show as a space.
  auto file = row(ItemKind::file, "file:r", "two\nlines", "/docs/r.pdf");
  showItems({file});
  controller().showActions();
  EXPECT_EQ(view().chrome().actionsTitle(), "two lines");
  // While the list is open the search field filters actions, so the query is put aside in the
  // session and comes back when the list is done.
  EXPECT_EQ(session().savedQuery(), "r");
  EXPECT_EQ(view().field().placeholderText(), "Search actions…");
  EXPECT_EQ(view().chrome().hints(), (std::vector<KeyHint>{{"Run", "Enter"}, {"Back", "Esc"}}));

  // Of this file's entries only "Copy Path" and "Copy Name" contain the word.
  type("copy");
  EXPECT_EQ(view().chrome().actions()->size(), 2u);
  setQuery("  COPY\t");
  EXPECT_EQ(view().chrome().actions()->size(), 2u) << "trimmed, any case";
  setQuery("");
  const int count = static_cast<int>(view().chrome().actions()->size());
  // Clearing the filter put the highlight back on the first entry, so one step up wraps to the
  // last, and one step down from there wraps to 0.
  controller().moveActionSelection(-1);
  EXPECT_EQ(view().chrome().selectedAction(), count - 1);
  controller().moveActionSelection(1);
  EXPECT_EQ(view().chrome().selectedAction(), 0);

  setQuery("zzz");
  controller().performSelectedAction();
  EXPECT_EQ(alerts.beeps, 1) << "nothing to perform";
  // The filter leaves "Show in Folder" under the highlight. Performing it hides the panel, and the
  // field holds the saved "r" again, not the filter text.
  setQuery("show in");
  controller().performSelectedAction();
  EXPECT_EQ(workspace.requests.back(), "reveal /docs/r.pdf");
  EXPECT_FALSE(controller().isVisible());
  EXPECT_EQ(fieldText(), "r");

  controller().show();
  showItems({row(ItemKind::action, "info:x", "x")});
  controller().showActions();
  EXPECT_FALSE(session().actionTarget()) << "informational rows have no list";
}

TEST_F(ActionListTest, TrashingFromTheListClaimsSuccessOnlyWhenTheFileMoved) {
  // With a failure set, the workspace refuses the move: the user gets a beep and no toast, since
  // the file is still where it was.
  workspace.failure = OpenFailure{"Permission denied"};
  perform(row(ItemKind::file, "file:r", "r.pdf", "/docs/r.pdf"), "Move to Trash");
  EXPECT_EQ(alerts.beeps, 1);
  EXPECT_EQ(toast(), std::nullopt);
  // The same row is trashed again with the failure cleared, so the outcome of the move is the only
  // difference between the two runs.
  workspace.failure.reset();
  perform(row(ItemKind::file, "file:r", "r.pdf", "/docs/r.pdf"), "Move to Trash");
  EXPECT_EQ(toast(), "Moved to Trash");
  EXPECT_TRUE(controller().isVisible());
}

TEST_F(ActionListTest, ClipboardEntryActions) {
  controller().show();
  setQuery("hel");
  auto entry = clipboardEntry("E1", "hello");
  // The row is a snapshot taken before pinning. Deleting through it later still works, because the
  // entry is found by its id.
  perform(entry, "Pin to Top");
  EXPECT_EQ(toast(), "Pinned to top");
  EXPECT_TRUE(historyEntry("E1")->pinned);
  EXPECT_TRUE(controller().isVisible());
  EXPECT_EQ(fieldText(), "hel") << "the search text comes back";

  perform(entry, "Delete from History");
  EXPECT_EQ(historyEntry("E1"), nullptr);
  EXPECT_EQ(toast(), "Deleted from history");
  // Both deletions give the same toast text, so time passes between them.
  scheduler_.advance(3s);
  // An item with nothing but an id is enough for deleting. The user wanted the entry gone, and it
  // is gone, so a missing one counts as success.
  ClipboardItem gone;
  gone.id = "E1";
  controller().deleteFromHistory(gone);
  EXPECT_EQ(toast(), "Deleted from history") << "also when it was already gone";

  auto other = clipboardEntry("E2", "paste me");
  // The panel hides at once but the key follows 80 ms later, so nothing may be posted in between.
  keys.posted.clear();
  perform(other, "Paste as Plain Text");
  EXPECT_FALSE(controller().isVisible());
  EXPECT_TRUE(keys.posted.empty());
  scheduler_.advance(80ms);
  EXPECT_EQ(keys.posted, (std::vector<PostedKey>{{9, EventFlags::command}}));
  EXPECT_EQ(clipboard.text(), "paste me");
}

TEST_F(ActionListTest, SavingAsSnippetsFillsOneCollection) {
  // Fifty characters are too long for a name: it keeps 39 and adds an ellipsis, 40 in all. The
  // content keeps all fifty.
  const std::string fifty(50, 'w');
  perform(clipboardEntry("A", fifty), "Save as Snippet…");
  EXPECT_EQ(toast(), "Saved to snippets");
  // The name comes from the first line that has text, so the two leading breaks are skipped.
  perform(clipboardEntry("B", "\n\nthird line\nmore"), "Save as Snippet…");
  // These pointers go straight into the model's collections, so they are gathered after both
  // saves; a later change to the collections may leave them dangling.
  std::vector<const SnippetCollection*> saved;
  for (const auto& collection : *model().snippetCollections)
    if (collection.name == "Saved from Clipboard") saved.push_back(&collection);
  ASSERT_EQ(saved.size(), 1u);
  ASSERT_EQ(saved[0]->snippets.size(), 2u);
  EXPECT_EQ(saved[0]->snippets[0].name, std::string(39, 'w') + "…");
  EXPECT_EQ(saved[0]->snippets[0].content, fifty);
  // A saved entry gets no keyword and does not expand by itself, so saving a text cannot change
  // what happens while the user types.
  EXPECT_EQ(saved[0]->snippets[0].keyword, "");
  EXPECT_FALSE(saved[0]->snippets[0].autoExpands);
  EXPECT_EQ(saved[0]->snippets[1].name, "third line");

  // The list does not offer this for images, so the controller is called directly; it must refuse
  // with a beep.
  ClipboardItem image;
  image.kind = ClipboardKind::image;
  controller().saveAsSnippet(image);
  EXPECT_EQ(alerts.beeps, 1);
  EXPECT_EQ(saved.size(), 1u);
}

TEST_F(ActionListTest, AUsersOwnSavedFromClipboardCollectionIsReused) {
  SnippetCollection own;
  own.name = "Saved from Clipboard";
  own.prefix = ";";
  // This is a copy of the collections. The model changes only when the edited copy is set.
  auto collections = model().snippetCollections.get();
  collections.push_back(own);
  model().snippetCollections.set(collections);
  // Counted after the user's collection was added, so an unchanged size means the snippet went
  // into an existing collection. The user's own was added last, which is why back() finds it.
  const auto before = model().snippetCollections->size();
  perform(clipboardEntry("A", "kept"), "Save as Snippet…");
  EXPECT_EQ(model().snippetCollections->size(), before);
  EXPECT_EQ(model().snippetCollections->back().snippets.size(), 1u);
}

}  // namespace
}  // namespace vesk::testing
