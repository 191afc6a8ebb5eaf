// The AI Agents pane: its six groups, the copy buttons over the clipboard, the helper's
// warning and the build-folder note, Claude's folder, and the pane in the settings window
// for screenshots.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/settings_fixture.hpp"
#include "launcher/icons/provider_symbol_icons.hpp"
#include "platform/testing/memory_text_clipboard.hpp"
#include "platform/testing/recording_desktop_opener.hpp"
#include "settings/panes/agents/agent_setup_texts.hpp"
#include "settings/panes/agents/agents_pane.hpp"
#include "settings/panes/agents/helper_row.hpp"
#include "settings/panes/agents/review_queue_group.hpp"
#include "settings/panes/agents/selectable_label.hpp"
#include "ui/buttons.hpp"
#include "ui/code_text.hpp"
#include "ui/copy_box.hpp"
#include "ui/settings_form.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/symbol_view.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

// Shows an AgentsPane over a helper file that really exists and reads back what its buttons and
// labels do. The fixture writes the helper into a temporary folder, services() bundles its path
// with the model, clipboard and opener, and showPane() builds and lays out a new pane from that.
// The bundle is put together at that moment, so a test changes the fixture's fields or the file
// first and calls showPane() afterwards. Model changes, by contrast, are also made under a pane
// already shown, which has to follow them.
class AgentsPaneTest : public SettingsTest {
 protected:
  AgentsPaneTest() {
    helper_ = (helperFolder_ / "vesk-mcp").string();
    // A newly created file has no execute bit, so without the chmod that follows every pane would
    // start with the warning.
    std::ofstream(helper_) << "#!/bin/sh\n";
    ::chmod(helper_.c_str(), 0755);
  }

  // The icons are a parameter because the screenshots need the real ones, while the other tests
  // pass the fixture's own.
  AgentsPaneServices services(SymbolIcons& symbols) {
    return AgentsPaneServices{model(), symbols, clipboard_, opener_, {helper_, installed_}, claude_};
  }

  // The pane has no parent, so the returned pointer owns it. Events run before it is handed out,
  // so that positions and sizes can be read straight away.
  std::unique_ptr<AgentsPane> showPane(int width = 760) {
    auto pane = std::make_unique<AgentsPane>(services(symbols_));
    pane->resize(width, 2000);
    pane->show();
    QApplication::processEvents();
    return pane;
  }

  // The order is Claude Code, Claude Desktop, Cursor. Comparing all three at once also catches a
  // mark that stayed on the box clicked before.
  static std::vector<QString> buttonTitles(const AgentsPane& pane) {
    return {pane.codeBox()->button()->text(), pane.desktopBox()->button()->text(), pane.cursorBox()->button()->text()};
  }

  TempFolder helperFolder_;
  std::string helper_;
  // The temporary helper lies outside this folder, so the build-folder note shows unless a test
  // changes the field.
  std::string installed_ = "/usr/local/bin";
  // The first form is the one that gets opened, the second the one that gets written in the
  // explanation.
  ClaudeConfigFolder claude_{"/home/ada/.config/Claude", "~/.config/Claude"};
  MemoryTextClipboard clipboard_;
  RecordingDesktopOpener opener_;
};

TEST_F(AgentsPaneTest, SixGroupsInOrderWithTheReviewCount) {
  Workflow pending;
  pending.pendingReview = true;
  model().workflows.set({pending});
  auto pane = showPane();
  const char* titles[] = {"Connect an agent",       "Claude Code", "Claude Desktop", "Cursor and other MCP clients",
                          "Waiting for review (1)", "Try asking"};
  ASSERT_EQ(pane->groups().size(), std::size(titles));
  // Starts below zero because the first group may stand at 0 and each top must be greater than the
  // one before.
  int previousTop = -1;
  for (std::size_t i = 0; i < std::size(titles); ++i) {
    auto* title = pane->groups()[i]->findChild<TokenLabel*>("groupTitle");
    ASSERT_NE(title, nullptr) << i;
    EXPECT_EQ(title->text(), titles[i]);
    const int top = pane->groups()[i]->mapTo(pane.get(), QPoint(0, 0)).y();
    EXPECT_GT(top, previousTop) << titles[i];
    previousTop = top;
  }
  // The pane is already on screen, so the count in the title has to follow the model without a
  // rebuild by the test.
  model().workflows.set({});
  EXPECT_EQ(pane->groups()[4]->findChild<TokenLabel*>("groupTitle")->text(), "Waiting for review (0)");
  EXPECT_EQ(pane->groups()[5]->findChildren<SelectableLabel*>("exampleRequest").size(), 4u);
  EXPECT_EQ(
      pane->groups()[5]->findChildren<SelectableLabel*>("exampleRequest")[1]->text(),
      QString::fromUtf8("\u201cCreate a Vesk workflow on Ctrl+Alt+G that searches the selected text on GitHub.\u201d"));
}

