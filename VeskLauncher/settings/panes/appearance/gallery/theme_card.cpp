/*
 * Paints a theme card and turns mouse input into onAction calls carrying the theme's id. The
 * miniature is cached in miniature_: setTheme() and resizeEvent() only empty it, and paintEvent()
 * draws it again when it is needed. The ring, caption and check mark are painted fresh each time,
 * with captionWidths() dividing the caption line.
 */
#include "settings/panes/appearance/gallery/theme_card.hpp"

#include <algorithm>
#include <cmath>

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "settings/panes/appearance/preview/fitted_theme_preview.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

namespace {

constexpr int kCaptionGap = 8;
constexpr int kCaptionHeight = 18;
constexpr double kCorner = 12;
constexpr double kCheckSize = 13;

QFont nameFont() { return kitFont(textSize::body, QFont::DemiBold); }
QFont materialFont() { return kitFont(textSize::footnote); }

}  // namespace

// For a caption of 200, a check room of 19, a name of 180 and a label of 60, shared is 171; the
// name gets 171 - 40 = 131 and the label the remaining 40. A name of 100 would stay whole and
// leave the label its full 60. With no room at all both are 0.
CaptionWidths captionWidths(double caption, double checkRoom, double nameWidth, double materialWidth) {
  const double shared = std::max(0.0, caption - checkRoom - kCaptionSpacing);
  const double name = std::min(nameWidth, std::max(0.0, shared - std::min(materialWidth, kLeastMaterialWidth)));
  return {name, std::min(materialWidth, shared - name)};
}

ThemeCard::ThemeCard(Theme theme, bool isSelected, bool isDark, SymbolIcons& symbols, QWidget* parent)
    : QWidget(parent), theme_(std::move(theme)), isSelected_(isSelected), isDark_(isDark), symbols_(symbols) {
  setObjectName("themeCard");
  setAccessibleName(QString::fromStdString(theme_.name));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ThemeCard::setTheme(const Theme& theme, bool isSelected, bool isDark) {
  if (theme == theme_ && isSelected == isSelected_ && isDark == isDark_) return;
  // A change of selection alone keeps the miniature, since the ring is painted over it and is not
  // part of the image.
  if (theme != theme_ || isDark != isDark_) miniature_ = QImage();
  theme_ = theme;
  isSelected_ = isSelected;
  isDark_ = isDark;
  setAccessibleName(QString::fromStdString(theme_.name));
  update();
}

// The height is 140 + 8 + 18 = 166 at any width, and the fixed vertical policy holds the card to
// it.
QSize ThemeCard::sizeHint() const { return {210, kPreviewHeight + kCaptionGap + kCaptionHeight}; }
QSize ThemeCard::minimumSizeHint() const { return {100, sizeHint().height()}; }

void ThemeCard::resizeEvent(QResizeEvent* event) {
  miniature_ = QImage();
  QWidget::resizeEvent(event);
}

std::unique_ptr<QMenu> ThemeCard::makeMenu() {
  auto menu = std::make_unique<QMenu>();
  for (const CardMenuItem& item : cardMenuItems(theme_)) {
    QAction* action = menu->addAction(QString::fromStdString(item.title));
    // The id is copied, so the action still names the theme the menu was made for if the card is
    // given another one meanwhile. With this as the context, the connection ends with the card.
    connect(action, &QAction::triggered, this, [this, id = theme_.id, choice = item.action] {
      if (onAction) onAction(id, choice);
    });
  }
  return menu;
}

void ThemeCard::mousePressEvent(QMouseEvent* event) {
  // Taken, so that the release comes here too.
  event->setAccepted(event->button() == Qt::LeftButton);
}

// Counts as a click only when the left button is released inside the card, so dragging off before
// letting go cancels it.
void ThemeCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onAction) {
    onAction(theme_.id, CardAction::use);
  }
  event->accept();
}

void ThemeCard::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu = makeMenu();
  menu->exec(event->globalPos());
  event->accept();
}

void ThemeCard::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);

  const QRectF area(0, 0, width(), kPreviewHeight);
  const double ratio = devicePixelRatioF();
  // The density is compared here because moving to another screen can change it without a resize.
  if (miniature_.isNull() || miniature_.devicePixelRatio() != ratio) {
    miniature_ = fittedPreviewImage(theme_, isDark_, kPreviewInset, area.size().toSize(), ratio, symbols_);
  }
  QPainterPath shape;
  shape.addRoundedRect(area, kCorner, kCorner);
  // The rounded clip is undone before the ring and the caption are painted, as the caption lies
  // outside it.
  painter.save();
  painter.setClipPath(shape);
  painter.drawImage(QPointF(0, 0), miniature_);
  painter.restore();
  if (isSelected_) {
    strokeInside(painter, area, kCorner, t.acc, 3);
  } else {
    strokeInside(painter, area, kCorner, t.ctlb, 0.5);
  }

  const QRectF caption(2, kPreviewHeight + kCaptionGap, width() - 4, kCaptionHeight);
  const QString fullMaterial = QString::fromStdString(materialLabel(theme_));
  const QString fullName = QString::fromStdString(theme_.name);
  const QFontMetricsF materialMetrics(materialFont(), this);
  const QFontMetricsF nameMetrics(nameFont(), this);
  // A gap of 6 and the 13-point check mark, 19 in all; an unselected card gives that room to the
  // texts.
  const double checkRoom = isSelected_ ? 6 + kCheckSize : 0;
  // The measured widths are rounded up so that a text that fits is not cut for a fraction of a
  // point.
  const CaptionWidths widths =
      captionWidths(caption.width(), checkRoom, std::ceil(nameMetrics.horizontalAdvance(fullName)),
                    std::ceil(materialMetrics.horizontalAdvance(fullMaterial)));

  const QString material = materialMetrics.elidedText(fullMaterial, Qt::ElideRight, widths.material);
  painter.setFont(materialFont());
  painter.setPen(t.fg3);
  painter.drawText(QRectF(caption.right() - widths.material, caption.top(), widths.material, caption.height()),
                   Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, material);

  const QString name = nameMetrics.elidedText(fullName, Qt::ElideRight, widths.name);
  // Measured again after shortening, because the cut text can be narrower than its share and the
  // check mark follows the visible end of the name.
  const double nameWidth = std::min(widths.name, std::ceil(nameMetrics.horizontalAdvance(name)));
  painter.setFont(nameFont());
  painter.setPen(t.fg);
  painter.drawText(QRectF(caption.left(), caption.top(), nameWidth, caption.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
  if (isSelected_) {
    const QRectF check(caption.left() + nameWidth + 6, caption.top(), kCheckSize, caption.height());
    paintSymbolCentred(painter, symbols_, "checkmark.circle.fill", kCheckSize, check, t.acc);
  }
}

}  // namespace vesk
