/*
 * Keeps one interpretation and paints it as an icon with two lines of text. showInterpretation()
 * replaces the stored value and asks for a repaint; paintEvent() reads everything from that value,
 * with its idle flag choosing the muted colours and leaving out the background. The height is
 * fixed, so new content does not move the layout around it.
 */
#include "onboarding/interpretation_row.hpp"

#include <QPainter>
#include <QPainterPath>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

namespace {
constexpr int kHeight = 52;
constexpr int kInset = 14;
constexpr double kIconSide = 24;
constexpr double kCardRadius = 14;
}  // namespace

InterpretationRow::InterpretationRow(SymbolIcons& symbols, QWidget* parent) : QWidget(parent), symbols_(symbols) {
  setObjectName("interpretationRow");
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void InterpretationRow::showInterpretation(PracticeInterpretation interpretation) {
  shown_ = std::move(interpretation);
  // Title and subtitle are painted by hand, so assistive tools learn them from the accessible name
  // and description, which have to change together with shown_.
  setAccessibleName(QString::fromStdString(shown_.title));
  setAccessibleDescription(QString::fromStdString(shown_.subtitle));
  update();
}

void InterpretationRow::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!shown_.idle) {
    // The card's rounded bottom, from a shape that reaches above the row.
    QPainterPath card;
    // The shape starts 14 above the row, as much as its corner radius, so the rounded top corners
    // fall outside the widget and are clipped: a 52 high row shows the lower part of a 66 high
    // card.
    card.addRoundedRect(QRectF(rect()).adjusted(0, -kCardRadius, 0, 0), kCardRadius, kCardRadius);
    painter.fillPath(card, t.accs);
  }
  const QRectF icon(kInset, (height() - kIconSide) / 2, kIconSide, kIconSide);
  // An image takes precedence over the symbol, which is drawn when there is no image.
  if (shown_.image) shown_.image->paintStretched(painter, icon, t.acc);
  else paintSymbolCentred(painter, symbols_, shown_.symbol, 18, icon, shown_.idle ? t.fg3 : t.acc);

  const double textLeft = icon.right() + 12;
  // The text starts at 14 + 24 + 12 = 50 and stops 14 before the right edge: a row 400 wide leaves
  // it 336.
  const QRectF textArea(textLeft, 0, width() - textLeft - kInset, height());
  const QFont titleFont = kitFont(textSize::headingLarge);
  const QFont subtitleFont = kitFont(textSize::footnote);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF subtitleMetrics(subtitleFont);
  // Both lines are centred as one block with 1 between them: heights of 20 and 14 make 35, so the
  // block starts at 8.5 in the 52 high row.
  const double block = titleMetrics.height() + 1 + subtitleMetrics.height();
  const double top = (height() - block) / 2;
  painter.setFont(titleFont);
  painter.setPen(shown_.idle ? t.fg2 : t.fg);
  painter.drawText(QRectF(textArea.left(), top, textArea.width(), titleMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   titleMetrics.elidedText(QString::fromStdString(shown_.title), Qt::ElideRight, textArea.width()));
  painter.setFont(subtitleFont);
  painter.setPen(shown_.idle ? t.fg3 : t.fg2);
  painter.drawText(
      QRectF(textArea.left(), top + titleMetrics.height() + 1, textArea.width(), subtitleMetrics.height()),
      Qt::AlignLeft | Qt::AlignVCenter,
      subtitleMetrics.elidedText(QString::fromStdString(shown_.subtitle), Qt::ElideRight, textArea.width()));
}

}  // namespace vesk
