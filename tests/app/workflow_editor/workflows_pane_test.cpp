// The Workflows pane widget: list rows and toolbar, the palette popup, the review lock of a
// row's checkbox, and screenshots of the pane in both palettes.
#include <set>

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/settings_fixture.hpp"
#include "launcher/icons/provider_symbol_icons.hpp"
#include "platform/testing/scripted_confirmer.hpp"
#include "ui/buttons.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"
#include "workflow_editor/canvas/workflow_canvas.hpp"
#include "workflow_editor/palette/node_palette.hpp"
#include "workflow_editor/palette/palette_item.hpp"
#include "workflow_editor/pane/arrow_popover.hpp"
#include "workflow_editor/pane/workflow_row.hpp"
#include "workflow_editor/pane/workflows_pane.hpp"
#include "workflows/workflow_templates.hpp"

namespace vesk::testing {
namespace {

// Shows the whole Workflows pane over a real model and works it through its own buttons, rows,
// popover and menus. Clicks change the model and the pane's state, and the tests read both back
// along with what the widgets show. Other tests write to the model while the pane is open and
// expect the status to follow. Inspectors are replaced by empty widgets and confirmations by a
// scripted answer, so no test waits for a dialog. Two tests also save screenshots, drawn with the
// real symbols.
class WorkflowsPaneTest : public SettingsTest {
 protected:
  void SetUp() override { model().workflows.set({}); }  // a new data folder starts with the examples
  // The caller owns the pane and passes the symbols, which must outlive it. Events are processed
  // before it is returned, so that the layout is settled when a test reads rows or positions.
  std::unique_ptr<WorkflowsPane> showPane(SymbolIcons& symbols) {
    auto pane = std::make_unique<WorkflowsPane>(
        model(), confirmer, symbols, [](const std::string&, const std::optional<std::string>&) { return new QWidget; });
    pane->resize(1100, 700);
    pane->show();
    QApplication::processEvents();
    return pane;
  }
  // Gives null for an unknown title; the callers click the result without a check, so the title
  // must be one of the palette's.
  PaletteItem* item(WorkflowsPane& pane, std::string_view title) {
    for (auto* item : pane.palette()->items())
      if (item->kind().title() == title) return item;
    return nullptr;
  }
  ScriptedConfirmer confirmer;
};

TEST_F(WorkflowsPaneTest, WithoutWorkflowsTheEmptyStateShowsAndCommandsAreOff) {
  ProviderSymbolIcons realSymbols;
  auto pane = showPane(realSymbols);
  saveScreenshot(*pane, "workflows-pane-empty-light.png");
  EXPECT_TRUE(pane->rows().empty());
  // A point just inside the empty state's corner, clear of its centred content, mapped into the
  // pane because the pane is what gets grabbed.
  const QPoint corner = pane->emptyState()->mapTo(pane.get(), QPoint(4, 4));
  EXPECT_EQ(pane->grab().toImage().pixelColor(corner), SettingsTokens::light().canvas);
  EXPECT_TRUE(pane->emptyState()->isVisible());
  EXPECT_FALSE(pane->addNodeButton()->isEnabled());
  EXPECT_FALSE(pane->minusButton()->isEnabled());
  EXPECT_EQ(pane->state().selection, std::nullopt);
}

TEST_F(WorkflowsPaneTest, PlusAddsSelectedRowsAndAddNodeUsesThePopup) {
  auto pane = showPane(symbols_);
  pane->plusButton()->click();
  pane->plusButton()->click();
  QApplication::processEvents();
  ASSERT_EQ(pane->rows().size(), 2u);
  EXPECT_EQ(pane->rows()[1]->name()->text(), "New Workflow");
  // Each click selects the workflow it adds, so after two clicks the second is selected, and the
  // status and node checks below concern that one.
  EXPECT_EQ(pane->state().selection, model().workflows.get()[1].id);
  for (const auto& workflow : model().workflows.get()) {
    ASSERT_EQ(workflow.nodes.size(), 1u);
    EXPECT_EQ(workflow.nodes[0].position, (CanvasPoint{60, 80}));
    EXPECT_EQ(workflow.nodes[0].kind, NodeKind(NodeKind::Keyword{"", "", "", ArgumentRequirement::optional}));
  }
  EXPECT_EQ(pane->status()->text(), "2 issues");
  EXPECT_EQ(pane->status()->toolTip(), "Keyword has no keyword.\nKeyword is not connected to anything.");
  ASSERT_TRUE(pane->editor());

  pane->addNodeButton()->click();
  EXPECT_TRUE(pane->state().showPalette);
  EXPECT_TRUE(pane->palettePopup()->isVisible());
  // One click on an entry does three things: it adds the node to the selected workflow, selects
  // that node and closes the popover.
  item(*pane, "Condition")->click();
  EXPECT_FALSE(pane->state().showPalette);
  EXPECT_FALSE(pane->palettePopup()->isVisible());
  const auto& w = model().workflows.get()[1];
  ASSERT_EQ(w.nodes.size(), 2u);
  // The second place in the first row, since the workflow already holds its keyword node.
  EXPECT_EQ(w.nodes[1].position, (CanvasPoint{310, 60}));
  EXPECT_EQ(pane->state().selectedNodeID, w.nodes[1].id);

  // Closing the popup any other way clears the flag too.
  pane->addNodeButton()->click();
  // Hidden directly, not through the button or an entry. If the flag stayed set, the state would
  // claim an open palette that nobody sees.
  pane->palettePopup()->hide();
  EXPECT_FALSE(pane->state().showPalette);
}

TEST_F(WorkflowsPaneTest, ThePalettesArrowPointsAtTheMiddleOfAddNodesBottomEdge) {
  auto pane = showPane(symbols_);
  pane->resize(760, 560);  // all of it on the test screen
  pane->move(0, 0);
  pane->plusButton()->click();
  QApplication::processEvents();
  auto* button = pane->addNodeButton();
  button->click();
  auto* popover = pane->palettePopup();
  ASSERT_TRUE(popover->isVisible());
  // `height()` is one past the last pixel row, so this is the point directly below the button, at
  // half its width.
  const QPoint buttonBottom = button->mapToGlobal(QPoint(button->width() / 2, button->height()));
  // The arrow's tip is at y = 0 of the popover and at `arrowX()` across, so the two points agree
  // even if the body was pushed sideways to stay on the screen.
  EXPECT_EQ(popover->mapToGlobal(QPoint(popover->arrowX(), 0)), buttonBottom);
  EXPECT_TRUE(pane->palette()->isVisible());
  EXPECT_TRUE(popover->screen()->availableGeometry().contains(popover->geometry()));
  button->click();  // the button closes it again
  EXPECT_FALSE(popover->isVisible());
  EXPECT_FALSE(pane->state().showPalette);
}

TEST_F(WorkflowsPaneTest, AValidWorkflowIsReadyWithoutTooltip) {
  // An example has its keyword filled in and its nodes connected, so there is no problem to list
  // and the tooltip is empty.
  model().workflows.set({WorkflowTemplate::copyUUID()});
  auto pane = showPane(symbols_);
  EXPECT_EQ(pane->status()->text(), "Ready");
  EXPECT_EQ(pane->status()->toolTip(), "");
}

// A hotkey that can never start the workflow is an issue: the launcher's own shortcut, as the
// settings name it now, or one the system refused when it was registered.
TEST_F(WorkflowsPaneTest, TheStatusNamesAHotkeyThatNeverReachesTheWorkflow) {
  Workflow workflow = WorkflowTemplate::copyUUID();
  const std::string hotkeyID =
      workflow.addNode(NodeKind::Hotkey{KeyCombo::defaultHotkey, HotkeyInput::none}, {60, 200}).id;
  // Connected to a node of the example, or the status would also count the hotkey as not connected
  // and read "2 issues".
  workflow.connect(hotkeyID, "out", workflow.nodes[1].id, ConnectionModifier::none);
  model().workflows.set({workflow});
  auto pane = showPane(symbols_);
  EXPECT_EQ(pane->status()->text(), "1 issue");
  EXPECT_EQ(pane->status()->toolTip(), "Hotkey Ctrl+Space is the launcher's own shortcut.");

  // The pane stays open from here on: the settings and the refused hotkeys are written to the
  // model alone, and the status has to follow each change by itself.
  AppSettings settings = model().settings.get();
  // Moves the launcher to another shortcut, so Ctrl+Space no longer clashes and the same workflow
  // becomes ready.
  settings.hotkey = KeyCombo{KeyCode::space, KeyCombo::Modifiers::option};
  model().settings.set(settings);
  EXPECT_EQ(pane->status()->text(), "Ready");

  // A refusal without a reason is put down to another program; one with a reason, as below, has
  // that text quoted.
  model().refusedWorkflowHotkeys.set({{workflow.id, hotkeyID, KeyCombo::defaultHotkey, std::nullopt}});
  EXPECT_EQ(pane->status()->text(), "1 issue");
  EXPECT_EQ(pane->status()->toolTip(), "Hotkey Ctrl+Space does not work: another program uses it.");
  // The first entry has the same node id but another workflow's id. It must be passed over, which
  // is why the tooltip shows the second entry's reason.
  model().refusedWorkflowHotkeys.set({{"another-workflow", hotkeyID, KeyCombo::defaultHotkey, std::nullopt},
                                      {workflow.id, hotkeyID, KeyCombo::defaultHotkey, "the request was cancelled"}});
  EXPECT_EQ(pane->status()->toolTip(), "The desktop did not bind hotkey Ctrl+Space: the request was cancelled.");
}

TEST_F(WorkflowsPaneTest, TheEllipsisMenuDuplicatesOnlyWithASelection) {
  auto pane = showPane(symbols_);
  // A press is enough, because the menu opens when the button goes down and not when it is
  // released.
  QTest::mousePress(pane->moreButton(), Qt::LeftButton);
  ASSERT_TRUE(pane->moreMenu()->isVisible());
  // The actions are kept and read again further down, so the enabled state has to be changed on
  // these same objects.
  const auto actions = pane->moreMenu()->actions();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0]->text(), "Duplicate");
  EXPECT_FALSE(actions[0]->isEnabled());
  EXPECT_EQ(actions[1]->text(), "Add Example Workflows");
  actions[1]->trigger();
  pane->moreMenu()->hide();
  EXPECT_EQ(model().workflows.get().size(), WorkflowTemplate::all().size());
  EXPECT_FALSE(actions[0]->isEnabled());  // adding examples selects none of them
  // Sent to the row widget itself, so the tap selects the workflow and does not reach the checkbox
  // inside the row.
  QTest::mouseClick(pane->rows()[0], Qt::LeftButton, {}, QPoint(150, 10));
  EXPECT_TRUE(actions[0]->isEnabled());
}

