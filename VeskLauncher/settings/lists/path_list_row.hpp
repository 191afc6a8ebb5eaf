#pragma once
// One folder of a path list: a folder symbol, the path as stored (shortened in the middle
// when it does not fit, so that its start and its last folder stay visible) and a remove
// button named "Remove " + the path. Main thread only.
#include <functional>
#include <string>

#include <QWidget>

namespace vesk {

class RemoveButton;
class SymbolIcons;
class TokenLabel;

class PathListRow final : public QWidget {
 public:
  PathListRow(const std::string& path, SymbolIcons& symbols, std::function<void()> remove, QWidget* parent = nullptr);

  TokenLabel* pathLabel() const { return path_; }
  RemoveButton* removeButton() const { return remove_; }

 private:
  TokenLabel* path_ = nullptr;
  RemoveButton* remove_ = nullptr;
};

}  // namespace vesk
