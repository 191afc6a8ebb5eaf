/*
 * Holds a shared, read-only vector of lines and a selected index, and announces changes at three
 * levels: a reset for new lines, a layout change for a new style, and dataChanged for a moved
 * selection. Lookups by index go through line(), which turns an index out of range into null.
 */
#include "launcher/views/results_model.hpp"

namespace vesk {

ResultsModel::ResultsModel(LauncherStyle style, QObject* parent)
    : QAbstractListModel(parent), style_(std::move(style)) {}

int ResultsModel::rowCount(const QModelIndex& parent) const {
  // The list is flat, so a valid parent, which is a line, has no children.
  return parent.isValid() ? 0 : static_cast<int>(lines_->size());
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
  const auto* found = line(index.row());
  if (!found || role != Qt::DisplayRole) return {};
  if (const auto* header = found->asHeader()) return QString::fromStdString(header->title);
  return QString::fromStdString(found->asItem()->result.item.title);
}

Qt::ItemFlags ResultsModel::flags(const QModelIndex& index) const {
  return canSelect(index.row()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}

const launcher::ListRow* ResultsModel::line(int index) const {
  if (index < 0 || index >= static_cast<int>(lines_->size())) return nullptr;
  return &(*lines_)[static_cast<std::size_t>(index)];
}

void ResultsModel::setLines(std::vector<launcher::ListRow> lines, int selectedIndex) {
  setLines(std::make_shared<const std::vector<launcher::ListRow>>(std::move(lines)), selectedIndex);
}

void ResultsModel::setLines(std::shared_ptr<const std::vector<launcher::ListRow>> lines, int selectedIndex) {
  beginResetModel();
  // Lines and selection change together inside the reset, so the view does not see one without the
  // other. The pointer must not be null, as the readers dereference it, and the index is stored
  // unchecked.
  lines_ = std::move(lines);
  selectedIndex_ = selectedIndex;
  endResetModel();
}

// Row heights and every cell depend on the style.
void ResultsModel::setStyle(LauncherStyle style) {
  style_ = std::move(style);
  // The lines keep their indexes, so a layout change is enough to have the view lay out and
  // repaint.
  emit layoutAboutToBeChanged();
  emit layoutChanged();
}

bool ResultsModel::canSelect(int index) const {
  const auto* found = line(index);
  return found && found->asItem();
}

bool ResultsModel::select(int index) {
  if (index == selectedIndex_ || !canSelect(index)) return false;
  const int previous = selectedIndex_;
  // Set before the signals, so that a listener already reads the new selection. With no earlier
  // selection, previous is -1 and only the new line is announced.
  selectedIndex_ = index;
  if (line(previous)) emit dataChanged(this->index(previous), this->index(previous));
  emit dataChanged(this->index(index), this->index(index));
  return true;
}

}  // namespace vesk
