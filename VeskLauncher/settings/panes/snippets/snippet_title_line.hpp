#pragma once
// The first line of a snippet row: the name, the review badge while the snippet awaits
// review, and the whole trigger as a pill at the line's end. The name gets the room
// (shareTitleLine): the badge goes compact and the pill is cut or left out before the name is
// cut below what tells it apart from its neighbours, and a cut name keeps both of its ends.
// What is cut shows whole in the line's tooltip. Main thread only; the symbols outlive it.
#include <optional>

#include <QWidget>

#include "ui/token_label.hpp"

namespace vesk {

class Pill;
class ReviewBadge;
class SymbolIcons;

class SnippetTitleLine final : public QWidget {
 public:
  // The name as shown (already "Untitled" for an empty one); no pill without a trigger.
  SnippetTitleLine(const QString& name, TokenLabel::Colour nameColour, bool awaitsReview,
                   const std::optional<QString>& trigger, SymbolIcons& symbols, QWidget* parent = nullptr);

  TokenLabel* name() const { return name_; }
  ReviewBadge* badge() const { return badge_; }  // null unless awaiting review
  Pill* trigger() const { return trigger_; }     // null without a trigger; hidden where left out

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();

  TokenLabel* name_ = nullptr;
  ReviewBadge* badge_ = nullptr;
  Pill* trigger_ = nullptr;
};

}  // namespace vesk
