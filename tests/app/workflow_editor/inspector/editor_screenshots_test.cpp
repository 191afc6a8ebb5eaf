// The Workflows pane with the application's own inspectors: a workflow an agent made, waiting
// for review, with a node selected; and a node added from the palette scrolled into view.
// Screenshots in both palettes go to the build folder's screenshots/.
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/focus_walk.hpp"
#include "app/workflow_editor/inspector/inspector_fixture.hpp"
#include "launcher/icons/provider_symbol_icons.hpp"
#include "platform/testing/scripted_confirmer.hpp"
#include "ui/buttons.hpp"
#include "ui/editor_tab_exit.hpp"
#include "ui/focus_ring.hpp"
#include "ui/review.hpp"
#include "ui/settings_tokens.hpp"
#include "workflow_editor/canvas/canvas_geometry.hpp"
#include "workflow_editor/canvas/workflow_canvas.hpp"
#include "workflow_editor/palette/node_palette.hpp"
#include "workflow_editor/palette/palette_item.hpp"
#include "workflow_editor/pane/workflows_pane.hpp"
#include "workflows/workflow_templates.hpp"

namespace vesk::testing {
namespace {

class EditorScreenshots : public InspectorTest {
 protected:
  // The pane at the size it has in a Settings window of the default size.
  std::unique_ptr<WorkflowsPane> showPane(SettingsScheme scheme) {
    auto pane =
        std::make_unique<WorkflowsPane>(model(), confirmer, realSymbols, inspectorFactory(services(realSymbols)));
    auto* provider = new TokensProvider(*pane);
    provider->force(scheme);
    pane->resize(920, 700);
    pane->show();
    QApplication::processEvents();
    return pane;
  }

