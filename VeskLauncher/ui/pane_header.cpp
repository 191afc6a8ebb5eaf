/*
 * Builds one row in which the column of titles takes the spare width and so pushes the nested
 * button layout to the right end. That layout is still empty when the constructor returns; buttons
 * join it later in call order, the first one nearest the titles. The titles are centred in the
 * fixed height, so a title without a subtitle sits in the middle.
 */
#include "ui/pane_header.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/token_label.hpp"

namespace vesk {

PaneHeader::PaneHeader(const QString& title, const std::optional<QString>& subtitle, QWidget* parent)
    : QWidget(parent) {
  setObjectName("paneHeader");
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(28, 0, 24, 0);
  row->setSpacing(spacing::none);

  auto* column = new QVBoxLayout;
  column->setSpacing(spacing::hairline);
  column->setAlignment(Qt::AlignVCenter);
  title_ =
      new TokenLabel(title, &SettingsTokens::fg, kitFont(textSize::title3, QFont::DemiBold), TokenLabel::Lines::one);
  title_->setObjectName("paneHeaderTitle");
  column->addWidget(title_);
  if (subtitle) {
    subtitle_ = new TokenLabel(*subtitle, &SettingsTokens::fg3, kitFont(textSize::callout), TokenLabel::Lines::one);
    subtitle_->setObjectName("paneHeaderSubtitle");
    column->addWidget(subtitle_);
  }
  // The labels had no parent while the column stood alone; adding it to the row makes this widget
  // their parent, and so their owner.
  row->addLayout(column, 1);
  // At least 12 points between the titles and the first button, however wide the buttons.
  row->addSpacing(12);
  actions_ = new QHBoxLayout;
  actions_->setSpacing(spacing::wide);
  row->addLayout(actions_);
}

void PaneHeader::addAction(QWidget* action) { actions_->addWidget(action, 0, Qt::AlignVCenter); }

}  // namespace vesk
