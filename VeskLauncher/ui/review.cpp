/*
 * Draws the marks of items that wait for approval, tinted by reviewOrange at different opacities.
 * The badge measures and paints itself in two forms, and its row picks one with setCompact. The
 * banner is a row of symbol, text column and button; on each resize it compares its width with
 * besideWidth, and placeButton moves the same button between the row and the column. A click on
 * that button runs the callback given to the constructor and does nothing else here.
 */
#include "ui/review.hpp"

#include <algorithm>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/symbol_view.hpp"
#include "ui/token_label.hpp"

namespace vesk {

QColor reviewOrange(double opacity) {
  QColor colour = SettingsTokens::warning();
  colour.setAlphaF(static_cast<float>(opacity));
  return colour;
}

namespace {

constexpr double kGlyph = 10;
constexpr int kGap = 3;
const QMargins kBadgeInset(6, 1, 6, 1);
const QString kText = "Review";

}  // namespace

ReviewBadge::ReviewBadge(SymbolIcons& symbols, QWidget* parent) : QWidget(parent), symbols_(symbols) {
  setObjectName("reviewBadge");
  setFont(kitFont(textSize::badge, QFont::DemiBold));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setToolTip("Added or changed by an AI agent. Review it, then approve to enable it.");
  setAccessibleName("Needs review");
}

void ReviewBadge::setCompact(bool compact) {
  if (compact == compact_) return;
  compact_ = compact;
  // The size hint depends on the form, so the parent layout has to ask for it again; update()
  // alone would repaint at the old size.
  updateGeometry();
  update();
}

QSize ReviewBadge::fullSize() const {
  const QSize text = fontMetrics().size(Qt::TextSingleLine, kText);
  // The sum mirrors what paintEvent draws: 6 + 10 + 3 + text + 6, so a word 30 wide and 13 high
  // gives 55 by 15. A change to the insets or the gap reaches both through the constants.
  return {kBadgeInset.left() + int(kGlyph) + kGap + text.width() + kBadgeInset.right(),
          kBadgeInset.top() + std::max(text.height(), int(kGlyph)) + kBadgeInset.bottom()};
}

QSize ReviewBadge::compactSize() const {
  // 22 wide, and as high as the full form, so switching forms leaves the row's height alone.
  return {kBadgeInset.left() + int(kGlyph) + kBadgeInset.right(), fullSize().height()};
}

void ReviewBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  fillRounded(painter, rect(), 5, reviewOrange(0.16));
  const QRect content = rect().marginsRemoved(kBadgeInset);
  paintSymbolCentred(painter, symbols_, "sparkles", kGlyph,
                     QRectF(content.left(), content.top(), kGlyph, content.height()), reviewOrange());
  if (compact_) return;
  painter.setPen(reviewOrange());
  // The word starts 13 to the right of the content's left edge, past the symbol and the gap.
  painter.drawText(content.adjusted(int(kGlyph) + kGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   kText);
}

ReviewApproveButton::ReviewApproveButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setFont(kitFont(textSize::body, QFont::DemiBold));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ReviewApproveButton::sizeHint() const {
  const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
  // The 24 is the 12 on each side that paintEvent takes off again. A text 16 high gives 22 and is
  // raised to 24; one 20 high gives 26.
  return {text.width() + 24, std::max(24, text.height() + 6)};
}

void ReviewApproveButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Set before anything is drawn, so the fill and the text fade together.
  painter.setOpacity(isDown() ? 0.75 : 1);
  fillRounded(painter, rect(), 6, reviewOrange());
  painter.setPen(Qt::white);
  painter.drawText(rect().adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextSingleLine, text());
}

namespace {

constexpr double kRadius = 12;
constexpr int kIconFrame = 22;
const QMargins kBannerInset(14, 10, 14, 10);
// The least room the text keeps beside the button.
constexpr int kTextBesideButton = 180;
// The flexible gap before the button is at least 8 points, plus the row's spacing on either
// side of it (the layout puts the spacing only once around a fixed space).
constexpr int kBesideGap = 12 + 8;
constexpr int kUnderGap = 5;

}  // namespace

QString reviewExplanation(std::string_view noun) {
  if (noun == "workflow") {
    return QString::fromUtf8(
        "Check what each node does \u2014 especially scripts \u2014 before enabling it. "
        "It stays off until you approve it.");
  }
  return "Check the text and keyword before enabling it. It won't expand until you approve it.";
}