TEST_F(AgentsPaneTest, CopyPutsExactlyTheBoxTextOnTheClipboardAndMarksOnlyThatBox) {
  auto pane = showPane();
  const std::vector<QString> fresh = {"Copy", "Copy", "Copy"};
  EXPECT_EQ(buttonTitles(*pane), fresh);
  EXPECT_FALSE(pane->copied());

  QTest::mouseClick(pane->codeBox()->button(), Qt::LeftButton);
  ASSERT_EQ(clipboard_.written.size(), 1u);
  // Compared with the function rather than a literal; the exact wording is pinned down in
  // agent_setup_texts_test.cpp.
  EXPECT_EQ(clipboard_.written.back().toStdString(), claudeCodeCommand(helper_));
  EXPECT_EQ(buttonTitles(*pane), (std::vector<QString>{"Copied", "Copy", "Copy"}));

  QTest::mouseClick(pane->desktopBox()->button(), Qt::LeftButton);
  EXPECT_EQ(clipboard_.written.back().toStdString(), mcpConfigText(helper_));
  EXPECT_EQ(buttonTitles(*pane), (std::vector<QString>{"Copy", "Copied", "Copy"}));

  // Clicked twice, since a second copy must leave the box marked and not switch it back to "Copy".
  QTest::mouseClick(pane->cursorBox()->button(), Qt::LeftButton);
  QTest::mouseClick(pane->cursorBox()->button(), Qt::LeftButton);
  EXPECT_EQ(clipboard_.written.back().toStdString(), mcpConfigText(helper_));
  EXPECT_EQ(buttonTitles(*pane), (std::vector<QString>{"Copy", "Copy", "Copied"})) << "the same text, its own box";
  // The Desktop and Cursor boxes copy identical text, so the mark is kept as the name of a box;
  // the clipboard's content could not tell the two apart.
  EXPECT_EQ(pane->copied(), "cursor");

  // Leaving the pane and coming back builds a new one.
  EXPECT_EQ(buttonTitles(*showPane()), fresh);
}

TEST_F(AgentsPaneTest, TheWarningShowsWhileNoRunnableHelperIsThere) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool warning;
  };
  // The order matters, as each case starts from the disk the last one left: the file loses its
  // execute bit, then it is removed, and only then is its name free for a folder.
  const Case cases[] = {
      {"runnable", [] {}, false},
      {"mode 0644", [this] { ::chmod(helper_.c_str(), 0644); }, true},
      {"missing", [this] { std::filesystem::remove(helper_); }, true},
      {"a folder", [this] { std::filesystem::create_directory(helper_); }, true},
  };
  for (const Case& c : cases) {
    c.arrange();
    auto pane = showPane();
    SymbolView* warning = pane->helperRow()->warning();
    EXPECT_EQ(warning->isVisible(), c.warning) << c.what;
    EXPECT_EQ(warning->accessibleName(), "Helper missing");
    EXPECT_EQ(warning->symbol(), "exclamationmark.triangle.fill");
    EXPECT_EQ(pane->codeBox()->text()->toPlainText().toStdString(), claudeCodeCommand(helper_))
        << "the texts name the expected path all the same";
  }
  // The pane looks again whenever the model changes.
  std::filesystem::remove(helper_);
  auto pane = showPane();
  std::ofstream(helper_) << "#!/bin/sh\n";
  ::chmod(helper_.c_str(), 0755);
  // The snippets have nothing to do with the helper. Setting them only makes the model announce a
  // change, and that is when the pane sees the new file.
  model().snippetCollections.set({});
  EXPECT_FALSE(pane->helperRow()->warning()->isVisible());
}

TEST_F(AgentsPaneTest, TheBuildFolderNoteShowsOutsideTheInstalledFolder) {
  struct Case {
    std::string installed;
    bool note;
  };
  // The second row names the parent of the helper's folder: a helper deeper down still counts as
  // installed, so the note stays hidden.
  const Case cases[] = {{helperFolder_.path().string(), false},
                        {helperFolder_.path().parent_path().string(), false},
                        {"/usr/local/bin", true}};
  for (const Case& c : cases) {
    installed_ = c.installed;
    auto pane = showPane();
    EXPECT_EQ(pane->buildFolderNote()->isVisible(), c.note) << c.installed;
  }
}

