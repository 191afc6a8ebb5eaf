#include "settings/panes/snippets/snippet_title_line.hpp"

#include <algorithm>

#include "settings/panes/snippets/title_line_room.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/review.hpp"
#include "ui/tag_label.hpp"

namespace vesk {

namespace {
// A cut name keeps at least this many characters of average width, where it has them: enough
// of both ends to tell names apart that differ only late ("Race 0 snippet 3").
constexpr int kNameLeastCharacters = 20;
// A cut pill keeps the trigger's first characters.
constexpr int kPillLeastCharacters = 3;
}  // namespace

SnippetTitleLine::SnippetTitleLine(const QString& name, TokenLabel::Colour nameColour, bool awaitsReview,
                                   const std::optional<QString>& trigger, SymbolIcons& symbols, QWidget* parent)
    : QWidget(parent) {
  setObjectName("snippetTitleLine");
  name_ = new TokenLabel(name, nameColour, kitFont(textSize::body, QFont::Medium), TokenLabel::Lines::one, this);
  name_->setElideMode(Qt::ElideMiddle);
  if (awaitsReview) badge_ = new ReviewBadge(symbols, this);
  if (trigger) {
    trigger_ = new Pill(*trigger, true, this);
    trigger_->setAccessibleName(*trigger);
  }
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize SnippetTitleLine::sizeHint() const {
  int width = name_->sizeHint().width();
  int height = name_->sizeHint().height();
  if (badge_) {
    width += titleLine::kGap + badge_->fullSize().width();
    height = std::max(height, badge_->fullSize().height());
  }
  if (trigger_) {
    width += 2 * titleLine::kGap + titleLine::kFlexible + trigger_->sizeHint().width();
    height = std::max(height, trigger_->sizeHint().height());
  }
  return {width, height};
}

// Any width: the items yield, and the name is cut last.
QSize SnippetTitleLine::minimumSizeHint() const { return {0, sizeHint().height()}; }

void SnippetTitleLine::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void SnippetTitleLine::place() {
  TitleLineWidths widths;
  widths.available = width();
  widths.name = name_->sizeHint().width();
  widths.nameLeast = name_->fontMetrics().averageCharWidth() * kNameLeastCharacters;
  if (badge_) widths.badge = TitleLineWidths::Badge{badge_->fullSize().width(), badge_->compactSize().width()};
  if (trigger_)
    widths.pill = TitleLineWidths::Pill{trigger_->sizeHint().width(), trigger_->cutWidth(kPillLeastCharacters)};
  const TitleLineRoom room = shareTitleLine(widths);

  const int line = height();
  auto centred = [line](QWidget* widget, int x, int width) {
    const int h = widget->sizeHint().height();
    widget->setGeometry(x, (line - h) / 2, width, h);
  };
  const int nameWidth = std::min(room.name, widths.name);
  centred(name_, 0, nameWidth);
  if (badge_) {
    badge_->setCompact(room.compactBadge);
    centred(badge_, nameWidth + titleLine::kGap, badge_->sizeHint().width());
  }
  if (trigger_) {
    trigger_->setVisible(room.pill > 0);
    centred(trigger_, width() - room.pill, room.pill);
  }

  // What is cut shows whole in the tooltip.
  const bool nameCut = room.name < widths.name;
  const bool pillCut = trigger_ && room.pill < widths.pill->full;
  QString tip;
  if (nameCut || pillCut) tip = name_->text();
  if (pillCut) tip += "\n" + trigger_->text();
  setToolTip(tip);
}

}  // namespace vesk