TEST_F(WorkflowsPaneTest, SelectingAWorkflowWhoseIdLeavesTheDataFolderMakesNoFolder) {
  const std::string escape = folder().filename().string() + "-pane-escape";
  Workflow foreign = WorkflowTemplate::copyUUID();
  // The id has a path in it, so joined to the data folder it would name a folder beside it.
  foreign.id = "../" + escape;
  model().workflows.set({foreign});
  auto pane = showPane(symbols_);
  ASSERT_EQ(pane->state().selection, foreign.id);
  // Such a workflow is still selected and shown in the editor; only the folder is withheld.
  ASSERT_TRUE(pane->editor());
  EXPECT_FALSE(std::filesystem::exists(folder().parent_path() / escape));
  EXPECT_FALSE(std::filesystem::exists(folder() / escape));
}

TEST_F(WorkflowsPaneTest, APendingWorkflowsCheckboxIsLockedUntilApproved) {
  Workflow pending;
  pending.id = "p";
  pending.name = "";
  pending.pendingReview = true;
  pending.isEnabled = false;
  model().workflows.set({pending});
  auto pane = showPane(symbols_);
  ASSERT_EQ(pane->rows().size(), 1u);
  EXPECT_EQ(pane->state().selection, "p");  // the first workflow is selected on showing
  // The row puts "Untitled" in place of an empty name, but the question further down quotes the
  // stored name, which is empty.
  EXPECT_EQ(pane->rows()[0]->name()->text(), "Untitled");
  EXPECT_FALSE(pane->rows()[0]->checkbox()->isEnabled());
  EXPECT_EQ(pane->rows()[0]->checkbox()->toolTip(), "Approve this workflow to enable it");
  // The lock covers the checkbox only; a workflow awaiting review can still be deleted.
  pane->minusButton()->click();
  ASSERT_EQ(confirmer.asked.size(), 1u);
  EXPECT_EQ(confirmer.asked[0].message, "Delete \u201C\u201D?");
}

