// The action list of a row: its kind's entries, then "Forget Learned Ranking" for a row the
// ranking learned from; and the applications "Open With" offers for a file.
#include "launcher/controller/handler_context.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/kinds/kind_handler.hpp"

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
                                       (*self)->chrome_->showToast("Forgot how you ranked " + item.title);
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

}  // namespace vesk
