#include "launcher/item_actions.hpp"

#include <QDebug>

#include "search/url_text.hpp"

namespace vesk {

void ItemActions::openItem(const SearchItem& item) {
  switch (item.kind) {
    case ItemKind::application:
      if (item.path) {
        if (auto failed = services_.workspace.openApplication(*item.path)) {
          qWarning().noquote() << QString::fromStdString("Vesk Launcher: could not open app: " + failed->message);
        }
      }
      return;
    case ItemKind::systemSetting:
    case ItemKind::webSearch:
      if (item.argument && isWellFormedURL(*item.argument)) services_.workspace.openURL(*item.argument);
      return;
    case ItemKind::folder:
    case ItemKind::file:
      if (item.path) services_.workspace.openFile(*item.path, std::nullopt);
      return;
    default:
      return;
  }
}

void ItemActions::preview(const std::string& path) { services_.workspace.preview(path); }

void ItemActions::showProperties(const std::string& path) { services_.workspace.showProperties(path); }

bool ItemActions::moveToTrash(const std::string& path) {
  if (!services_.workspace.moveToTrash(path)) return true;
  services_.alerts.beep();
  return false;
}

void ItemActions::open(const std::string& path, const std::string& applicationPath) {
  services_.workspace.openFileWithApplication(path, applicationPath);
}

void ItemActions::runProcess(const std::string& executable, const std::vector<std::string>& arguments) {
  services_.processes.start(executable, arguments);
}

}  // namespace vesk