TEST_F(WorkflowsPaneTest, ARowTapSelectsItAndClearsTheNodeAndItsCheckboxWritesTheFlag) {
  auto pane = showPane(symbols_);
  pane->plusButton()->click();
  pane->plusButton()->click();
  pane->addNodeButton()->click();
  item(*pane, "Condition")->click();
  // Makes sure a node is selected first, or the cleared node selection below would prove nothing.
  ASSERT_TRUE(pane->state().selectedNodeID);
  const auto first = model().workflows.get()[0].id;
  QTest::mouseClick(pane->rows()[0], Qt::LeftButton, {}, QPoint(150, 10));
  EXPECT_EQ(pane->state().selection, first);
  EXPECT_EQ(pane->state().selectedNodeID, std::nullopt);
  // The click turns off the workflow of this row only. The second stays enabled, though it was the
  // selected one a moment ago.
  pane->rows()[0]->checkbox()->click();
  EXPECT_FALSE(model().workflows.get()[0].isEnabled);
  EXPECT_TRUE(model().workflows.get()[1].isEnabled);
  QApplication::processEvents();
}

// Agents name their workflows alike: names too long for the list are cut in the middle, so
// that the rows still read differently.
TEST_F(WorkflowsPaneTest, LongNamesThatDifferLateStayTellableApart) {
  std::vector<Workflow> workflows;
  for (const char* name :
       {"Agent workflow: resize the images for the web", "Agent workflow: resize the images for print",
        "From AI Assistant: rename the photos 1", "From AI Assistant: rename the photos 2"}) {
    Workflow w;
    // The names differ, so they serve as ids too and keep the four workflows apart.
    w.id = name;
    w.name = name;
    w.pendingReview = true;
    workflows.push_back(w);
  }
  model().workflows.set(workflows);
  auto pane = showPane(symbols_);
  // A set keeps equal texts once. If two shortened names came out the same, it would hold fewer
  // entries than there are workflows.
  std::set<QString> shown;
  for (const WorkflowRow* row : pane->rows()) {
    // Every name has to be shortened at this width, or the test would pass merely because the full
    // names differ.
    EXPECT_NE(row->name()->shownText(), row->name()->text()) << "too long for the list";
    shown.insert(row->name()->shownText());
  }
  EXPECT_EQ(shown.size(), workflows.size());
}

