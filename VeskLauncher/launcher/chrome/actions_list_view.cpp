/*
 * Paints the chrome's action list under a fixed header and turns mouse input into clicks and
 * scrolling. The actions, the title and the highlighted row belong to the chrome; this view adds
 * the scroll offset, whether the list was open and the selection it last followed. The chrome's
 * change signal updates these and repaints. Painting, hit testing and scrolling take the row area
 * from the same rectangle, so a row is clicked where it is drawn.
 */
#include "launcher/chrome/actions_list_view.hpp"

#include <cmath>

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include "launcher/chrome/action_scroll.hpp"
#include "launcher/chrome/symbol_glyph.hpp"
#include "launcher/paint/text_line.hpp"

namespace vesk {

namespace {

constexpr double kInsetY = 18;
constexpr double kInsetX = 10;
constexpr double kRowInset = 12;
constexpr double kSpacing = 12;
constexpr double kIconSize = 32;

// The taller of the icon and the two text lines with their gap of 1, rounded up so that the rows
// below start at a whole coordinate: texts of 34.1 give 35, and the rows start at 18 + 35 + 12 =
// 65.
double headerHeight(const LauncherStyle& style) {
  const double texts =
      QFontMetricsF(style.font(15, QFont::DemiBold)).height() + 1 + QFontMetricsF(style.font(12)).height();
  return std::ceil(std::max(kIconSize, texts));
}

}  // namespace

ActionsListView::ActionsListView(LauncherChrome& chrome, IconProvider& icons, QWidget* parent)
    : QWidget(parent), chrome_(chrome), icons_(icons) {
  connect(&chrome_, &LauncherChrome::changed, this, &ActionsListView::chromeChanged);
  // The signal tells only of later changes, so the state as it stands is taken over here.
  chromeChanged();
}

QRectF ActionsListView::rowsViewport() const {
  const double top = kInsetY + headerHeight(chrome_.style()) + kSpacing;
  // In a widget smaller than its insets the sizes stop at 0 instead of going negative.
  return QRectF(kInsetX, top, std::max(0.0, width() - 2 * kInsetX), std::max(0.0, height() - kInsetY - top));
}

double ActionsListView::contentHeight() const {
  return chrome_.actions() ? kRowHeight * static_cast<double>(chrome_.actions()->size()) : 0;
}

int ActionsListView::rowAt(const QPointF& point) const {
  const QRectF viewport = rowsViewport();
  if (!chrome_.actions() || !viewport.contains(point)) return -1;
  // With the offset at 1.5 rows, a point 0.75 rows below the viewport's top gives floor(2.25), row
  // 2.
  const int row = static_cast<int>(std::floor((point.y() - viewport.top() + offset_) / kRowHeight));
  // A short list leaves blank space under its last row, which counts as no row.
  return row >= 0 && row < static_cast<int>(chrome_.actions()->size()) ? row : -1;
}

// The list opens scrolled to the top; afterwards each move of the highlight to a row of the
// list brings that row into view, and other values scroll nothing.
void ActionsListView::chromeChanged() {
  const auto& actions = chrome_.actions();
  const int selected = chrome_.selectedAction();
  if (!actions) {
    // The offset is left as it is; clearing the flag makes the next opening start from the top.
    open_ = false;
  } else if (!open_) {
    open_ = true;
    offset_ = 0;
    shownSelection_ = selected;
  } else if (selected != shownSelection_) {
    // Recorded even when it lies outside the list, so that coming back to the same row counts as a
    // move and reveals it.
    shownSelection_ = selected;
    if (selected >= 0 && selected < static_cast<int>(actions->size())) {
      const double viewport = rowsViewport().height();
      // With 5 rows in view from offset 0, selecting row 6 puts its bottom at 7 rows and moves the
      // offset to 2 rows; selecting row 1 after that moves it back to 1.
      offset_ =
          clampedOffset(revealOffset(offset_, viewport, selected * kRowHeight, kRowHeight), viewport, contentHeight());
    }
  }
  update();
}

void ActionsListView::paintEvent(QPaintEvent*) {
  const auto& actions = chrome_.actions();
  if (!actions) return;
  const LauncherStyle& style = chrome_.style();
  const ThemePalette& palette = style.palette;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);

