/*
 * Lays two one-line labels in a row and keeps a pointer to the caption alone, the one text that
 * changes after construction. The caption's label is also its storage: setCaption writes there and
 * caption() reads it back.
 */
#include "onboarding/section_header.hpp"

#include <QHBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/token_label.hpp"

namespace vesk {

SectionHeader::SectionHeader(const QString& title, const QString& caption, QWidget* parent) : QWidget(parent) {
  setObjectName("sectionHeader");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  auto* titleLabel =
      new TokenLabel(title, &SettingsTokens::fg2, kitFont(textSize::callout, QFont::DemiBold), TokenLabel::Lines::one);
  row->addWidget(titleLabel, 0, Qt::AlignVCenter);
  // Takes up the spare width, which keeps the caption at the right edge however wide the header
  // grows.
  row->addStretch(1);
  caption_ = new TokenLabel(caption, &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::one);
  caption_->setObjectName("sectionCaption");
  caption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(caption_, 0, Qt::AlignVCenter);
}

void SectionHeader::setCaption(const QString& caption) { caption_->setText(caption); }

QString SectionHeader::caption() const { return caption_->text(); }

}  // namespace vesk
