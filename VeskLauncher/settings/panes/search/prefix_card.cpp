/*
 * Builds a reference card from one table entry: a pill, a title and a wrapped detail stacked
 * inside a settings card. The texts are copied into the widgets during construction, so nothing is
 * refreshed later.
 */
#include "settings/panes/search/prefix_card.hpp"

#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_form.hpp"
#include "ui/tag_label.hpp"
#include "ui/token_label.hpp"

namespace vesk {

namespace {

// Passes the length explicitly, since a string_view need not be null-terminated.
QString text(std::string_view part) { return QString::fromUtf8(part.data(), static_cast<int>(part.size())); }

// The prefix as typed: 13-point semibold fixed pitch, so "/  ~" keeps both of its spaces.
class PrefixPill final : public TagLabel {
 public:
  explicit PrefixPill(const QString& prefix)
      : TagLabel(prefix, kitMonospacedFont(textSize::body, QFont::DemiBold), QMargins(8, 2, 8, 2), 6, nullptr) {
    setObjectName("prefixPill");
  }
};

}  // namespace

PrefixCard::PrefixCard(const PrefixInfo& info, QWidget* parent) : QWidget(parent) {
  setObjectName("prefixCard");
  // Expanding in both directions lets the card grow to its grid cell, and so to the height of its
  // tallest neighbour.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Joins the three texts into one spoken name, for example "in, Contents, Search inside
  // documents".
  setAccessibleName(text(info.prefix) + ", " + text(info.title) + ", " + text(info.detail));
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  auto* card = new SettingsCard;
  frame->addWidget(card);

  auto* content = new QWidget;
  auto* stack = new QVBoxLayout(content);
  stack->setContentsMargins(14, 12, 14, 12);
  stack->setSpacing(spacing::regular);
  pill_ = new PrefixPill(text(info.prefix));
  stack->addWidget(pill_, 0, Qt::AlignLeft);
  title_ = new TokenLabel(text(info.title), &SettingsTokens::fg, kitFont(textSize::body, QFont::DemiBold),
                          TokenLabel::Lines::one);
  stack->addWidget(title_);
  detail_ =
      new TokenLabel(text(info.detail), &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::wrapped);
  stack->addWidget(detail_);
  // The stretch takes up the spare height, so in a card taller than its content the texts stay
  // together at the top.
  stack->addStretch(1);
  card->addRow(content);
}

}  // namespace vesk
