#pragma once
// The result table: one column of section headers and result rows, drawn from a
// ResultsModel, that never takes the focus from the search field. A press on a result row
// is reported with the modifier held; a press elsewhere moves the panel. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include <QListView>

#include "launcher/views/results_model.hpp"
#include "platform/launcher_icon.hpp"

namespace vesk {

// Where result rows get what the model does not hold: the right-hand label and the icon.
struct ResultCellSource {
  std::function<std::optional<std::string>(const RankedResult&)> label;
  std::function<LauncherIcon(const SearchItem&, double size, const std::optional<std::filesystem::path>&)> icon;
};

// The modifier code of an activation: 0 none, 1 Ctrl (Command), 2 Alt (Option), 3 Super
// (Control), 4 Shift; the first held in that order wins.
int activationModifier(Qt::KeyboardModifiers modifiers);

class ResultsTableView final : public QListView {
  Q_OBJECT
 public:
  ResultsTableView(LauncherStyle style, ResultCellSource source, QWidget* parent = nullptr);

  ResultsModel& results() { return model_; }
  void setLauncherStyle(LauncherStyle style);

 signals:
  // A press on the item line `row`; `modifier` as activationModifier() gives it.
  void rowPressed(int row, int modifier);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  ResultsModel model_;
};

}  // namespace vesk