  ProviderSymbolIcons realSymbols;
  ScriptedConfirmer confirmer;
};

// Nodes of every drawing kind, an agent's workflow waiting for review, one node selected.
Workflow reviewedWorkflow() {
  Workflow w;
  w.id = "agent";
  w.name = "Define a word";
  w.createdByAgent = true;
  w.pendingReview = true;
  const auto keyword = w.addNode(NodeKind::Keyword{"def", "Define", "", ArgumentRequirement::required}, {40, 60}).id;
  const auto script = w.addNode(NodeKind::RunScript{ScriptLanguage::appleScript, "return \"x\""}, {40, 200}).id;
  const auto variable = w.addNode(NodeKind::SetVariable{"word", "{query}"}, {300, 60}).id;
  const auto large = w.addNode(NodeKind::LargeType{"{query}"}, {300, 200}).id;
  w.connect(keyword, "out", variable, ConnectionModifier::none);
  w.connect(variable, "out", large, ConnectionModifier::none);
  w.connect(keyword, "out", script, ConnectionModifier::command);
  return w;
}

TEST_F(EditorScreenshots, AWorkflowWaitingForReviewWithANodeInspected) {
  model().workflows.set({reviewedWorkflow()});
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    auto pane = showPane(scheme);
    ASSERT_NE(pane->editor(), nullptr);
    // The AppleScript node, clicked on the canvas (drawn at the zoom that fits the workflow).
    const double zoom = pane->editor()->canvas()->zoom();
    QTest::mouseClick(pane->editor()->canvas(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(140 * zoom), int(236 * zoom)));
    QApplication::processEvents();
    EXPECT_EQ(pane->state().selectedNodeID, model().workflows.get()[0].nodes[1].id);
    EXPECT_TRUE(pane->editor()->banner()->isVisible());
    ASSERT_NE(pane->editor()->inspector(), nullptr);
    const bool dark = scheme == SettingsScheme::dark;
    saveScreenshot(*pane, dark ? "workflow-editor-review-dark.png" : "workflow-editor-review-light.png");
  }
}

TEST_F(EditorScreenshots, AnExampleWorkflowOpensWithEveryCardAndTheHintInView) {
  model().workflows.set({WorkflowTemplate::openInVSCode()});
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    auto pane = showPane(scheme);
    ASSERT_NE(pane->editor(), nullptr);
    QScrollArea* scroll = pane->editor()->scrollArea();
    const double zoom = pane->editor()->canvas()->zoom();
    const QRect visible(-pane->editor()->canvas()->pos(), scroll->viewport()->size());
    const QLabel* hint = pane->editor()->hint();
    const QRect hintArea(hint->mapTo(scroll->viewport(), QPoint()), hint->size());
    for (const WorkflowNode& node : model().workflows.get()[0].nodes) {
      const QRect card(int(node.position.x * zoom), int(node.position.y * zoom), int(canvas::kCardWidth * zoom),
                       int(canvas::kCardHeight * zoom));
      EXPECT_TRUE(visible.contains(card)) << node.kind.title() << " at zoom " << zoom;
      EXPECT_FALSE(hintArea.translated(visible.topLeft()).intersects(card)) << "the hint lies over no card";
    }
    EXPECT_TRUE(QRect(QPoint(), scroll->viewport()->size()).contains(hintArea));
    EXPECT_GE(hint->height(), hint->heightForWidth(hint->width())) << "the hint wraps rather than being cut";
    const bool dark = scheme == SettingsScheme::dark;
    saveScreenshot(*pane, dark ? "workflow-editor-example-dark.png" : "workflow-editor-example-light.png");

    // Its Open File node, clicked where it is drawn, shows the application it opens with.
    const WorkflowNode& open = model().workflows.get()[0].nodes[1];
    QTest::mouseClick(pane->editor()->canvas(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(int((open.position.x + 100) * zoom), int((open.position.y + 36) * zoom)));
    QApplication::processEvents();
    EXPECT_EQ(pane->state().selectedNodeID, open.id);
    saveScreenshot(*pane, dark ? "workflow-editor-open-file-dark.png" : "workflow-editor-open-file-light.png");
  }
}

// Tab through the editor with a node inspected: every control shows its focus; screenshots with
// the focus on a field of the inspector.
TEST_F(EditorScreenshots, TabReachesNoControlWithoutShowingItsFocus) {
  model().workflows.set({reviewedWorkflow()});
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    auto pane = showPane(scheme);
    new FocusRing(*pane);
    new EditorTabExit(*pane);
    pane->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get()));
    const double zoom = pane->editor()->canvas()->zoom();
    QTest::mouseClick(pane->editor()->canvas(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(140 * zoom), int(236 * zoom)));
    ASSERT_NE(pane->editor()->inspector(), nullptr);
    bool saved = false;
    const int stops = walkFocus(*pane, *pane->addNodeButton(), [&](QWidget& focus) {
      if (saved || &ringedWidget(focus) == &focus || !pane->editor()->inspector()->isAncestorOf(&focus)) return;
      saved = true;
      saveScreenshot(
          *pane, scheme == SettingsScheme::dark ? "focus-workflow-editor-dark.png" : "focus-workflow-editor-light.png");
    });
    EXPECT_GT(stops, 5);
    EXPECT_TRUE(saved) << "Tab reaches a field of the inspector";
  }
}

TEST_F(EditorScreenshots, ANodeAddedFromThePaletteIsScrolledIntoView) {
  Workflow w = reviewedWorkflow();
  w.pendingReview = false;
  for (int i = 0; i < 3; ++i) w.addNode(NodeKind::OpenURL{"https://example.com"}, {40.0 + 250 * i, 340});
  model().workflows.set({w});
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    auto pane = showPane(scheme);
    QScrollArea* scroll = pane->editor()->scrollArea();
    scroll->horizontalScrollBar()->setValue(0);
    scroll->verticalScrollBar()->setValue(0);
    pane->addNodeButton()->click();
    for (PaletteItem* item : pane->palette()->items()) {
      if (item->kind().title() == "Copy to Clipboard") item->click();
    }
    QApplication::processEvents();
    const Workflow& shown = model().workflows.get()[0];
    const WorkflowNode& added = shown.nodes.back();
    ASSERT_EQ(pane->state().selectedNodeID, added.id);
    const double zoom = pane->editor()->canvas()->zoom();
    const QRect card(int(added.position.x * zoom), int(added.position.y * zoom), int(canvas::kCardWidth * zoom),
                     int(canvas::kCardHeight * zoom));
    const QRect visible(-pane->editor()->canvas()->pos(), scroll->viewport()->size());
    EXPECT_TRUE(visible.contains(card)) << "the new node at " << added.position.x << "," << added.position.y;
    const bool dark = scheme == SettingsScheme::dark;
    saveScreenshot(*pane, dark ? "workflow-editor-added-node-dark.png" : "workflow-editor-added-node-light.png");
    // The next one starts from the top left again.
    model().workflows.set({w});
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace vesk::testing
