// Where the panel goes when shown, the position a user's drag leaves, and the frames of the
// panel's parts.
#include <cmath>

#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>

#include "launcher/chrome/detail_view.hpp"
#include "launcher/chrome/footer_view.hpp"
#include "launcher/views/launcher_panel.hpp"
#include "launcher/views/launcher_view.hpp"
#include "launcher/views/layout_view.hpp"
#include "launcher/views/panel_layout.hpp"
#include "launcher/views/panel_placement.hpp"
#include "launcher/views/search_field.hpp"

namespace vesk {

namespace {

QScreen* screenUnderPointer() {
  const QPoint pointer = QCursor::pos();
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->geometry().contains(pointer)) return screen;
  // Reached when no screen contains the pointer; the result is null only when there are no screens
  // at all.
  if (QScreen* primary = QGuiApplication::primaryScreen()) return primary;
  const auto screens = QGuiApplication::screens();
  return screens.isEmpty() ? nullptr : screens.front();
}

// Rounds position and size separately to the nearest whole number: x 10.5 becomes 11 and width
// 20.4 becomes 20.
QRect whole(const QRectF& frame) {
  return QRect(static_cast<int>(std::lround(frame.x())), static_cast<int>(std::lround(frame.y())),
               static_cast<int>(std::lround(frame.width())), static_cast<int>(std::lround(frame.height())));
}

}  // namespace

void LauncherView::place(double verticalPosition) {
  QScreen* screen = screenUnderPointer();
  if (!screen) return;
  const launcher::ScreenArea area{QRectF(screen->geometry()), QRectF(screen->availableGeometry())};
  std::optional<QPointF> saved;
  // Anything but exactly two numbers counts as no saved position.
  if (auto numbers = launcher::decodeSavedPosition(positions_.value(kPositionKey)); numbers && numbers->size() == 2)
    saved = QPointF((*numbers)[0], (*numbers)[1]);
  const QRectF frame = launcher::panelFrame(area, launcher::panelWidth(theme_.width), verticalPosition, saved);
  // Moving a visible panel sends a Move event to eventFilter(), which calls savePosition(); the
  // flag keeps this placement from being stored as a drag. placedFrame_ is set before the move, so
  // a Move event that arrives after the flag is cleared is still recognised by its position.
  isPositioning_ = true;
  placedFrame_ = whole(frame);
  panel_->setGeometry(placedFrame_);
  isPositioning_ = false;
  layout();
}

void LauncherView::savePosition() {
  // setTheme() raises the same flag while it resizes the panel. Moves of a hidden panel are not
  // stored either.
  if (isPositioning_ || !panel_->isVisible()) return;
  const QRect frame = panel_->geometry();
  // Only the corner counts. With the panel placed at (100, 80), an event at that point stores
  // nothing, while one at (140, 80) stores 140 and 80, the pair place() reads back.
  if (frame.topLeft() == placedFrame_.topLeft()) return;
  positions_.setValue(kPositionKey, QVariantList{frame.x(), frame.y()});
  placedFrame_ = frame;
}

void LauncherView::layout() {
  launcher::PanelLayoutInput input;
  input.content = QSizeF(content_->size());
  // isHidden() tells whether the chip itself was hidden; isVisible() would also be false while the
  // whole panel is hidden, and the chip would lose its space.
  if (!chip_->isHidden()) input.chip = QSizeF(chip_->sizeHint());
  if (!countLabel_->isHidden()) {
    const QFontMetricsF metrics(countLabel_->font());
    // Text 37.2 wide gives 37.2 + 4, rounded up to 42, plus 2: 44.
    input.countLabel =
        QSizeF(std::ceil(metrics.horizontalAdvance(countLabel_->text()) + 4) + 2, std::ceil(metrics.height()));
  }
  // The same limits as in setPlaceholder(), so the height is computed for the font the field
  // really uses: a theme size of 40 counts as 30 in both.
  const QFont font = style_.font(std::clamp(theme_.searchFontSize, 14.0, 30.0));
  const QFontMetricsF metrics(font);
  input.fieldHeight = std::ceil(metrics.height()) + 2;
  // The field centres its line box; the capitals' centre lies (ascent - descent - cap
  // height) / 2 above the box's centre, so the field moves down by that much.
  input.capitalsRaise = (metrics.ascent() - metrics.descent() - metrics.capHeight()) / 2;
  const launcher::PanelLayout layout = launcher::panelLayout(input);

  // The frames are in the coordinates of content_, the parent of these views, whose size went into
  // the input.
  searchIcon_->setGeometry(whole(layout.searchIcon));
  if (layout.chip) chip_->setGeometry(whole(*layout.chip));
  countLabel_->setGeometry(whole(layout.countLabel));
  field_->setGeometry(whole(layout.searchField));
  separator_->setGeometry(whole(layout.separator));
  table_->setGeometry(whole(layout.list));
  listDivider_->setGeometry(whole(layout.listDivider));
  detail_->setGeometry(whole(layout.detail));
  footerSeparator_->setGeometry(whole(layout.footerSeparator));
  footer_->setGeometry(whole(layout.footer));
}

}  // namespace vesk
