#pragma once
// Draws the lines of the result table: headers, result rows and the rounded selection.
// Main thread only.
#include <QStyledItemDelegate>

#include "launcher/views/result_cell.hpp"
#include "launcher/views/results_table_view.hpp"

namespace vesk {

class ResultDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  ResultDelegate(const ResultsModel& model, ResultCellSource source, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The cell of an item line as it is drawn at `index`.
  ResultCell cellFor(int index) const;

 private:
  const ResultsModel& model_;
  ResultCellSource source_;
};

}  // namespace vesk
