#pragma once
// The desktop's side of opening things: desktop entries and default applications through
// GIO (entries start through their Exec line, never a shell), the file manager over D-Bus,
// the Trash and removable media through GIO. Main thread only; one for the application.
#include "platform/dbus/file_manager_client.hpp"
#include "platform/workspace.hpp"

namespace vesk {

class GioWorkspace final : public Workspace {
 public:
  std::optional<OpenFailure> openApplication(const std::string& entryPath) override;
  std::optional<OpenFailure> openURL(const std::string& url) override;
  std::optional<OpenFailure> openFile(const std::string& path,
                                      const std::optional<std::string>& desktopFileID) override;
  std::optional<OpenFailure> openFileWithApplication(const std::string& path, const std::string& entryPath) override;
  std::vector<ApplicationChoice> applicationsForFile(const std::string& path) override;
  void reveal(const std::string& path) override;
  void preview(const std::string& path) override;
  void showProperties(const std::string& path) override;
  std::optional<OpenFailure> moveToTrash(const std::string& path) override;
  void emptyTrash() override;
  void ejectAll() override;

 private:
  // Asks the file manager; without one, opens the item's parent folder.
  void askFileManager(const char* method, const std::string& path);

  FileManagerClient fileManager_;
};

}  // namespace vesk
