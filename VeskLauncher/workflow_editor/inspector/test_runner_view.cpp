/*
 * Shows the query row and the result rows and carries a test from click to result. runTest marks
 * the state as testing, then either runs a script on a worker thread or hands the workflow to the
 * executor. The outcome comes back through finishScript or finishRun, which put it into the state
 * and call showState. Rows are made nowhere but in showState, from the state alone. The callbacks
 * hold a QPointer to the view, because a test can outlast it.
 */
#include "workflow_editor/inspector/test_runner_view.hpp"

#include <thread>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "foundation/data_folder.hpp"
#include "model/app_model.hpp"
#include "services/main_thread_calls.hpp"
#include "services/workflow_executor.hpp"
#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"
#include "workflow_editor/inspector/inspector_card.hpp"
#include "workflow_editor/inspector/test_button.hpp"

namespace vesk {
namespace {

// The query field's rounded box in the text-field colour.
class QueryBox final : public QWidget {
 public:
  // Writes the new line edit into the caller's pointer as well as its own, so the view's query_ is
  // set as soon as the box is built. The view's signal connections rely on that.
  explicit QueryBox(QLineEdit*& field, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    field = field_ = new QLineEdit(this);
    field_->setFrame(false);
    field_->setFont(kitMonospacedFont(textSize::callout));
    field_->setPlaceholderText("Query");
    field_->setAccessibleName("Query");
    setFocusRingBox(*this, 7);
    layout->addWidget(field_);
    setFixedHeight(26);
  }

 protected:
  bool event(QEvent* event) override {
    // Polish arrives before the box is first shown and the token event when the palette changes,
    // so the text colours are set at the start and kept up to date.
    if (event->type() == tokensChangeEvent() || event->type() == QEvent::Polish)
      applyTextColours(*field_, &SettingsTokens::fg);
    return QWidget::event(event);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRounded(painter, rect(), 7, tokensOf(this).field);
  }

