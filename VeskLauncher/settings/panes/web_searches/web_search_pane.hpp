#pragma once
// The Web Searches section of the settings window: one editable row per search of the
// settings, under column headers in a card, with "Add Search" and "Restore Defaults". Rows
// stand for ids: while the ids stay as they are, a change of the settings is shown in the
// rows in place; an added, deleted or restored entry rebuilds them. Validates nothing.
// Main thread only; every service outlives the pane.
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "search/web_search.hpp"
#include "settings/window/preferences_view.hpp"

namespace vesk {

class ControlButton;
class SettingsCard;
class SymbolIcons;
class TokenLabel;
class WebSearchRow;

struct WebSearchPaneServices {
  AppModel& model;
  SymbolIcons& symbols;
};

class WebSearchPane final : public QWidget {
 public:
  explicit WebSearchPane(WebSearchPaneServices services, QWidget* parent = nullptr);

  TokenLabel* explanation() const { return explanation_; }
  SettingsCard* card() const { return card_; }
  const std::vector<WebSearchRow*>& rows() const { return rows_; }
  ControlButton* addButton() const { return add_; }
  ControlButton* restoreButton() const { return restore_; }

 private:
  // Shows the stored searches, in place when their ids are those shown.
  void refresh();
  void rebuild(const std::vector<WebSearch>& searches);
  void edit(const std::string& id, const std::function<void(WebSearch&)>& change);
  void setSearches(std::vector<WebSearch> searches);

  AppModel& model_;
  SymbolIcons& symbols_;
  TokenLabel* explanation_ = nullptr;
  SettingsCard* card_ = nullptr;
  std::vector<WebSearchRow*> rows_;
  std::vector<std::string> shownIDs_;
  ControlButton* add_ = nullptr;
  ControlButton* restore_ = nullptr;
};

// What the settings window is given for the Web Searches section.
PaneFactory webSearchPaneFactory(WebSearchPaneServices services);

}  // namespace vesk
