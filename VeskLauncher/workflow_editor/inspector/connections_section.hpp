#pragma once
// The node inspector's list of the connections leaving its node: a "Connections" header over
// a card of rows (port badge for a condition, arrow, target name, modifier picker, remove
// button); absent while the node has none. Rows read and write by connection id against the
// workflow as it stands. Main thread only.
#include <string>
#include <vector>

#include <QWidget>

#include "workflow_editor/inspector/node_source.hpp"

namespace vesk {

class ChoiceMenu;
class InspectorCard;
class SymbolButton;
class SymbolIcons;
class TokenLabel;

class ConnectionsSection final : public QWidget {
 public:
  struct Row {
    std::string connectionID;
    TokenLabel* badge;  // null without one
    TokenLabel* target;
    ChoiceMenu* modifier;
    SymbolButton* remove;
  };

  ConnectionsSection(const NodeSource& source, SymbolIcons& symbols, QWidget* parent = nullptr);

  void refresh();
  const std::vector<Row>& rows() const { return rows_; }
  InspectorCard* card() const { return card_; }

 private:
  const NodeSource& source_;
  SymbolIcons& symbols_;
  InspectorCard* card_ = nullptr;
  std::vector<Row> rows_;
  // What the rows were made from: connection ids, badges and target names.
  std::vector<std::string> shownKey_;
};

}  // namespace vesk