TEST_F(AgentsPaneTest, ClaudesFolderIsOpenedAsItIsAndNamedInTheExplanation) {
  auto pane = showPane();
  EXPECT_EQ(pane->showClaudeFolderButton()->text(), "Show Claude's Config Folder");
  QTest::mouseClick(pane->showClaudeFolderButton(), Qt::LeftButton);
  ASSERT_EQ(opener_.opened.size(), 1u);
  // The opener gets the absolute path because a file URL knows no tilde; the short form is for
  // reading only.
  EXPECT_EQ(opener_.opened[0], QUrl::fromLocalFile("/home/ada/.config/Claude"));
  auto* explanation = pane->groups()[2]->findChild<TokenLabel*>("clientExplanation");
  EXPECT_EQ(explanation->text().toStdString(), claudeDesktopExplanation("~/.config/Claude"));
}

TEST_F(AgentsPaneTest, ALongPathIsShortenedInTheHelperRowAndWrappedWholeInTheBoxes) {
  // No file needs to exist here: the row and the boxes show the path whether or not the helper is
  // found.
  helper_ =
      "/home/ada/projects/a-rather-long-folder-name/another-long-folder-name/yet-another-folder/build/bin/vesk-mcp";
  auto pane = showPane(640);
  SelectableLabel* shown = pane->helperRow()->path();
  EXPECT_EQ(shown->fullText().toStdString(), helper_);
  // The cut falls in the middle, so the start of the path and the program's name both stay
  // readable, while fullText() keeps the whole path.
  EXPECT_TRUE(shown->text().contains(QString::fromUtf8("\u2026"))) << shown->text().toStdString();
  EXPECT_TRUE(shown->text().startsWith("/home")) << shown->text().toStdString();
  EXPECT_TRUE(shown->text().endsWith("vesk-mcp")) << shown->text().toStdString();
  // Maps the label's right edge into the pane: a row that grew with its text would end beyond the
  // 640 the pane has.
  EXPECT_LE(shown->mapTo(pane.get(), QPoint(shown->width(), 0)).x(), pane->width());

  CodeText* box = pane->desktopBox()->text();
  EXPECT_EQ(box->toPlainText().toStdString(), mcpConfigText(helper_));
  // The configuration has seven lines of its own, from the opening brace to the last closing one,
  // so the height must exceed seven line spacings once the path wraps.
  EXPECT_GT(box->height(), 7 * box->fontMetrics().lineSpacing()) << "the long line wraps, nothing is cut";
  EXPECT_LE(box->mapTo(pane.get(), QPoint(box->width(), 0)).x(), pane->width());
  // The document's size is the height of the text as laid out; a box at least that tall has
  // nothing to scroll.
  EXPECT_GE(box->height(), static_cast<int>(box->document()->size().height()));
}

TEST_F(AgentsPaneTest, ScreenshotsInTheSettingsWindow) {
  Workflow workflow;
  workflow.name = "Time in a city";
  workflow.pendingReview = true;
  workflow.isEnabled = false;
  model().workflows.set({workflow});
  Snippet signature;
  signature.name = "Email signature";
  signature.keyword = "sig";
  signature.content = "Best regards,\nAda Lovelace\nAnalytical Engines Ltd.";
  signature.pendingReview = true;
  // Needs at least one collection in the model already, because front() on an empty list is
  // undefined.
  model().snippetCollections.modify([&](auto& collections) { collections.front().snippets.push_back(signature); });
  // Declared outside the loop so that the icons outlive each view that draws with them.
  ProviderSymbolIcons realSymbols;
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    PreferencesView view(model(), realSymbols,
                         {{PreferencesSection::agents, agentsPaneFactory(services(realSymbols))}});
    view.setSection(PreferencesSection::agents);
    // Fixes the palette, so each picture gets the scheme its file name promises whatever the
    // desktop uses.
    view.tokens().force(scheme);
    view.resize(1120, 2000);
    view.show();
    QApplication::processEvents();
    saveScreenshot(view, scheme == SettingsScheme::dark ? "settings-agents-dark.png" : "settings-agents-light.png");
  }
}

}  // namespace
}  // namespace vesk::testing
