/*
 * Builds a row around one text button, its title led by a plus sign, that runs the given action on
 * each click. The button keeps to the size of its text and a stretch takes the rest of the width.
 */
#include "settings/kit/add_row.hpp"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

#include "settings/kit/kit_paint.hpp"
#include "settings/kit/tokens_provider.hpp"

namespace vesk {

namespace {

// Text only, in the accent colour; its hit area is the text.
class AccentTextButton final : public QAbstractButton {
 public:
  explicit AccentTextButton(const QString& text) {
    setText(text);
    setFont(kitFont(13));
    setCursor(Qt::PointingHandCursor);
  }
  // QAbstractButton brings no size hint of its own; without this the layout would not know how
  // much room the text needs.
  QSize sizeHint() const override { return fontMetrics().size(Qt::TextSingleLine, text()); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setOpacity(isDown() ? 0.6 : 1);
    painter.setPen(tokensOf(this).acc);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
  }
};

}  // namespace

AddRow::AddRow(const QString& title, std::function<void()> action, QWidget* parent) : QWidget(parent) {
  setObjectName("addRow");
  setMinimumHeight(40);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, 14, 8);
  button_ = new AccentTextButton("+ " + title);
  button_->setObjectName("addButton");
  // The action is called without a check, so it must not be empty: calling an empty std::function
  // throws.
  QObject::connect(button_, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
  row->addWidget(button_, 0, Qt::AlignVCenter);
  row->addStretch(1);
}

}  // namespace vesk
