/*
 * Stacks child widgets in a layout and paints the card around them. The layout is the one record
 * of the children: adding, clearing and placing the hairlines all go through it.
 */
#include "workflow_editor/inspector/inspector_card.hpp"

#include <QPainter>
#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {
namespace {
constexpr int kMargin = 10;
constexpr double kRadius = 12;
}  // namespace

InspectorCard::InspectorCard(QWidget* parent) : QWidget(parent) {
  stack_ = new QVBoxLayout(this);
  stack_->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  stack_->setSpacing(spacing::hairline);  // the hairline goes into the gap
  setMinimumSize(2 * kMargin, 2 * kMargin);
}

void InspectorCard::addChild(QWidget* child) { stack_->addWidget(child); }

void InspectorCard::clear() {
  // children() returns a separate list, so removing widgets from the layout does not disturb the
  // loop.
  for (QWidget* child : children()) {
    stack_->removeWidget(child);
    // Deletion waits for the event loop; hiding makes the child vanish at once.
    child->hide();
    child->deleteLater();
  }
}

std::vector<QWidget*> InspectorCard::children() const {
  std::vector<QWidget*> out;
  for (int i = 0; i < stack_->count(); ++i)
    if (QWidget* child = stack_->itemAt(i)->widget()) out.push_back(child);
  return out;
}

std::vector<QRectF> InspectorCard::separatorLines() const {
  std::vector<QRectF> lines;
  bool first = true;
  for (QWidget* child : children()) {
    if (child->isHidden()) continue;
    // In a card 200 wide, a child whose top is 40 gets a line at x 10, y 39, 180 wide.
    if (!first) lines.emplace_back(kMargin, child->geometry().top() - 1, width() - 2 * kMargin, 1);
    first = false;
  }
  return lines;
}

void InspectorCard::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  fillRounded(painter, rect(), kRadius, t.card);
  for (const QRectF& line : separatorLines()) painter.fillRect(line, t.sep);
  strokeInside(painter, rect(), kRadius, t.cardb);
}

}  // namespace vesk
