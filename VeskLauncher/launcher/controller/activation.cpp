// Performing a row: its default action by kind and held modifier, workflow starts, Tab
// completion, one folder up, clicks, and a thumbnail arriving for the detail pane.
#include "launcher/controller/handler_context.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/controller/workflow_start.hpp"
#include "launcher/kinds/kind_handler.hpp"
#include "launcher/views/results_table_view.hpp"
#include "launcher/views/search_field.hpp"

namespace vesk {

void LauncherController::activate(int index, int modifier) {
  const ListRow* found = table_->results().line(index);
  const Row* line = found ? found->asItem() : nullptr;
  if (!line) return;
  const Row row = *line;
  const SearchItem& item = row.result.item;
  if (!item.isValid) {
    if (!item.autocomplete) return beep();
    setFieldText(*item.autocomplete);
    refresh();
    return;
  }
  if (!mode_) services_.model.engine().recordSelection(item, fieldText());
  HandlerContext context(*this);
  launcher::kindHandler(item.kind).activate(row, modifier, context);
}

void LauncherController::runWorkflow(const Row& row, int modifier) {
  auto decision = launcher::workflowStart(row, current_, modifier, scriptFilterOutputVariables_);
  if (std::holds_alternative<launcher::RefusedStart>(decision)) return beep();
  const auto* start = std::get_if<launcher::WorkflowStart>(&decision);
  if (!start) return;
  const Workflow* workflow = services_.model.engine().workflow(start->workflowID);
  if (!workflow) return;
  services_.workflows.run(*workflow, start->nodeID, start->query, start->modifier, start->variables);
}

void LauncherController::tabComplete() {
  if (actionTarget_) return;
  auto row = selectedRow();
  if (!row) return;
  const SearchItem& item = row->result.item;
  HandlerContext context(*this);
  const std::optional<std::string> text = launcher::kindHandler(item.kind).completion(item, context);
  if (!text) return;
  setFieldText(*text);
  refresh();
}

bool LauncherController::goUp() {
  if (!current_ || !current_->navigation || !current_->navigation->filter.empty()) return false;
  auto parent = current_->navigation->parentQuery();
  if (!parent) return false;
  setFieldText(*parent);
  refresh();
  return true;
}

void LauncherController::rowClicked(int row, int modifier) {
  if (!table_->results().canSelect(row)) return;
  closeActions(true);
  activate(row, modifier);
}

void LauncherController::applyThumbnail(const std::string& id, const QImage& image) {
  const auto& detail = chrome_->detail();
  if (!detail || detail->id != id) return;
  chrome_->setDetailHero(hero::Picture{LauncherIcon{image, false}});
}

void LauncherController::clearMode() {
  mode_.reset();
  updateModeChip();
  updatePlaceholder();
}

}  // namespace vesk
