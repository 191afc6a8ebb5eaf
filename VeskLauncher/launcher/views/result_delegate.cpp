/*
 * Looks a line up in the model, configures a header or result cell on the spot, lays it out and
 * draws its parts shifted to the row's place. The delegate stores no cells, so each paint reads
 * the model's current lines, style and selection. The model's selected index, not the view's
 * selection state, decides which row gets the rounded background.
 */
#include "launcher/views/result_delegate.hpp"

#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "launcher/paint/text_line.hpp"

namespace vesk {

namespace {

void paintHeader(QPainter& painter, const HeaderCell& cell, const QRectF& rect) {
  const HeaderCellLayout layout = layoutHeaderCell(cell, rect.size());
  drawTextLine(painter, cell.title, cell.titleFont, cell.colour, layout.title.translated(rect.topLeft()));
  if (!cell.hintHidden)
    drawTextLine(painter, cell.hint, cell.hintFont, cell.colour, layout.hint.translated(rect.topLeft()));
}

void paintResult(QPainter& painter, const ResultCell& cell, const QRectF& rect) {
  const ResultCellLayout layout = layoutResultCell(cell, rect.size());
  // Saved and restored around the icon so that its opacity does not dim the title and label drawn
  // next.
  painter.save();
  painter.setOpacity(cell.iconOpacity);
  cell.icon.paint(painter, layout.icon.translated(rect.topLeft()), cell.iconTint);
  painter.restore();
  drawHighlightedLine(painter, cell.title, cell.titleFont, cell.titleColour, cell.highlightFont, cell.highlightColour,
                      cell.highlights, layout.title.translated(rect.topLeft()));
  if (!cell.label.isEmpty())
    drawTextLine(painter, cell.label, cell.labelFont, cell.labelColour, layout.label.translated(rect.topLeft()),
                 Qt::ElideRight, Qt::AlignRight);
}

}  // namespace

// Only a reference to the model is kept, so the model has to stay alive for as long as the
// delegate paints or measures.
ResultDelegate::ResultDelegate(const ResultsModel& model, ResultCellSource source, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), source_(std::move(source)) {}

ResultCell ResultDelegate::cellFor(int index) const {
  const auto* line = model_.line(index);
  const auto* row = line ? line->asItem() : nullptr;
  // A header or an index outside the lines gives a default cell.
  if (!row) return {};
  const LauncherStyle& style = model_.style();
  LauncherIcon icon;
  // Both callbacks are optional: without them the row gets a default icon and no label. The size
  // asked for here comes before the limit on template icons, which configureResultCell applies
  // later.
  if (source_.icon) icon = source_.icon(row->result.item, resultIconSize(style.theme), row->iconDirectory);
  std::optional<std::string> label;
  if (source_.label) label = source_.label(row->result);
  return configureResultCell(row->result.item, row->result.highlight, label, index == model_.selectedIndex(), style,
                             std::move(icon));
}

void ResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* line = model_.line(index.row());
  // Returns before the save below, so the painter's state stays balanced.
  if (!line) return;
  const QRectF rect = option.rect;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::TextAntialiasing);
  if (const auto* header = line->asHeader()) {
    paintHeader(*painter, configureHeaderCell(header->title, header->hint, model_.style()), rect);
  } else {
    // The background goes down first, or it would cover the icon and texts.
    if (index.row() == model_.selectedIndex()) {
      QPainterPath selection;
      selection.addRoundedRect(selectionRect(rect), kSelectionRadius, kSelectionRadius);
      painter->fillPath(selection, toQColor(model_.style().palette.selectionBackground));
    }
    paintResult(*painter, cellFor(index.row()), rect);
  }
  painter->restore();
}

QSize ResultDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const double height = lineHeight(model_.line(index.row()), model_.style().theme);
  // The hint is in whole pixels: a row height of 44.5 gives 45.
  return QSize(option.rect.width(), static_cast<int>(std::round(height)));
}

}  // namespace vesk