TEST_F(WorkflowsPaneTest, Screenshots) {
  // Declared outside the loop, so the symbols outlive both panes that draw with them.
  ProviderSymbolIcons realSymbols;
  Workflow w;
  w.id = "shot";
  w.name = "Time zones";
  const auto condition = w.addNode(NodeKind::Condition{"{query}", ConditionOperator::isNotEmpty, ""}, {60, 80}).id;
  const auto action = w.addNode(NodeKind::LargeType{"{query}"}, {340, 40}).id;
  w.addNode(NodeKind::Keyword{"tz", "Time", "", ArgumentRequirement::required}, {340, 180}).id;
  // Added straight to the list with the modifier that is to be drawn, from the condition's "true"
  // port to the action that is selected below.
  w.connections.push_back({"c1", condition, "true", action, ConnectionModifier::shift});
  Workflow other;
  other.id = "other";
  other.name = "Copy a UUID";
  other.pendingReview = true;
  model().workflows.set({w, other});
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    // A new pane for each scheme, so neither the selection nor the forced colours carry over from
    // the light round to the dark one.
    auto pane = std::make_unique<WorkflowsPane>(
        model(), confirmer, realSymbols,
        [](const std::string&, const std::optional<std::string>&) { return new QWidget; });
    // Declared after the pane and therefore destroyed before it. The scheme is forced before the
    // pane is shown, so its first painting already has the right colours.
    TokensProvider provider(*pane);
    provider.force(scheme);
    pane->resize(1100, 620);
    pane->show();
    QApplication::processEvents();
    pane->editor()->canvas()->setFocus();
    // The action is at (340, 40), so this point is 100 across and 30 down on its card. A press and
    // a release without a move are a tap, which selects the node and leaves it in place.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(440, 70),
                      pane->editor()->canvas()->mapToGlobal(QPointF(440, 70)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(pane->editor()->canvas(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(440, 70),
                        pane->editor()->canvas()->mapToGlobal(QPointF(440, 70)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(pane->editor()->canvas(), &release);
    EXPECT_EQ(pane->state().selectedNodeID, action);
    QApplication::processEvents();
    const bool dark = scheme == SettingsScheme::dark;
    saveScreenshot(*pane, dark ? "workflows-pane-dark.png" : "workflows-pane-light.png");

    // The palette, opened with the button on the test screen.
    pane->resize(760, 620);
    pane->move(0, 0);
    QApplication::processEvents();
    pane->addNodeButton()->click();
    auto* popover = pane->palettePopup();
    // The popover has a TokensProvider of its own, so forcing the pane's is not enough. It is
    // found as a child of the popover and must exist, since the result is used unchecked.
    popover->findChild<TokensProvider*>()->force(scheme);
    QApplication::processEvents();
    saveScreenshot(*popover, dark ? "workflows-palette-dark.png" : "workflows-palette-light.png");
    // Closed before the pane goes out of scope at the end of the round.
    popover->hide();
  }
}

}  // namespace
}  // namespace vesk::testing
