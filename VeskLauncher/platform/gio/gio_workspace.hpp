#pragma once
// The desktop's side of opening things: desktop entries and default applications through
// GIO (entries start through their Exec line, never a shell), the file manager over D-Bus,
// the Trash and removable media through GIO. The Trash is emptied straight on the file
// systems: the home trash first, then the trash folders the mount table and GIO's trash:///
// (where the desktop serves it, gvfs) tell of. Main thread only; one for the application.
#include <memory>

#include "platform/dbus/file_manager_client.hpp"
#include "platform/gio/trash_emptyings.hpp"
#include "platform/mount_table.hpp"
#include "platform/workspace.hpp"
#include "platform/xdg/mount_trash_children.hpp"

namespace vesk {

class GioWorkspace final : public Workspace {
 public:
  // `mounts` tells which file systems have a Trash of their own; the kernel's table unless a
  // test says otherwise.
  explicit GioWorkspace(std::shared_ptr<const MountTable> mounts = nullptr);
  // Asks a Trash being emptied to stop, and waits a moment at most: one stuck in the file
  // system goes on alone and tells no one.
  ~GioWorkspace() override;
  GioWorkspace(const GioWorkspace&) = delete;
  GioWorkspace& operator=(const GioWorkspace&) = delete;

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
  void emptyTrash(std::function<void(std::vector<TrashProblem>)> done) override;
  void ejectAll() override;

 private:
  // Asks the file manager; without one, opens the item's parent folder.
  void askFileManager(const char* method, const std::string& path);

  FileManagerClient fileManager_;
  std::shared_ptr<const MountTable> mounts_;
  // The children left stuck in file systems that did not answer, across every Empty Trash.
  std::shared_ptr<xdg::MountTrashChildren> trashChildren_;
  TrashEmptyings emptyings_;
};

}  // namespace vesk
