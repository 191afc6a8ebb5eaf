/*
 * Puts selectable text in an inset field beside a copy button. A press only runs onCopy; the label
 * changes when the owner calls setCopied(). The field's fill is drawn by the box itself, which
 * paints before its children and so lies beneath the text.
 */
#include "ui/copy_box.hpp"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/buttons.hpp"
#include "ui/code_text.hpp"
#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

namespace {
constexpr double kFieldRadius = 6;
}  // namespace

CopyBox::CopyBox(const QString& text, std::function<void()> onCopy, QWidget* parent) : QWidget(parent) {
  setObjectName("copyBox");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing::loose);

  field_ = new QWidget;
  auto* inset = new QHBoxLayout(field_);
  inset->setContentsMargins(8, 8, 8, 8);
  // The field's fill is painted by the box, as field_'s shape; its ring takes the same shape.
  setFocusRingBox(*field_, kFieldRadius);
  text_ = new CodeText(text);
  inset->addWidget(text_);
  // Stretch 1 gives the field the width the button leaves, and the top alignment keeps the button
  // level with the first lines of a long text.
  row->addWidget(field_, 1, Qt::AlignTop);

  button_ = new ControlButton("Copy");
  button_->setObjectName("copyButton");
  // onCopy must hold a function, since calling an empty std::function throws.
  QObject::connect(button_, &QAbstractButton::clicked, this, [onCopy = std::move(onCopy)] { onCopy(); });
  row->addWidget(button_, 0, Qt::AlignTop);
}

void CopyBox::setCopied(bool copied) { button_->setText(copied ? "Copied" : "Copy"); }

void CopyBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  fillRounded(painter, field_->geometry(), kFieldRadius, tokensOf(this).field);
}

}  // namespace vesk
