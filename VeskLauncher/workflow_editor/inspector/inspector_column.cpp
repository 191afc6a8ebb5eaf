/*
 * Gives a scroll area its content widget and returns the layout to fill.
 */
#include "workflow_editor/inspector/inspector_column.hpp"

#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/kit_sizes.hpp"
#include "ui/plain_scroll_area.hpp"

namespace vesk {

QVBoxLayout* makeInspectorColumn(QScrollArea& area) {
  makePlainScrollArea(area);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 20);
  column->setSpacing(spacing::section);
  // setWidget takes ownership of the content and switches its background fill on, so the fill is
  // turned off only afterwards.
  area.setWidget(content);
  // The side panel's background shows through.
  content->setAutoFillBackground(false);
  area.viewport()->setAutoFillBackground(false);
  return column;
}

}  // namespace vesk
