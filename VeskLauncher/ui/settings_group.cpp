/*
 * Stacks an optional title, a card and an optional footnote in the order they are created, and
 * passes rows on to the card.
 */
#include "ui/settings_group.hpp"

#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_card.hpp"
#include "ui/token_label.hpp"

namespace vesk {

SettingsGroup::SettingsGroup(const std::optional<QString>& title, const std::optional<QString>& footnote,
                             QWidget* parent)
    : QWidget(parent) {
  setObjectName("settingsGroup");
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing::regular);
  // An absent title creates no label at all, so the card starts at the very top without a gap.
  if (title) {
    auto* label = new TokenLabel(*title, &SettingsTokens::fg2, kitFont(textSize::callout, QFont::DemiBold),
                                 TokenLabel::Lines::one);
    label->setObjectName("groupTitle");
    label->setContentsMargins(4, 0, 4, 0);
    stack->addWidget(label);
  }
  card_ = new SettingsCard;
  stack->addWidget(card_);
  // footnote_ stays null without a footnote, so users of footnote() must check it, whereas the
  // card always exists.
  if (footnote) {
    footnote_ = new TokenLabel(*footnote, &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::wrapped);
    footnote_->setObjectName("groupFootnote");
    footnote_->setContentsMargins(4, 0, 4, 0);
    stack->addWidget(footnote_);
  }
}

void SettingsGroup::addRow(QWidget* row) { card_->addRow(row); }

}  // namespace vesk
