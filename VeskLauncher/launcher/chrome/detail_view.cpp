/*
 * Paints the selected item's detail straight from the chrome's state and lays an ActionsListView
 * over it as a child. Each changed() signal sets the child's visibility and asks for a repaint;
 * nothing is cached here, so the fonts and the layout are worked out anew in each paint. The
 * chrome and the icon provider are held by reference and must outlive the view.
 */
#include "launcher/chrome/detail_view.hpp"

#include <QPainter>

#include "launcher/chrome/detail_layout.hpp"
#include "launcher/chrome/hero_painter.hpp"
#include "launcher/paint/text_line.hpp"
#include "launcher/views/window_drag.hpp"

namespace vesk {

LauncherDetailView::LauncherDetailView(LauncherChrome& chrome, IconProvider& icons, QWidget* parent)
    : QWidget(parent), chrome_(chrome), icons_(icons), actions_(new ActionsListView(chrome, icons, this)) {
  connect(&chrome_, &LauncherChrome::changed, this, &LauncherDetailView::chromeChanged);
  // No signal has arrived yet, so this first call brings the list's visibility in line with the
  // chrome's present state.
  chromeChanged();
}

void LauncherDetailView::chromeChanged() {
  actions_->setVisible(chrome_.actions().has_value());
  update();
}

// The list covers the whole pane, so it must follow each resize.
void LauncherDetailView::resizeEvent(QResizeEvent*) { actions_->setGeometry(rect()); }

void LauncherDetailView::paintEvent(QPaintEvent*) {
  // While actions are open the child list draws itself on top, so painting the detail as well
  // would show through behind its rows.
  if (chrome_.actions() || !chrome_.detail()) return;
  const DetailContent& detail = *chrome_.detail();
  const LauncherStyle& style = chrome_.style();
  const DetailFonts fonts(style);
  const DetailLayout layout = layoutDetail(detail, fonts, QSizeF(size()));
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintHero(painter, detail.hero, layout.hero, style, icons_);
  const QColor title = toQColor(style.palette.title);
  const QColor subtitle = toQColor(style.palette.subtitle);
  drawTextLine(painter, QString::fromStdString(detail.title), fonts.title, title, layout.title, Qt::ElideMiddle);
  if (layout.subtitle)
    drawTextLine(painter, QString::fromStdString(detail.subtitle), fonts.subtitle, subtitle, *layout.subtitle,
                 Qt::ElideMiddle);
  // layoutDetail makes one row per metadata entry in the same order, so one index serves both.
  for (std::size_t i = 0; i < layout.metadata.size(); ++i) {
    drawTextLine(painter, QString::fromStdString(detail.metadata[i].key), fonts.metadata, subtitle,
                 layout.metadata[i].key, Qt::ElideRight);
    drawTextLine(painter, QString::fromStdString(detail.metadata[i].value), fonts.metadata, title,
                 layout.metadata[i].value, Qt::ElideMiddle);
  }
}

void LauncherDetailView::mousePressEvent(QMouseEvent* event) {
  // A press that starts no drag goes on to QWidget's default handling.
  if (!startWindowDrag(this, event)) QWidget::mousePressEvent(event);
}

}  // namespace vesk
