// The Workflows pane with the application's own inspectors, in a settings window of its
// opening size on a 1280 x 800 screen: a workflow an agent made, waiting for review, with a
// node selected; an example drawn at actual size with its first node in view; and a node added
// from the palette scrolled into view.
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
#include "settings/window/preferences_view.hpp"
#include "ui/buttons.hpp"
#include "ui/editor_tab_exit.hpp"
#include "ui/focus_ring.hpp"
#include "ui/review.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/window_fit.hpp"
#include "workflow_editor/canvas/canvas_geometry.hpp"
#include "workflow_editor/canvas/workflow_canvas.hpp"
#include "workflow_editor/canvas/workflow_editor_view.hpp"
#include "workflow_editor/palette/node_palette.hpp"
#include "workflow_editor/palette/palette_item.hpp"
#include "workflow_editor/pane/workflows_pane.hpp"
#include "workflows/workflow_templates.hpp"

namespace vesk::testing {
namespace {

class EditorScreenshots : public InspectorTest {
 protected:
  // The Workflows pane in the settings window, at the size that window opens at on a 1280 x 800
  // screen.
  WorkflowsPane& showPane(SettingsScheme scheme) {
    window_ = std::make_unique<PreferencesView>(
        model(), realSymbols, std::map<PreferencesSection, PaneFactory>{{PreferencesSection::workflows, [this] {
                                                                           return new WorkflowsPane(
                                                                               model(), confirmer, realSymbols,
                                                                               inspectorFactory(services(realSymbols)));
                                                                         }}});
    window_->setSection(PreferencesSection::workflows);
    window_->tokens().force(scheme);
    window_->resize(openingSize(PreferencesView::kInitialSize, PreferencesView::kMinimumSize, {1280, 800}, {}));
    window_->show();
    QApplication::processEvents();
    return *dynamic_cast<WorkflowsPane*>(window_->pane());
  }
  static QRect cardOf(const WorkflowNode& node) {
    return {int(node.position.x), int(node.position.y), int(canvas::kCardWidth), int(canvas::kCardHeight)};
  }
  // The part of the canvas in view.
  static QRect visibleCanvas(const WorkflowEditorView& editor) {
    return {-editor.canvas()->pos(), editor.scrollArea()->viewport()->size()};
  }
  // The strip of the canvas that the hint covers.
  static QRect hintOnCanvas(const WorkflowEditorView& editor) {
    const QLabel* hint = editor.hint();
    return QRect(hint->mapTo(editor.scrollArea()->viewport(), QPoint()), hint->size())
        .translated(visibleCanvas(editor).topLeft());
  }
  void shoot(const std::string& name, SettingsScheme scheme) {
    saveScreenshot(*window_, name + (scheme == SettingsScheme::dark ? "-dark.png" : "-light.png"));
  }

  ProviderSymbolIcons realSymbols;
  ScriptedConfirmer confirmer;
  std::unique_ptr<PreferencesView> window_;
};

// Where, from `from` in steps of `step`, the first and the last pixel nearer `ink` than the
// canvas background lie (-1 when none is).
struct InkSpan {
  int first = -1;
  int last = -1;
  int length() const { return last - first + 1; }
};
InkSpan inkSpan(const QImage& image, QPoint from, QPoint step, int count, QColor ink, QColor background) {
  auto distance = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
  };
  InkSpan span;
  for (int i = 0; i < count; ++i) {
    const QColor pixel = image.pixelColor(from + step * i);
    if (distance(pixel, ink) >= distance(pixel, background)) continue;
    if (span.first < 0) span.first = i;
    span.last = i;
  }
  return span;
}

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
    WorkflowsPane& pane = showPane(scheme);
    ASSERT_NE(pane.editor(), nullptr);
    // The AppleScript node, clicked on the canvas.
    QTest::mouseClick(pane.editor()->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(140, 236));
    QApplication::processEvents();
    EXPECT_EQ(pane.state().selectedNodeID, model().workflows.get()[0].nodes[1].id);
    EXPECT_TRUE(pane.editor()->banner()->isVisible());
    ASSERT_NE(pane.editor()->inspector(), nullptr);
    shoot("workflow-editor-review", scheme);
  }
}

