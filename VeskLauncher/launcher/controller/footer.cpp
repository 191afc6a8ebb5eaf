// The footer's message and key hints, recomputed whenever the state they describe changes.
#include "launcher/controller/footer_content.hpp"
#include "launcher/controller/launcher_controller.hpp"

namespace vesk {

// Only gathers the state; which text and hints win is decided in footerContent, which knows
// nothing of the controller.
void LauncherController::updateFooter() {
  launcher::FooterInput input;
  input.actionsOpen = actionTarget_.has_value();
  input.hasResults = current_.has_value();
  if (current_) {
    if (current_->navigation) input.typedDirectory = current_->navigation->typedDirectory;
    input.isCalculation = current_->isCalculation;
    input.isEmptyQuery = current_->isEmptyQuery;
  }
  input.mode = mode_;
  input.clipboardHistoryEnabled = services_.model.settings->clipboard.enabled;
  // Without a selected row the kind stays unset and the boost 0, which leads to the general hints
  // in a plain search.
  if (auto row = selectedRow()) {
    input.selectedKind = row->result.item.kind;
    input.selectedTitle = row->result.item.title;
    input.selectedLearnedBoost = row->result.learnedBoost;
  }
  auto content = launcher::footerContent(input);
  // Until an answer is shown the footer keeps its last text and hints, rather than going blank.
  if (!content) return;
  chrome_->setFooterText(std::move(content->text));
  chrome_->setHints(std::move(content->hints));
}

}  // namespace vesk
