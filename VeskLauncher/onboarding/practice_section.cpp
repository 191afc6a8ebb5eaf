/*
 * Builds the header, the card and the grid of buttons once, in the constructor; after that only
 * the ticks and the count change. The buttons are kept in the order of the examples, and showTried
 * matches each one by its example's query. The section stores no record of what was tried, so each
 * call has to pass the whole set.
 */
#include "onboarding/practice_section.hpp"

#include <QGridLayout>
#include <QVBoxLayout>

#include "onboarding/example_button.hpp"
#include "onboarding/practice_card.hpp"
#include "onboarding/practice_examples.hpp"
#include "onboarding/section_header.hpp"
#include "ui/kit_sizes.hpp"

namespace vesk {

namespace {
QString triedCaption(std::size_t tried, std::size_t examples) {
  return QString::number(tried) + " of " + QString::number(examples) + " tried";
}
}  // namespace

PracticeSection::PracticeSection(SymbolIcons& symbols, const std::vector<PracticeExample>& examples, QWidget* parent)
    : QWidget(parent) {
  setObjectName("practiceSection");
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing::roomy);
  header_ = new SectionHeader("Try it here", triedCaption(0, examples.size()));
  stack->addWidget(header_);
  card_ = new PracticeCard(symbols);
  stack->addWidget(card_);

  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 4, 0, 0);
  grid->setHorizontalSpacing(14);
  grid->setVerticalSpacing(6);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  for (std::size_t i = 0; i < examples.size(); ++i) {
    auto* button = new ExampleButton(symbols, examples[i]);
    // Filled row by row: example 0 goes to row 0 left, 1 to row 0 right, 2 to row 1 left.
    grid->addWidget(button, int(i / 2), int(i % 2));
    examples_.push_back(button);
  }
  stack->addLayout(grid);
}

void PracticeSection::showTried(const std::set<std::string>& tried) {
  // Buttons missing from the set are unticked, so a smaller set takes ticks back.
  for (ExampleButton* button : examples_) button->setDone(tried.contains(std::string(button->example().query)));
  header_->setCaption(triedCaption(tried.size(), examples_.size()));
}

}  // namespace vesk
