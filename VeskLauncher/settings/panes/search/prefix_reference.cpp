/*
 * Puts a header above a grid holding one card per entry of the prefix table. The cards are made
 * once in table order and also kept in a list of the same order, so an index in that list matches
 * the table's.
 */
#include "settings/panes/search/prefix_reference.hpp"

#include <QGridLayout>
#include <QVBoxLayout>

#include "settings/panes/search/prefix_card.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/token_label.hpp"

namespace vesk {

namespace {
constexpr int kCardsPerRow = 4;
}

PrefixReference::PrefixReference(QWidget* parent) : QWidget(parent) {
  setObjectName("prefixReference");
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing::roomy);
  header_ = new TokenLabel(QString::fromUtf8("Prefixes \u00b7 type these first in the launcher"), &SettingsTokens::fg2,
                           kitFont(textSize::callout, QFont::DemiBold), TokenLabel::Lines::one);
  header_->setContentsMargins(4, 0, 4, 0);
  stack->addWidget(header_);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(10);
  for (int i = 0; i < static_cast<int>(kPrefixTable.size()); ++i) {
    auto* card = new PrefixCard(kPrefixTable[static_cast<std::size_t>(i)]);
    // Fills row by row: entry 5 goes to row 5 / 4 = 1 and column 5 % 4 = 1.
    grid->addWidget(card, i / kCardsPerRow, i % kCardsPerRow);
    cards_.push_back(card);
  }
  // Equal stretch shares spare width evenly between the columns, whatever the length of their
  // texts.
  for (int column = 0; column < kCardsPerRow; ++column) grid->setColumnStretch(column, 1);
  stack->addLayout(grid);
}

}  // namespace vesk
