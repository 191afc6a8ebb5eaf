#pragma once
// What one use of the launcher panel is at a moment: the query, the mode, the keystroke's
// generation, the answer and its lines with the selected one, and the open action list. A
// plain value without Qt, changed by one function per event; the controller applies each
// event and paints what the value then says. Main thread only, like its owner.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/chrome/launcher_action.hpp"
#include "launcher/rows/list_row.hpp"
#include "search/launcher_mode.hpp"
#include "search/launcher_results.hpp"

namespace vesk::launcher {

// What a change of the field's text asks for.
enum class TypedEffect {
  filtersActions,  // the action list is open: its entries were filtered by the text
  searches,        // search for query() in mode()
  entersMode,      // a mode's prefix was typed: the field shows query() without it, then search
};

class LauncherSession {
 public:
  using Lines = std::shared_ptr<const std::vector<ListRow>>;

  // The field's text: the query, or the action list's filter while that list is open.
  const std::string& query() const { return query_; }
  std::optional<LauncherMode> mode() const { return mode_; }
  // Counts searches; a late answer (file results, script output) applies only to its own.
  std::uint64_t generation() const { return generation_; }
  const std::optional<LauncherResults>& results() const { return results_; }
  const std::vector<ListRow>& lines() const { return *lines_; }
  // The same lines, shared with the table that draws them.
  const Lines& sharedLines() const { return lines_; }
  int selectedLine() const { return selected_; }
  // The result row at `line`; nothing for a header or a line outside the lines.
  const Row* itemAt(int line) const;
  const Row* selectedRow() const { return itemAt(selected_); }
  // The indexes of the item lines, in order.
  std::vector<int> itemLines() const;
  // The line of the item with this id; -1 when no line shows it.
  int lineOfItem(const std::string& id) const;
  bool isBrowsingFolders() const { return results_ && results_->navigation && !actionsOpen(); }

  bool actionsOpen() const { return actionTarget_.has_value(); }
  // The row whose action list is open.
  const std::optional<Row>& actionTarget() const { return actionTarget_; }
  // The entries the open list shows (its filter applied) and the highlighted one.
  const std::vector<LauncherAction>& shownActions() const { return shownActions_; }
  int highlightedAction() const { return highlighted_; }
  // The query to put back when the action list closes.
  const std::string& savedQuery() const { return savedQuery_; }

  // The panel is shown: unless the last query is kept, it starts without mode and text.
  void shown(bool keepsQuery);
  // The field's text changed to `text`.
  TypedEffect typed(std::string text);
  // Text put into the field by the launcher itself (Tab completion, a folder up, ...).
  void queryReplaced(std::string text);
  void modeEntered(LauncherMode mode);
  void modeLeft();

  // An answer for the current query; its lines come with linesArrived().
  void resultsArrived(LauncherResults results);
  // New lines for the table. The first item line is selected, or, with `keepSelection` once
  // the selection was chosen since the search began, the line of the chosen item when it is
  // still there: file rows that arrive late move a selection the user never touched to the top.
  void linesArrived(std::vector<ListRow> lines, bool keepSelection);
  // The user (or the launcher on the user's behalf) chose `line`. False, and nothing changes,
  // unless `line` is an item line (the selected one included).
  bool selected(int line);
  // Moves by `step` item lines, around the ends with `wrap`, else stopping at them; the
  // line to select, or nothing without item lines.
  std::optional<int> selectionMoved(int step, bool wrap) const;

  // The action list of the selected row opens with `actions`; the query is kept aside.
  void actionsOpened(Row target, std::vector<LauncherAction> actions);
  // With `restoreQuery` the kept query comes back.
  void actionsClosed(bool restoreQuery);
  // Moves the highlight by `step`, around the ends.
  void actionHighlightMoved(int step);
  void actionHighlighted(int index);
  // The highlighted entry; nothing when the highlight lies outside the shown entries.
  const LauncherAction* highlightedEntry() const;

 private:
  void filterActions();

  std::string query_;
  std::optional<LauncherMode> mode_;
  std::uint64_t generation_ = 0;
  std::optional<LauncherResults> results_;
  Lines lines_ = std::make_shared<const std::vector<ListRow>>();
  int selected_ = -1;
  bool selectionChosen_ = false;  // selected() was called since the search began
  std::optional<Row> actionTarget_;
  std::vector<LauncherAction> allActions_;
  std::vector<LauncherAction> shownActions_;
  int highlighted_ = 0;
  std::string savedQuery_;
};

}  // namespace vesk::launcher
