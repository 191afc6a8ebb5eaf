// The action list of a row: its kind's entries, then "Forget Learned Ranking" for a row the
// ranking learned from, and the applications "Open With" offers for a file; the list opened
// over the selected row, its highlight moved, an entry performed, and the list closed.
#include "launcher/controller/handler_context.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/controller/launcher_presenter.hpp"
#include "launcher/kinds/kind_handler.hpp"
#include "launcher/views/launcher_view.hpp"

namespace vesk {

namespace {

// Application names as "Open With " shows them: without a trailing ".app".
std::string withoutAppSuffix(std::string name) {
  if (name.ends_with(".app")) name.resize(name.size() - 4);
  return name;
}

}  // namespace

LauncherAction LauncherController::action(std::string title, std::string symbol, std::optional<std::string> shortcut,
                                          bool hidesFirst, std::function<void(LauncherController&)> work) {
  std::weak_ptr<LauncherController*> weak = self_;
  return LauncherAction{"", std::move(title), std::move(symbol), std::move(shortcut), [weak, hidesFirst, work] {
                          auto self = weak.lock();
                          if (!self) return;
                          if (hidesFirst) (*self)->hide();
                          work(**self);
                        }};
}

std::vector<LauncherAction> LauncherController::actions(const Row& row) {
  const SearchItem& item = row.result.item;
  HandlerContext context(*this);
  std::vector<LauncherAction> entries = launcher::kindHandler(item.kind).actions(row, context);

  if (row.result.learnedBoost > 0 || services_.model.engine().useCount(item.id) >= 1) {
    // Forgetting needs only the knowledge base; the toast and the reload need the controller.
    KnowledgeBase& knowledge = services_.model.knowledge();
    std::weak_ptr<LauncherController*> weak = self_;
    entries.push_back(LauncherAction{"", "Forget Learned Ranking", "brain", std::nullopt, [&knowledge, weak, item] {
                                       knowledge.forget(item.id);
                                       auto self = weak.lock();
                                       if (!self) return;
                                       (*self)->view_->chrome().showToast("Forgot how you ranked " + item.title);
                                       (*self)->reloadKeepingSelection();
                                     }});
  }
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i].id = std::to_string(i) + ":" + entries[i].title;
  return entries;
}

std::vector<ApplicationChoice> LauncherController::openWithApplications(const std::string& path) {
  std::vector<ApplicationChoice> choices = services_.workspace.applicationsForFile(path);
  if (choices.size() > 4) choices.resize(4);
  for (ApplicationChoice& choice : choices) choice.name = withoutAppSuffix(choice.name);
  return choices;
}

void LauncherController::showActions() {
  if (session_.actionsOpen()) return;
  auto row = selectedRow();
  if (!row || row->result.item.id.starts_with("info:")) return;
  std::vector<LauncherAction> entries = actions(*row);
  if (entries.empty()) return;
  session_.actionsOpened(*row, std::move(entries));
  view_->setText("");
  presenter_->paintActionsOpened();
}

void LauncherController::closeActions(bool restoreQuery) {
  if (!session_.actionsOpen()) return;
  session_.actionsClosed(restoreQuery);
  if (restoreQuery) view_->setText(session_.query());
  presenter_->paintActionsClosed();
}

void LauncherController::performSelectedAction() {
  const LauncherAction* highlighted = session_.highlightedEntry();
  if (!highlighted) return beep();
  LauncherAction chosen = *highlighted;
  closeActions(true);
  if (chosen.perform) chosen.perform();
}

void LauncherController::moveActionSelection(int step) {
  if (session_.shownActions().empty()) return;
  session_.actionHighlightMoved(step);
  presenter_->paintActionHighlight();
}

void LauncherController::actionClicked(int index) {
  session_.actionHighlighted(index);
  presenter_->paintActionHighlight();
  performSelectedAction();
}

}  // namespace vesk
