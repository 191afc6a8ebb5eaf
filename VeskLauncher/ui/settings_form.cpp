/*
 * Builds a settings pane from nested widgets: a scrolling form stacks groups, a group puts a card
 * between its title and footnote, and a card stacks rows and paints the lines between them.
 * Callers fill each level through its add methods, and the Qt layouts make the added widgets
 * children of the part that shows them. A row keeps two inner layouts, one for texts and one for
 * controls, so that either can grow after construction.
 */
#include "ui/settings_form.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"

namespace vesk {

SettingsForm::SettingsForm(QWidget* parent) : QScrollArea(parent) {
  setObjectName("settingsForm");
  setFrameShape(QFrame::NoFrame);
  // The content follows the viewport's width, so long texts wrap and only vertical scrolling is
  // needed.
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  stack_ = new QVBoxLayout(content);
  stack_->setContentsMargins(28, 4, 28, 28);
  stack_->setSpacing(spacing::page);
  // Takes up the spare height, so that a few groups stay at the top of a tall pane. It must remain
  // the last item; add relies on that.
  stack_->addStretch(1);
  // Qt wants the content's layout in place before this call, which takes ownership of the content
  // and switches its background filling on. That is why the filling is switched off afterwards and
  // not before.
  setWidget(content);
  // QScrollArea fills the widget it is given; the pane's background shows through instead.
  content->setAutoFillBackground(false);
}

SettingsForm* SettingsForm::filling(QWidget& pane) {
  // The pane must not have a layout yet, as a widget accepts only one. The form becomes the pane's
  // child, so the caller does not delete the pointer it gets.
  auto* stack = new QVBoxLayout(&pane);
  stack->setContentsMargins(0, 0, 0, 0);
  auto* form = new SettingsForm;
  stack->addWidget(form);
  return form;
}

// Inserts just before the closing stretch: with two groups the count is 3, so the new widget goes
// to index 2 and the stretch moves to 3.
void SettingsForm::add(QWidget* widget) { stack_->insertWidget(stack_->count() - 1, widget); }

void SettingsForm::setSpacing(int points) { stack_->setSpacing(points); }

SettingsGroup::SettingsGroup(const std::optional<QString>& title, const std::optional<QString>& footnote,
                             QWidget* parent)
    : QWidget(parent) {
  setObjectName("settingsGroup");
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing::regular);
  if (title) {
    auto* label = new TokenLabel(*title, &SettingsTokens::fg2, kitFont(textSize::callout, QFont::DemiBold),
                                 TokenLabel::Lines::one);
    label->setObjectName("groupTitle");
    label->setContentsMargins(4, 0, 4, 0);
    stack->addWidget(label);
  }
  // Created whether or not there are texts, so addRow and card() work as soon as the constructor
  // is done.
  card_ = new SettingsCard;
  stack->addWidget(card_);
  if (footnote) {
    footnote_ = new TokenLabel(*footnote, &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::wrapped);
    footnote_->setObjectName("groupFootnote");
    footnote_->setContentsMargins(4, 0, 4, 0);
    stack->addWidget(footnote_);
  }
}

void SettingsGroup::addRow(QWidget* row) { card_->addRow(row); }

namespace {
constexpr double kRadius = 12;
}

SettingsCard::SettingsCard(QWidget* parent) : QWidget(parent) {
  setObjectName("settingsCard");
  rows_ = new QVBoxLayout(this);
  rows_->setContentsMargins(0, 0, 0, 0);
  // The gap between two shown rows is where their line goes.
  rows_->setSpacing(spacing::hairline);
}

void SettingsCard::addRow(QWidget* row) { rows_->addWidget(row); }

std::vector<QRectF> SettingsCard::separatorLines() const {
  std::vector<QRectF> lines;
  bool first = true;
  for (int i = 0; i < rows_->count(); ++i) {
    QWidget* row = rows_->itemAt(i)->widget();
    // isHidden looks at the row's own state, whereas isVisible would also be false while the
    // window is not shown yet. With the middle one of three rows hidden, a single line remains,
    // just above the third.
    if (!row || row->isHidden()) continue;
    if (!first) lines.emplace_back(0, row->geometry().top() - 1, width(), 1);
    first = false;
  }
  return lines;
}

void SettingsCard::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF shape = rect();
  fillRounded(painter, shape, kRadius, t.card);
  // Over the fill, which would otherwise cover the lines, and under the border, which closes their
  // ends.
  for (const QRectF& line : separatorLines()) painter.fillRect(line, t.sep);
  strokeInside(painter, shape, kRadius, t.cardb);
}

SettingsRow::SettingsRow(const QString& label, const std::optional<QString>& detail, QWidget* parent)
    : QWidget(parent) {
  setObjectName("settingsRow");
  setMinimumHeight(44);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, 14, 8);
  row->setSpacing(spacing::none);
  // Kept in texts_ so that addBelow can append under the label and any detail later.
  auto* column = texts_ = new QVBoxLayout;
  column->setSpacing(spacing::tight);
  label_ = new TokenLabel(label, &SettingsTokens::fg, kitFont(textSize::body), TokenLabel::Lines::wrapped);
  label_->setObjectName("rowLabel");
  column->addWidget(label_);
  if (detail) {
    detail_ = new TokenLabel(*detail, &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::wrapped);
    detail_->setObjectName("rowDetail");
    column->addWidget(detail_);
  }
  // The stretch of 1 gives all spare width to the texts, while the controls keep the width they
  // ask for.
  row->addLayout(column, 1);
  // The 8-point minimum of the space between the texts and the controls, with the 14
  // points on either side of it.
  row->addSpacing(14 + 8 + 14);
  // The gap of 36 points before it is already in place, so a row without controls keeps it too.
  trailing_ = new QHBoxLayout;
  trailing_->setSpacing(spacing::section);
  row->addLayout(trailing_);
}

void SettingsRow::addBelow(QWidget* widget) { texts_->addWidget(widget); }

// Without the alignment a control could be stretched to the row's full height; with it, it keeps
// its own and is centred beside texts of several lines.
void SettingsRow::addTrailing(QWidget* control) { trailing_->addWidget(control, 0, Qt::AlignVCenter); }

SwitchRow::SwitchRow(const QString& label, const std::optional<QString>& detail, Binding<bool> isOn, QWidget* parent)
    : SettingsRow(label, detail, parent) {
  switch_ = new VeskSwitch;
  switch_->bind(std::move(isOn));
  // The visible label is a separate widget, so the switch needs the name itself for screen readers
  // to announce it.
  switch_->setAccessibleName(label);
  addTrailing(switch_);
}

}  // namespace vesk
