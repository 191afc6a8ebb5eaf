#pragma once
// The lines of the result table and which one is selected. A new answer replaces the lines;
// a change of selection announces exactly the two lines that look different. Main thread
// only; the launcher writes it, the table reads it.
#include <memory>
#include <vector>

#include <QAbstractListModel>

#include "launcher/rows/list_row.hpp"
#include "ui/theme/launcher_style.hpp"

namespace vesk {

class ResultsModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  ResultsModel(LauncherStyle style, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  const std::vector<launcher::ListRow>& lines() const { return *lines_; }
  // Nothing outside the lines.
  const launcher::ListRow* line(int index) const;
  int selectedIndex() const { return selectedIndex_; }
  const LauncherStyle& style() const { return style_; }

  void setLines(std::vector<launcher::ListRow> lines, int selectedIndex);
  // The same, sharing lines the launcher holds too.
  void setLines(std::shared_ptr<const std::vector<launcher::ListRow>> lines, int selectedIndex);
  void setStyle(LauncherStyle style);
  // Only item lines can be selected.
  bool canSelect(int index) const;
  // Selects an item line and redraws it and the line selected before. False, and nothing
  // changes, for the selected line, a header or an index outside the lines.
  bool select(int index);

 private:
  std::shared_ptr<const std::vector<launcher::ListRow>> lines_ =
      std::make_shared<const std::vector<launcher::ListRow>>();
  int selectedIndex_ = -1;
  LauncherStyle style_;
};

}  // namespace vesk