  // Header: icon, then the result's title above "Actions".
  const double header = headerHeight(style);
  // The left edge of the next header item; without an icon the title starts here.
  double x = kInsetX + kRowInset;
  if (chrome_.actionsIcon()) {
    chrome_.actionsIcon()->paintStretched(painter, QRectF(x, kInsetY + (header - kIconSize) / 2, kIconSize, kIconSize),
                                          toQColor(palette.subtitle));
    x += kIconSize + 10;
  }
  const QFont titleFont = style.font(15, QFont::DemiBold);
  const QFont captionFont = style.font(12);
  const double titleHeight = QFontMetricsF(titleFont).height();
  const double captionHeight = QFontMetricsF(captionFont).height();
  // Centres the two lines as one block, so they stay level with the icon whichever is taller.
  const double textTop = kInsetY + (header - titleHeight - 1 - captionHeight) / 2;
  const double textWidth = std::max(0.0, width() - kInsetX - kRowInset - x);
  drawTextLine(painter, QString::fromStdString(chrome_.actionsTitle()), titleFont, toQColor(palette.title),
               QRectF(x, textTop, textWidth, titleHeight));
  drawTextLine(painter, tr("Actions"), captionFont, toQColor(palette.subtitle),
               QRectF(x, textTop + titleHeight + 1, textWidth, captionHeight));

  const QRectF viewport = rowsViewport();
  if (actions->empty()) {
    const QFont font = style.font(13);
    drawTextLine(painter, tr("No matching actions"), font, toQColor(palette.shortcut),
                 QRectF(viewport.left() + kRowInset, viewport.top(), viewport.width() - 2 * kRowInset,
                        QFontMetricsF(font).height()));
    return;
  }
  // Rows at the edges may be only partly in view; unclipped, they would paint over the header.
  painter.setClipRect(viewport);
  const QFont rowFont = style.font(14.5);
  const QFont shortcutFont = style.font(12);
  const int selected = chrome_.selectedAction();
  for (std::size_t i = 0; i < actions->size(); ++i) {
    const QRectF row(viewport.left(), viewport.top() + static_cast<double>(i) * kRowHeight - offset_, viewport.width(),
                     kRowHeight);
    if (!row.intersects(viewport)) continue;
    const LauncherAction& action = (*actions)[i];
    if (static_cast<int>(i) == selected) {
      QPainterPath selection;
      selection.addRoundedRect(row, 11, 11);
      painter.fillPath(selection, toQColor(palette.selectionBackground));
    }
    const QRectF slot(row.left() + kRowInset, row.top(), 24, row.height());
    symbolGlyph(icons_, action.symbol, 15)
        .paint(painter, QRectF(slot.center().x() - 7.5, slot.center().y() - 7.5, 15, 15), toQColor(palette.subtitle));
    // The right limit for the title: the shortcut is placed first and takes its width and a gap
    // off it.
    double right = row.right() - kRowInset;
    if (action.shortcut) {
      const QString shortcut = QString::fromStdString(*action.shortcut);
      // The local `textWidth` hides the function, hence the qualified name. The shortcut is drawn
      // without eliding, so its width is rounded up with 1 to spare.
      const double width = std::ceil(vesk::textWidth(shortcut, shortcutFont)) + 1;
      drawTextLine(painter, shortcut, shortcutFont, toQColor(palette.shortcut),
                   QRectF(right - width, row.top(), width, row.height()), Qt::ElideNone, Qt::AlignRight);
      right -= width + 8 + 10;
    }
    const double titleX = slot.right() + 10;
    drawTextLine(painter, QString::fromStdString(action.title), rowFont, toQColor(palette.title),
                 QRectF(titleX, row.top(), std::max(0.0, right - titleX), row.height()));
  }
}

void ActionsListView::mousePressEvent(QMouseEvent* event) {
  const int row = rowAt(event->position());
  if (event->button() == Qt::LeftButton && row >= 0) {
    chrome_.onActionClick(row);
    event->accept();
    return;
  }
  // Ignored, the press goes on to the parent widget.
  event->ignore();
}

void ActionsListView::wheelEvent(QWheelEvent* event) {
  const double viewport = rowsViewport().height();
  // A usual wheel notch is 120 units and moves one row; a finer step of 60 moves half a row. A
  // positive delta scrolls towards the top. The highlight stays where it is, even out of view,
  // until its next move reveals it.
  offset_ = clampedOffset(offset_ - event->angleDelta().y() / 120.0 * kRowHeight, viewport, contentHeight());
  update();
}

}  // namespace vesk
