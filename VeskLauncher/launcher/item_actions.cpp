#include "launcher/item_actions.hpp"

#include "launcher/kinds/kind_handler.hpp"
#include "search/url_text.hpp"

namespace vesk {

void ItemActions::openItem(const SearchItem& item) { launcher::kindHandler(item.kind).open(item, *this); }

void ItemActions::openApplication(const std::string& path) {
  // The notice is said on standard error too.
  report(services_.workspace.openApplication(path));
}

void ItemActions::openURL(const std::string& address) {
  if (isWellFormedURL(address)) report(services_.workspace.openURL(address));
}

void ItemActions::openFile(const std::string& path) { report(services_.workspace.openFile(path, std::nullopt)); }

void ItemActions::preview(const std::string& path) { services_.workspace.preview(path); }

void ItemActions::showProperties(const std::string& path) { services_.workspace.showProperties(path); }

bool ItemActions::moveToTrash(const std::string& path) {
  if (!services_.workspace.moveToTrash(path)) return true;
  services_.alerts.beep();
  return false;
}

void ItemActions::open(const std::string& path, const std::string& applicationPath) {
  report(services_.workspace.openFileWithApplication(path, applicationPath));
}

// The panel is gone by now and the desktop says nothing of its own: without this the user
// would see nothing happen at all.
void ItemActions::report(const std::optional<OpenFailure>& failure) {
  if (failure) services_.notifications.post(failure->message, "");
}

void ItemActions::runProcess(const std::string& executable, const std::vector<std::string>& arguments) {
  services_.processes.start(executable, arguments);
}

}  // namespace vesk