AgentReviewBanner::AgentReviewBanner(std::string_view noun, std::function<void()> onApprove, SymbolIcons& symbols,
                                     QWidget* parent)
    : QWidget(parent) {
  setObjectName("agentReviewBanner");
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(kBannerInset);
  row_->setSpacing(spacing::wide);

  auto* sparkles = new SymbolView(symbols, "sparkles", 18, &SettingsTokens::fg, QSize(kIconFrame, kIconFrame));
  // Replaces the palette colour passed above, which the constructor asks for, with the orange.
  sparkles->setFixedColour(reviewOrange());
  row_->addWidget(sparkles, 0, Qt::AlignTop);

  column_ = new QVBoxLayout;
  column_->setSpacing(spacing::snug);
  title_ = new TokenLabel("Added by an AI agent", &SettingsTokens::fg, kitFont(textSize::body, QFont::DemiBold),
                          TokenLabel::Lines::wrapped);
  title_->setObjectName("bannerTitle");
  column_->addWidget(title_);
  explanation_ = new TokenLabel(reviewExplanation(noun), &SettingsTokens::fg2, kitFont(textSize::callout),
                                TokenLabel::Lines::wrapped);
  explanation_->setObjectName("bannerExplanation");
  column_->addWidget(explanation_);
  // Both gaps stay in their layouts for the banner's whole life, and the unused one has no size.
  // The layouts own them; the pointers are kept so that placeButton can resize them.
  underGap_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  column_->addItem(underGap_);
  row_->addLayout(column_, 1);

  besideGap_ = new QSpacerItem(kBesideGap, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  row_->addItem(besideGap_);
  approve_ = new ReviewApproveButton("Approve and Enable");
  approve_->setObjectName("approveAndEnableButton");
  // The callback must not be empty, since calling an empty std::function throws. With the banner
  // as context, the connection ends when the banner does.
  QObject::connect(approve_, &QAbstractButton::clicked, this, [onApprove = std::move(onApprove)] { onApprove(); });
  row_->addWidget(approve_, 0, Qt::AlignTop);
}

int AgentReviewBanner::besideWidth() const {
  // The constants add up to 14 + 22 + 12 + 180 + 20 + 12 + 14 = 274, so a button 150 wide gives a
  // limit of 424. It must follow the row built in the constructor: change a margin or the spacing
  // there and this sum has to change too.
  return kBannerInset.left() + kIconFrame + 12 + kTextBesideButton + kBesideGap + 12 + approve_->sizeHint().width() +
         kBannerInset.right();
}

// As narrow as the button under the text allows.
QSize AgentReviewBanner::minimumSizeHint() const {
  // The wider of the button and the explanation sets the limit, whichever place the button has
  // now, so a parent layout may narrow the banner until the button has to move. With 62 of insets,
  // icon and spacing, a button of 150 and an explanation needing 90 give 212.
  const int content =
      std::max(approve_->sizeHint().width(), static_cast<const QWidget*>(explanation_)->minimumSizeHint().width());
  return {kBannerInset.left() + kIconFrame + 12 + content + kBannerInset.right(), QWidget::minimumSizeHint().height()};
}

void AgentReviewBanner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // With a limit of 424, a width of 423 puts the button under the text and 424 keeps it beside.
  // The limit does not depend on the present arrangement, so a move cannot set off a move back at
  // the same width.
  placeButton(width() < besideWidth());
}

void AgentReviewBanner::placeButton(bool under) {
  // Starts out false, matching the constructor's layout, so resizes that stay on one side of the
  // limit leave the layouts alone.
  if (under == buttonUnder_) return;
  buttonUnder_ = under;
  if (under) {
    // Leaving a layout neither deletes the button nor changes its parent. It has to leave one
    // layout before it joins the other, as a widget belongs in one layout at a time.
    row_->removeWidget(approve_);
    besideGap_->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    underGap_->changeSize(0, kUnderGap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Appended after the gap, which is the column's last item, so the gap lies between the
    // explanation and the button.
    column_->addWidget(approve_, 0, Qt::AlignLeft);
  } else {
    column_->removeWidget(approve_);
    underGap_->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    besideGap_->changeSize(kBesideGap, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    row_->addWidget(approve_, 0, Qt::AlignTop);
  }
  // A spacer resized inside a layout takes effect only once the layout is invalidated.
  row_->invalidate();
}

void AgentReviewBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Fill and outline are both translucent, so what lies behind the banner shows through.
  fillRounded(painter, rect(), kRadius, reviewOrange(0.1));
  strokeInside(painter, rect(), kRadius, reviewOrange(0.35));
}

}  // namespace vesk
