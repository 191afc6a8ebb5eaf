// Performing a row: its default action by kind and held modifier, workflow starts, Tab
// completion, one folder up, clicks, and a thumbnail arriving for the detail pane.
#include "foundation/path_text.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/controller/workflow_start.hpp"
#include "launcher/views/results_table_view.hpp"
#include "launcher/views/search_field.hpp"
#include "search/system_command.hpp"

namespace vesk {

namespace {

constexpr int kCommand = 1;
constexpr int kOption = 2;

}  // namespace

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
  const bool alternative = modifier == kCommand || modifier == kOption;

  switch (item.kind) {
    case ItemKind::application:
      hide();
      if (alternative && item.path) return reveal(*item.path);
      return itemActions_.openItem(item);
    case ItemKind::systemSetting:
    case ItemKind::webSearch:
      hide();
      return itemActions_.openItem(item);
    case ItemKind::folder:
    case ItemKind::file:
      if (!item.path) return;
      hide();
      if (mode_ == LauncherMode::find || alternative) return reveal(*item.path);
      return itemActions_.openItem(item);
    case ItemKind::calculator:
      if (!item.argument) return;
      hide();
      if (alternative) return insertText(*item.argument);
      return copyPlainText(*item.argument);
    case ItemKind::systemCommand:
      hide();
      if (item.argument)
        if (auto command = systemCommandFromRawValue(*item.argument)) itemActions_.runSystemCommand(*command);
      return;
    case ItemKind::workflow:
      hide();
      return runWorkflow(row, modifier);
    case ItemKind::snippet:
      if (!item.argument) return;
      hide();
      if (alternative) return copyPlainText(*item.argument);
      return pasteSnippet(*item.argument, item.title);
    case ItemKind::clipboard: {
      auto entry = describer_.clipboardItem(item);
      if (!entry) return;
      hide();
      if (alternative) return copyToPasteboard(*entry, false);
      return paste(*entry, false);
    }
    case ItemKind::action: return;
  }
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
  std::optional<std::string> text;
  if (item.kind == ItemKind::folder && item.path) {
    if (mode_) clearMode();
    text = item.autocomplete ? *item.autocomplete
                             : path::abbreviatingWithTilde(*item.path, services_.model.engine().home()) + "/";
  } else if (item.kind == ItemKind::file && item.path) {
    mode_ = LauncherMode::files;
    updateModeChip();
    updatePlaceholder();
    text = path::lastPathComponent(*item.path);
  } else if (item.autocomplete) {
    text = item.autocomplete;
  } else if (item.kind == ItemKind::application || !mode_) {
    text = item.title;
  }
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