 private:
  QLineEdit* field_ = nullptr;
};

TokenLabel* line(const std::string& text, QColor SettingsTokens::*colour, const QFont& font, QWidget* parent,
                 TokenLabel::Lines lines = TokenLabel::Lines::wrapped) {
  auto* label = new TokenLabel(QString::fromStdString(text), colour, font, lines, parent);
  // Texts come from scripts and workflows; as plain text, a title such as "<b>x</b>" appears
  // literally instead of being read as markup.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// At most `lines` lines of the label's font.
void limitLines(TokenLabel* label, int lines) {
  // A cap, not a fixed height: with a line spacing of 14, four lines allow up to 56, and shorter
  // text takes less.
  label->setMaximumHeight(lines * QFontMetrics(label->font()).lineSpacing());
}

// The box is made without a parent, so the caller must put it into a layout or delete it. Labels
// have to be direct children of the box, created from top to bottom, because resultTexts collects
// them that way.
QWidget* resultRow(const TestResultRow& row) {
  using Kind = TestResultRow::Kind;
  auto* box = new QWidget;
  auto* stack = new QVBoxLayout(box);
  stack->setSpacing(spacing::hairline);
  switch (row.kind) {
    case Kind::error: {
      stack->setContentsMargins(0, 4, 0, 4);
      auto* text = line(row.title, &SettingsTokens::fg, kitMonospacedFont(textSize::caption), box);
      text->setFixedColour(SettingsTokens::danger());
      limitLines(text, 4);
      stack->addWidget(text);
      break;
    }
    case Kind::hint:
      stack->setContentsMargins(4, 2, 4, 2);
      stack->addWidget(line(row.title, &SettingsTokens::fg3, kitFont(textSize::footnote), box));
      break;
    case Kind::item: {
      stack->setContentsMargins(4, 4, 4, 4);
      auto* title =
          line(row.title, row.dimmed ? &SettingsTokens::fg3 : &SettingsTokens::fg, kitFont(textSize::subhead), box);
      limitLines(title, 2);
      stack->addWidget(title);
      if (!row.subtitle.empty()) {
        auto* subtitle = line(row.subtitle, &SettingsTokens::fg2, kitFont(textSize::caption), box);
        limitLines(subtitle, 2);
        stack->addWidget(subtitle);
      }
      if (!row.argument.empty())
        stack->addWidget(line("arg: " + row.argument, &SettingsTokens::fg3, kitMonospacedFont(textSize::fine), box,
                              TokenLabel::Lines::one));
      break;
    }
    case Kind::step: {
      stack->setContentsMargins(4, 4, 4, 4);
      stack->addWidget(line(row.title, &SettingsTokens::fg, kitFont(textSize::callout, QFont::DemiBold), box));
      auto* message = line(row.subtitle, &SettingsTokens::fg2, kitFont(textSize::caption), box);
      limitLines(message, 3);
      stack->addWidget(message);
      break;
    }
  }
  return box;
}

}  // namespace

TestRunnerView::TestRunnerView(const NodeSource& source, WorkflowExecutor& executor, SymbolIcons& symbols,
                               QWidget* parent)
    : QWidget(parent), source_(source), executor_(executor), calls_(std::make_shared<MainThreadCalls>(*this)) {
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  card_ = new InspectorCard(this);
  stack->addWidget(card_);
  auto* queryRow = new QWidget;
  auto* row = new QHBoxLayout(queryRow);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(spacing::regular);
  row->addWidget(new QueryBox(query_, queryRow), 1);
  button_ = new TestButton(symbols, queryRow);
  row->addWidget(button_);
  card_->addChild(queryRow);
  // textEdited is sent for the user's typing but not for setText, so code that fills the field
  // itself leaves testQuery unchanged.
  QObject::connect(query_, &QLineEdit::textEdited, this,
                   [this](const QString& text) { state_.testQuery = text.toStdString(); });
  QObject::connect(query_, &QLineEdit::returnPressed, this, [this] { runTest(); });
  QObject::connect(button_, &QAbstractButton::clicked, this, [this] { runTest(); });
  // With no result yet, this shows the hint for the inspected kind of node.
  showState();
}

// The worker thread shares ownership of calls_, so that object can outlive the view; it is closed
// here, while the view still exists.
TestRunnerView::~TestRunnerView() { calls_->close(); }

QWidget* TestRunnerView::testButton() const { return button_; }

void TestRunnerView::runTest() {
  const Workflow* workflow = source_.workflow();
  const WorkflowNode* node = source_.node();
  // beginTest must come last: it sets isTesting, and if a null workflow or node ended the call
  // after that, nothing would clear the flag and the button would stay disabled.
  if (!workflow || !node || !beginTest(state_)) return;
  // The id names the folder the script works in, so it is checked before either kind of test
  // starts. applyRefusal clears isTesting again, and showState then enables the button.
  if (!Paths::isSafeFolderName(workflow->id)) {
    applyRefusal(state_, workflow->id);
    return showState();
  }
  QPointer<TestRunnerView> guard(this);
  if (const auto* filter = node->kind.as<NodeKind::ScriptFilter>()) {
    ProcessScriptRunner runner(source_.model().workflowDirectory(workflow->id));
    // The thread gets its own copies of the script, query and variables, since the workflow may be
    // edited or removed while the script runs. It is detached so that closing the view does not
    // wait for the script, which may take up to 30 seconds. The view is touched only inside the
    // posted function, after guard has been checked.
    std::thread([runner, language = filter->language, script = filter->script, query = state_.testQuery,
                 variables = workflow->variables, calls = calls_, guard] {
      ScriptResult result = runner.run(language, script, query, variables, kScriptTestTimeout);
      calls->post([guard, result = std::move(result)] {
        if (guard) guard->finishScript(result);
      });
    }).detach();
  } else {
    executor_.testRun(*workflow, node->id, state_.testQuery, [guard](const WorkflowRunLog& log) {
      if (guard) guard->finishRun(log);
    });
  }
  // Draws from the current state, so it is also right if the executor has already called back by
  // now.
  showState();
}

void TestRunnerView::finishScript(const ScriptResult& result) {
  applyScriptResult(state_, result);
  showState();
}

void TestRunnerView::finishRun(const WorkflowRunLog& log) {
  applyRunLog(state_, log);
  showState();
}

void TestRunnerView::showState() {
  button_->setRunning(state_.isTesting);
  button_->setEnabled(!state_.isTesting);
  if (state_.isTesting) return;  // the previous results stay until new ones replace them
  for (QWidget* row : results_) {
    card_->layout()->removeWidget(row);
    // deleteLater acts only once control is back in the event loop; hiding the row now keeps it
    // from showing among the new ones until then.
    row->hide();
    row->deleteLater();
  }
  results_.clear();
  const WorkflowNode* node = source_.node();
  // If the node is gone, a default kind stands in; it matters only for choosing the hint when
  // there are no results.
  for (const TestResultRow& row : testResultRows(state_, node ? node->kind : NodeKind{})) {
    QWidget* shown = resultRow(row);
    card_->addChild(shown);
    results_.push_back(shown);
  }
}

std::vector<QString> TestRunnerView::resultTexts() const {
  std::vector<QString> out;
  for (QWidget* row : results_) {
    QStringList lines;
    // An item with title "A", subtitle "B" and arg "c" gives "A", "B" and "arg: c" on three lines.
    for (auto* label : row->findChildren<TokenLabel*>(QString(), Qt::FindDirectChildrenOnly)) lines << label->text();
    out.push_back(lines.join('\n'));
  }
  return out;
}

}  // namespace vesk
