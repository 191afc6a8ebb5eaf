#pragma once
// The rows of a folder list inside a settings card: the caller's empty text while the list
// is empty, one row per path in list order, then "Add Folder…", which lets the user pick
// folders. The list arrives as a binding; picks are stored with the home folder as "~" and
// appended in the picker's order without adding a text already listed, and a remove button
// takes out every entry equal to its path. Main thread only; the card and the services
// outlive it.
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "ui/binding.hpp"

class QWidget;

namespace vesk {

class AddRow;
class FilePicker;
class PathListRow;
class SettingsCard;
class SymbolIcons;
class TokenLabel;

struct PathListServices {
  SymbolIcons& symbols;
  FilePicker& picker;
};

class PathListEditor final : public QObject {
 public:
  // Becomes a child of `card` and fills it; nothing else should add rows to it.
  PathListEditor(SettingsCard& card, Binding<std::vector<std::string>> paths, const QString& emptyText,
                 PathListServices services);

  // Shows the binding's list, rebuilding the rows only when it changed.
  void refresh();
  // The add action: asks the picker for folders and appends those chosen.
  void add();

  const std::vector<PathListRow*>& rows() const { return rows_; }
  TokenLabel* emptyText() const { return emptyText_; }
  QWidget* emptyRow() const { return emptyRow_; }
  AddRow* addRow() const { return addRow_; }

 private:
  SettingsCard& card_;
  Binding<std::vector<std::string>> paths_;
  PathListServices services_;
  std::optional<std::vector<std::string>> shown_;  // nothing before the first refresh
  QWidget* emptyRow_ = nullptr;
  TokenLabel* emptyText_ = nullptr;
  std::vector<PathListRow*> rows_;
  AddRow* addRow_ = nullptr;
};

}  // namespace vesk
