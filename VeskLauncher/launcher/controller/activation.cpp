// Performing a row: its default action by kind and held modifier, workflow starts, Tab
// completion, one folder up, clicks, and a thumbnail arriving for the detail pane.
#include "launcher/controller/handler_context.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/controller/workflow_start.hpp"
#include "launcher/kinds/kind_handler.hpp"

namespace vesk {

// Does a row's default action and is shared by Return, clicks and a handler's own activate. An
// index without a row does nothing, not even a beep.
void LauncherController::activate(int index, int modifier) {
  const Row* line = session_.itemAt(index);
  if (!line) return;
  // A copy, because the handler can start a new search or hide the panel through the context while
  // it still reads the row.
  const Row row = *line;
  const SearchItem& item = row.result.item;
  // A row that can't be performed fills the field with its completion and searches for that
  // instead; with no completion it only beeps. Neither path counts as a pick for the ranking.
  if (!item.isValid) {
    if (!item.autocomplete) return beep();
    setFieldText(*item.autocomplete);
    refresh();
    return;
  }
  // Recorded before the handler runs, since the handler may replace the query this pick belongs
  // to. Picks made inside a mode teach the ranking nothing.
  if (!session_.mode()) services_.model.engine().recordSelection(item, session_.query());
  HandlerContext context(*this);
  launcher::kindHandler(item.kind).activate(row, modifier, context);
}

// workflowStart decides with no side effects here: a refusal beeps, a start runs, and a decision
// that is neither ends silently.
void LauncherController::runWorkflow(const Row& row, int modifier) {
  auto decision = launcher::workflowStart(row, session_.results(), modifier, scriptFilter_.outputVariables());
  if (std::holds_alternative<launcher::RefusedStart>(decision)) return beep();
  const auto* start = std::get_if<launcher::WorkflowStart>(&decision);
  if (!start) return;
  const Workflow* workflow = services_.model.engine().workflow(start->workflowID);
  if (!workflow) return;
  services_.workflows.run(*workflow, start->nodeID, start->query, start->modifier, start->variables);
}

// Tab is ignored while the action list is open, because the field then holds the list's text and
// not the query.
void LauncherController::tabComplete() {
  if (session_.actionsOpen()) return;
  auto row = selectedRow();
  if (!row) return;
  const SearchItem& item = row->result.item;
  HandlerContext context(*this);
  const std::optional<std::string> text = launcher::kindHandler(item.kind).completion(item, context);
  if (!text) return;
  setFieldText(*text);
  refresh();
}

// Returns true only when the field was changed. On false the Backspace that asked for it goes on
// to delete a character, as it does when a filter is typed after the folder.
bool LauncherController::goUp() {
  const std::optional<LauncherResults>& current = session_.results();
  if (!current || !current->navigation || !current->navigation->filter.empty()) return false;
  auto parent = current->navigation->parentQuery();
  if (!parent) return false;
  setFieldText(*parent);
  refresh();
  return true;
}

// The row is checked first, so a click on a line without one leaves an open action list as it is.
// The list is closed before activating, which puts the query back in the field.
void LauncherController::rowClicked(int row, int modifier) {
  if (!session_.itemAt(row)) return;
  closeActions(true);
  activate(row, modifier);
}

// Thumbnails arrive later than they were asked for, so the id is compared with the pane's present
// one; a picture for a row no longer selected is dropped.
void LauncherController::applyThumbnail(const std::string& id, const QImage& image) {
  const auto& detail = chrome_->detail();
  if (!detail || detail->id != id) return;
  chrome_->setDetailHero(hero::Picture{LauncherIcon{image, false}});
}

}  // namespace vesk
