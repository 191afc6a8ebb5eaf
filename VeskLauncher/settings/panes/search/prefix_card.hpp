#pragma once
// One entry of the prefix reference: the prefix in an accent pill, the mode's name and its
// detail (wrapped, never cut), on a card that fills its grid cell, so the cards of one row
// share the tallest one's height. Read as one element by assistive technologies. Main
// thread only.
#include <QWidget>

#include "settings/panes/search/prefix_table.hpp"

namespace vesk {

class TagLabel;
class TokenLabel;

class PrefixCard final : public QWidget {
 public:
  explicit PrefixCard(const PrefixInfo& info, QWidget* parent = nullptr);

  TagLabel* pill() const { return pill_; }
  TokenLabel* title() const { return title_; }
  TokenLabel* detail() const { return detail_; }

 private:
  TagLabel* pill_ = nullptr;
  TokenLabel* title_ = nullptr;
  TokenLabel* detail_ = nullptr;
};

}  // namespace vesk
