/*
 * Lays out one review item from left to right: symbol, title above subtitle, then the two buttons.
 * The texts are taken from the ReviewRow at construction and there is no way to update them, so a
 * changed item needs a new row. Clicks run the callbacks passed in; the row itself changes no
 * data.
 */
#include "settings/panes/agents/review_row_view.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "settings/panes/agents/limited_lines_label.hpp"
#include "ui/buttons.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/symbol_view.hpp"
#include "ui/token_label.hpp"

namespace vesk {

ReviewRowView::ReviewRowView(const ReviewRow& row, std::function<void()> onApprove, std::function<void()> onDelete,
                             SymbolIcons& symbols, QWidget* parent)
    : QWidget(parent), id_(row.id) {
  setObjectName("reviewRow");
  setMinimumHeight(44);
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(14, 8, 14, 8);
  line->setSpacing(spacing::section);

  const char* symbol = row.kind == ReviewRow::Kind::workflow ? "point.3.connected.trianglepath.dotted" : "text.quote";
  line->addWidget(new SymbolView(symbols, symbol, 15, &SettingsTokens::fg2, QSize(20, 20)), 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(spacing::tight);
  title_ = new TokenLabel(QString::fromStdString(row.title), &SettingsTokens::fg, kitFont(textSize::body),
                          TokenLabel::Lines::one);
  title_->setObjectName("reviewRowTitle");
  title_->setMinimumHeight(title_->fontMetrics().height());  // an empty name keeps its line
  texts->addWidget(title_);
  // The limit of two lines keeps a long snippet template from stretching the row.
  subtitle_ =
      new LimitedLinesLabel(QString::fromStdString(row.subtitle), &SettingsTokens::fg2, kitFont(textSize::callout), 2);
  subtitle_->setObjectName("reviewRowSubtitle");
  texts->addWidget(subtitle_);
  // This is the one item with a stretch factor, so the texts take the spare width while the symbol
  // and buttons keep theirs.
  line->addLayout(texts, 1);

  // The flexible gap before the buttons: at least 8 points besides the spacing around it.
  line->addSpacing(8 + 14);
  approve_ = new ControlButton("Approve", true, false);
  approve_->setObjectName("approveButton");
  // The lambda owns the callback, and having this as context ends the connection with the row.
  // Both callbacks must hold a function, because a click calls them without a test.
  QObject::connect(approve_, &QAbstractButton::clicked, this, [onApprove = std::move(onApprove)] { onApprove(); });
  line->addWidget(approve_, 0, Qt::AlignVCenter);
  delete_ = new ControlButton("Delete", false, true);
  delete_->setObjectName("deleteButton");
  QObject::connect(delete_, &QAbstractButton::clicked, this, [onDelete = std::move(onDelete)] { onDelete(); });
  line->addWidget(delete_, 0, Qt::AlignVCenter);
}

}  // namespace vesk
