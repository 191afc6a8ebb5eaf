#pragma once
// The cheat sheet at the foot of the Search pane: a header and the eight mode prefixes as
// cards in two rows of four, in the table's order. Fixed texts; it reads nothing. Main
// thread only.
#include <vector>

#include <QWidget>

namespace vesk {

class PrefixCard;
class TokenLabel;

class PrefixReference final : public QWidget {
 public:
  explicit PrefixReference(QWidget* parent = nullptr);

  TokenLabel* header() const { return header_; }
  const std::vector<PrefixCard*>& cards() const { return cards_; }

 private:
  TokenLabel* header_ = nullptr;
  std::vector<PrefixCard*> cards_;
};

}  // namespace vesk
