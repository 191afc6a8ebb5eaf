#pragma once
// The lower half of the first-run window: "Try it here" with the count of examples tried,
// the practice card, and the examples in two columns. It shows what the window tells
// it; the window owns the text, the tried examples and what a click on an example does.
// Main thread only.
#include <set>
#include <string>
#include <vector>

#include <QWidget>

#include "onboarding/practice_examples.hpp"

namespace vesk {

class ExampleButton;
class PracticeCard;
class SectionHeader;
class SymbolIcons;

class PracticeSection final : public QWidget {
 public:
  PracticeSection(SymbolIcons& symbols, const std::vector<PracticeExample>& examples, QWidget* parent = nullptr);

  // Checks the tried examples and counts them in the header.
  void showTried(const std::set<std::string>& tried);

  SectionHeader* header() const { return header_; }
  PracticeCard* card() const { return card_; }
  // In the order of the examples given.
  const std::vector<ExampleButton*>& exampleButtons() const { return examples_; }

 private:
  SectionHeader* header_ = nullptr;
  PracticeCard* card_ = nullptr;
  std::vector<ExampleButton*> examples_;
};

}  // namespace vesk
