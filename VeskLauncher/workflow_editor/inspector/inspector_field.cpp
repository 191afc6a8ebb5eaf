#include "workflow_editor/inspector/inspector_field.hpp"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"
#include "workflow_editor/inspector/control_box.hpp"

namespace vesk {
namespace {

constexpr int kMarginX = 9;
constexpr int kMarginY = 6;
constexpr int kMinimumHeight = 28;
// What a text editor needs beyond its lines' spacing to show them whole.
constexpr int kSlack = 2;
// A multi-line field grows with its text from one line to six, and scrolls beyond.
constexpr int kMaxFieldLines = 6;

// The lines shown for a text of `lines` lines (0 counts as one).
int visibleLines(int lines) { return std::clamp(lines, 1, kMaxFieldLines); }

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

InspectorField::InspectorField(const QString& label, Binding<std::string> text,
                               const std::optional<std::string>& prompt, bool monospaced, bool multiline,
                               QWidget* parent)
    : QWidget(parent), text_(std::move(text)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing::compact);
  caption_ = new TokenLabel(label, &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::wrapped, this);
  column->addWidget(caption_);
  box_ = new ControlBox(7, this);
  auto* inside = new QVBoxLayout(box_);
  inside->setContentsMargins(kMarginX, kMarginY, kMarginX, kMarginY);
  const QFont font = monospaced ? kitMonospacedFont(textSize::subhead) : kitFont(textSize::subhead);
  if (multiline) {
    multi_ = new QPlainTextEdit(box_);
    multi_->setFrameShape(QFrame::NoFrame);
    multi_->setFont(font);
    multi_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    multi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    multi_->setTabChangesFocus(true);
    multi_->document()->setDocumentMargin(0);
    // A line edit keeps 2 points beside its text; this text lines up with it.
    inside->setContentsMargins(kMarginX + 2, kMarginY, kMarginX + 2, kMarginY);
    multi_->viewport()->setAutoFillBackground(false);
    inside->addWidget(multi_);
    QObject::connect(multi_, &QPlainTextEdit::textChanged, this, [this] {
      fitHeight();
      if (!showing_) text_.set(multi_->toPlainText().toStdString());
    });
    QObject::connect(multi_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                     [this] { fitHeight(); });
  } else {
    line_ = new QLineEdit(box_);
    line_->setFrame(false);
    line_->setFont(font);
    line_->setTextMargins(0, 0, 0, 0);
    // One line of the font, as tall as a multi-line field holding one line.
    line_->setFixedHeight(QFontMetrics(font).lineSpacing() + kSlack);
    inside->addWidget(line_);
    QObject::connect(line_, &QLineEdit::textEdited, this,
                     [this](const QString& typed) { text_.set(typed.toStdString()); });
  }
  box_->setMinimumHeight(kMinimumHeight);
  setFocusRingBox(*box_, 7);
  column->addWidget(box_);
  setPrompt(prompt);
  refresh();
  fitHeight();
}

void InspectorField::setPrompt(const std::optional<std::string>& prompt) {
  const QString shown = qt(prompt.value_or(""));
  if (line_) line_->setPlaceholderText(shown);
  if (multi_) multi_->setPlaceholderText(shown);
}

void InspectorField::refresh() {
  const QString value = qt(text_.get ? text_.get() : "");
  if (line_ && line_->text() != value) {
    line_->setText(value);
    line_->setCursorPosition(0);
  }
  if (multi_ && multi_->toPlainText() != value) {
    showing_ = true;
    multi_->setPlainText(value);
    showing_ = false;
  }
}

void InspectorField::fitHeight() {
  if (!multi_) return;
  // A plain-text document measures its height in lines, wrapped lines included.
  const int lines = static_cast<int>(multi_->document()->documentLayout()->documentSize().height());
  // Up to six lines the field grows and shows no scroll bar; beyond, it scrolls.
  multi_->setVerticalScrollBarPolicy(lines > kMaxFieldLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  const int height = visibleLines(lines) * QFontMetrics(multi_->font()).lineSpacing() + kSlack;
  multi_->setFixedHeight(height);
  box_->setFixedHeight(std::max(kMinimumHeight, height + 2 * kMarginY));
}

bool InspectorField::event(QEvent* event) {
  if (event->type() == tokensChangeEvent() || event->type() == QEvent::Polish) applyColours();
  return QWidget::event(event);
}

void InspectorField::applyColours() {
  if (line_) applyTextColours(*line_, &SettingsTokens::fg);
  if (multi_) applyTextColours(*multi_, &SettingsTokens::fg);
}

}  // namespace vesk