// The example with three columns of cards: they are drawn at their size, the first in view and
// clear of the hint, the third column reached by scrolling.
TEST_F(EditorScreenshots, AnExampleWorkflowOpensAtActualSizeWithItsFirstNodeInView) {
  model().workflows.set({WorkflowTemplate::copyUUID()});
  const Workflow example = model().workflows.get()[0];
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    WorkflowsPane& pane = showPane(scheme);
    ASSERT_NE(pane.editor(), nullptr);
    WorkflowEditorView& editor = *pane.editor();
    QScrollArea* scroll = editor.scrollArea();
    const QRect first = cardOf(example.nodes.front());
    EXPECT_TRUE(visibleCanvas(editor).contains(first));
    EXPECT_FALSE(hintOnCanvas(editor).intersects(first)) << "the hint lies over no part of the first card";
    EXPECT_TRUE(QRect(QPoint(), scroll->viewport()->size())
                    .contains(hintOnCanvas(editor).translated(-visibleCanvas(editor).topLeft())));
    shoot("workflow-editor-example", scheme);

    // The first card as drawn on screen, selected: its accent ring is 200 by 72, and nothing
    // else on these lines is drawn in the accent.
    QTest::mouseClick(editor.canvas(), Qt::LeftButton, Qt::NoModifier, first.center());
    ASSERT_EQ(pane.state().selectedNodeID, example.nodes.front().id);
    const SettingsTokens& t = tokensOf(editor.canvas());
    const QImage shown = scroll->viewport()->grab().toImage();
    const QPoint corner = first.topLeft() - visibleCanvas(editor).topLeft();
    const InkSpan across = inkSpan(shown, corner + QPoint(-20, 20), {1, 0}, 240, t.acc, t.canvas);
    const InkSpan down = inkSpan(shown, corner + QPoint(100, -20), {0, 1}, 112, t.acc, t.canvas);
    EXPECT_EQ(across.first, 20);
    EXPECT_EQ(across.length(), 200);
    EXPECT_EQ(down.first, 20);
    EXPECT_EQ(down.length(), 72);

    // The third column lies beyond the view at this size; the arrow keys bring it in.
    const QRect third = cardOf(example.nodes[2]);
    ASSERT_FALSE(visibleCanvas(editor).contains(third));
    EXPECT_GE(scroll->horizontalScrollBar()->maximum() + scroll->viewport()->width(), third.right() + 1);
    QTest::mouseClick(editor.canvas(), Qt::LeftButton, Qt::NoModifier, first.bottomLeft() + QPoint(0, 60));
    for (int presses = 0; presses < 100 && !visibleCanvas(editor).contains(third); ++presses)
      QTest::keyClick(editor.canvas(), Qt::Key_Right);
    EXPECT_TRUE(visibleCanvas(editor).contains(third));
    QApplication::processEvents();
    shoot("workflow-editor-example-scrolled", scheme);
  }
}

// An example's Open File node, clicked where it shows at the view's edge, comes wholly into
// view with its inspector, which shows the application it opens with.
TEST_F(EditorScreenshots, AnExamplesOpenFileNodeClickedAtTheEdgeComesIntoView) {
  model().workflows.set({WorkflowTemplate::openInVSCode()});
  const WorkflowNode open = model().workflows.get()[0].nodes[1];
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    WorkflowsPane& pane = showPane(scheme);
    ASSERT_NE(pane.editor(), nullptr);
    const QRect visible = visibleCanvas(*pane.editor());
    ASSERT_TRUE(visible.intersects(cardOf(open)));
    QTest::mouseClick(pane.editor()->canvas(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(visible.right() - 10, int(open.position.y) + 36));
    QApplication::processEvents();
    EXPECT_EQ(pane.state().selectedNodeID, open.id);
    EXPECT_TRUE(visibleCanvas(*pane.editor()).contains(cardOf(open)));
    shoot("workflow-editor-open-file", scheme);
  }
}

// A first node anywhere on the canvas is scrolled into view, clear of the hint; one near the
// top left leaves the view where it starts.
TEST_F(EditorScreenshots, TheFirstNodeIsInViewWhereverItStands) {
  const struct {
    const char* name;
    CanvasPoint position;
    bool scrolls;
  } cases[] = {
      {"top left", {40, 40}, false},
      {"far right", {2200, 60}, true},
      {"low", {300, 1400}, true},
      {"far right, low", {2200, 1400}, true},
  };
  for (const auto& c : cases) {
    Workflow w;
    w.id = "w";
    w.name = "Far";
    w.addNode(NodeKind::Keyword{"far", "Far", "", ArgumentRequirement::none}, c.position);
    w.addNode(NodeKind::OpenURL{"https://example.com"}, {40, 40});
    model().workflows.set({w});
    WorkflowsPane& pane = showPane(SettingsScheme::light);
    ASSERT_NE(pane.editor(), nullptr);
    const WorkflowEditorView& editor = *pane.editor();
    const QRect first = cardOf(w.nodes.front());
    EXPECT_TRUE(visibleCanvas(editor).contains(first)) << c.name;
    EXPECT_FALSE(hintOnCanvas(editor).intersects(first)) << c.name;
    EXPECT_EQ(visibleCanvas(editor).topLeft() != QPoint(), c.scrolls) << c.name;
  }
}

// Tab through the editor with a node inspected: every control shows its focus; screenshots with
// the focus on a field of the inspector.
TEST_F(EditorScreenshots, TabReachesNoControlWithoutShowingItsFocus) {
  model().workflows.set({reviewedWorkflow()});
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    WorkflowsPane& pane = showPane(scheme);
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::mouseClick(pane.editor()->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(140, 236));
    ASSERT_NE(pane.editor()->inspector(), nullptr);
    bool saved = false;
    const int stops = walkFocus(*window_, *pane.addNodeButton(), [&](QWidget& focus) {
      if (saved || &ringedWidget(focus) == &focus || !pane.editor()->inspector()->isAncestorOf(&focus)) return;
      saved = true;
      shoot("focus-workflow-editor", scheme);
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
    WorkflowsPane& pane = showPane(scheme);
    QScrollArea* scroll = pane.editor()->scrollArea();
    scroll->horizontalScrollBar()->setValue(0);
    scroll->verticalScrollBar()->setValue(0);
    pane.addNodeButton()->click();
    for (PaletteItem* item : pane.palette()->items()) {
      if (item->kind().title() == "Copy to Clipboard") item->click();
    }
    QApplication::processEvents();
    const WorkflowNode& added = model().workflows.get()[0].nodes.back();
    ASSERT_EQ(pane.state().selectedNodeID, added.id);
    EXPECT_TRUE(visibleCanvas(*pane.editor()).contains(cardOf(added)))
        << "the new node at " << added.position.x << "," << added.position.y;
    shoot("workflow-editor-added-node", scheme);
    // The next one starts from the top left again.
    model().workflows.set({w});
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace vesk::testing
