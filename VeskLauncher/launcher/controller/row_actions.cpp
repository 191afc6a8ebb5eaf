// Which entries the action list of a row holds, by the row's kind, and what each does.
#include "foundation/path_text.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "search/key_combo.hpp"

namespace vesk {

namespace {

using M = KeyCombo::Modifiers;

std::string enter() { return keyText(KeyCode::returnKey); }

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
  std::vector<LauncherAction> entries;
  switch (item.kind) {
    case ItemKind::application:
    case ItemKind::folder:
    case ItemKind::file: entries = pathActions(row); break;
    case ItemKind::systemSetting:
    case ItemKind::systemCommand:
    case ItemKind::workflow: {
      const std::string id = item.id;
      entries.push_back(action(item.kind == ItemKind::systemSetting ? "Open" : "Run", "arrow.up.forward.app", enter(), false,
                               [id](LauncherController& self) {
                                 if (const int line = self.lineOfItem(id); line >= 0) self.activate(line, 0);
                               }));
      entries.push_back(action("Copy Title", "textformat", std::nullopt, true,
                               [title = item.title](LauncherController& self) { self.copyPlainText(title); }));
      break;
    }
    case ItemKind::calculator: {
      const std::string text = item.argument.value_or(item.title);
      entries.push_back(action("Copy Result", "doc.on.doc", enter(), true,
                               [text](LauncherController& self) { self.copyPlainText(text); }));
      entries.push_back(action("Paste Result", "doc.on.clipboard", keyText(KeyCode::returnKey, M::command), true,
                               [text](LauncherController& self) { self.insertText(text); }));
      break;
    }
    case ItemKind::webSearch:
      entries.push_back(action("Search", "magnifyingglass", enter(), true,
                               [item](LauncherController& self) { self.itemActions_.openItem(item); }));
      if (item.argument)
        entries.push_back(action("Copy URL", "link", keyText(KeyCode::c, M::command), true,
                                 [url = *item.argument](LauncherController& self) { self.copyPlainText(url); }));
      break;
    case ItemKind::snippet: {
      const std::string text = item.argument.value_or("");
      entries.push_back(action("Paste", "doc.on.clipboard", enter(), true, [text, name = item.title](LauncherController& self) {
        self.pasteSnippet(text, name);
      }));
      entries.push_back(action("Copy", "doc.on.doc", keyText(KeyCode::returnKey, M::command), true,
                               [text](LauncherController& self) { self.copyPlainText(text); }));
      entries.push_back(action("Edit Snippet…", "pencil", keyText(KeyCode::e, M::command), true,
                               [](LauncherController& self) { self.services_.openPreferences(); }));
      break;
    }
    case ItemKind::clipboard:
      if (auto entry = describer_.clipboardItem(item)) entries = clipboardActions(*entry);
      break;
    case ItemKind::action: break;
  }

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

std::vector<LauncherAction> LauncherController::pathActions(const Row& row) {
  const SearchItem& item = row.result.item;
  std::vector<LauncherAction> entries;
  if (!item.path) return entries;
  const std::string path = *item.path;
  entries.push_back(action("Open", "arrow.up.forward.app", enter(), true,
                           [item](LauncherController& self) { self.itemActions_.openItem(item); }));
  entries.push_back(action("Show in Folder", "folder", keyText(KeyCode::returnKey, M::command), true,
                           [path](LauncherController& self) { self.reveal(path); }));
  entries.push_back(action("Preview", "eye", keyText(KeyCode::y, M::command), false,
                           [path](LauncherController& self) { self.itemActions_.preview(path); }));
  entries.push_back(action("Copy Path", "doc.on.doc", keyText(KeyCode::c, M::command), true,
                           [path](LauncherController& self) { self.copyPlainText(path); }));
  entries.push_back(action("Copy Name", "textformat", std::nullopt, true,
                           [path](LauncherController& self) { self.copyPlainText(path::lastPathComponent(path)); }));
  entries.push_back(action("Properties", "info.circle", keyText(KeyCode::i, M::command), true,
                           [path](LauncherController& self) { self.itemActions_.showProperties(path); }));
  if (item.kind != ItemKind::file) return entries;
  for (const ApplicationChoice& application : openWithApplications(path)) {
    entries.push_back(action("Open With " + application.name, "arrow.up.right.square", std::nullopt, true,
                             [path, application](LauncherController& self) {
                               self.itemActions_.open(path, application.path);
                             }));
  }
  entries.push_back(action("Move to Trash", "trash", keyText(KeyCode::forwardDelete, M::command), false, [path](LauncherController& self) {
    // A failed move has beeped; it neither claims success nor reloads.
    if (!self.itemActions_.moveToTrash(path)) return;
    self.chrome_->showToast("Moved to Trash");
    self.reloadKeepingSelection();
  }));
  return entries;
}

std::vector<LauncherAction> LauncherController::clipboardActions(const ClipboardItem& entry) {
  std::vector<LauncherAction> entries;
  const bool image = entry.kind == ClipboardKind::image;
  entries.push_back(action("Paste", "doc.on.clipboard", enter(), true,
                           [entry](LauncherController& self) { self.paste(entry, false); }));
  entries.push_back(action("Copy", "doc.on.doc", keyText(KeyCode::returnKey, M::command), true,
                           [entry](LauncherController& self) { self.copyToPasteboard(entry, false); }));
  if (!image)
    entries.push_back(action("Paste as Plain Text", "textformat", keyText(KeyCode::returnKey, M::shift), true,
                             [entry](LauncherController& self) { self.paste(entry, true); }));
  entries.push_back(action(entry.pinned ? "Unpin" : "Pin to Top", entry.pinned ? "pin.slash" : "pin", keyText(KeyCode::p, M::command), false,
                           [entry](LauncherController& self) { self.togglePin(entry); }));
  if (!image)
    entries.push_back(action("Save as Snippet…", "text.badge.plus", std::nullopt, false,
                             [entry](LauncherController& self) { self.saveAsSnippet(entry); }));
  entries.push_back(action("Delete from History", "trash", keyText(KeyCode::forwardDelete, M::command), false,
                           [entry](LauncherController& self) { self.deleteFromHistory(entry); }));
  return entries;
}

std::vector<ApplicationChoice> LauncherController::openWithApplications(const std::string& path) {
  std::vector<ApplicationChoice> choices = services_.workspace.applicationsForFile(path);
  if (choices.size() > 4) choices.resize(4);
  for (ApplicationChoice& choice : choices) choice.name = withoutAppSuffix(choice.name);
  return choices;
}

}  // namespace vesk
