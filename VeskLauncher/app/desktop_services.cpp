#include "app/desktop_services.hpp"

#include <QCoreApplication>
#include <QStandardPaths>

#include "foundation/data_folder.hpp"
#include "foundation/standard_error.hpp"
#include "platform/x11/x11_connection.hpp"

namespace vesk {

DesktopServices::DesktopServices()
    : loginItems_(kDesktopFileID, QCoreApplication::applicationFilePath().toStdString(), "Vesk Launcher"),
      fileIndex_(scheduler_, fileindex::LiveFileIndex::Options{}),
      preferences_(QSettings::NativeFormat, QSettings::UserScope, "Vesk Launcher", "Vesk Launcher") {}

AppServices DesktopServices::services() {
  Paths::DataFolderChoice data = Paths::chooseDataDirectory();
  if (data.refused) printErrorLine("Vesk Launcher: " + data.refused->message);
  return AppServices{
      .dataFolder = data.folder,
      .scheduler = scheduler_,
      .folderWatcher = folderWatcher_,
      .inputTrust = inputTrust_,
      .hotKeyGrabber = hotKeyGrabber_,
      .clipboard = clipboard_,
      .applications = applications_,
      .keyTap = keyTap_,
      .keys = keys_,
      .workspace = workspace_,
      .notifications = notifications_,
      .alerts = alerts_,
      .loginItems = loginItems_,
      .updateFeed = UpdateFeed::ofThisBuild(),
      // Linux has no self-updating framework: the build says so when asked to check.
      .updaterFactory = UpdaterFactory{},
      .symbols = symbols_,
      .confirmer = confirmer_,
      .catalog = catalog_,
      .iconTheme = iconTheme_,
      .filePicker = filePicker_,
      .colorPicker = colorPicker_,
      .opener = opener_,
      .textClipboard = textClipboard_,
      .icons = IconProvider::shared(),
      .fileIndex = fileSearch_,
      .processes = processes_,
      .fileTypes = fileTypes_,
      .colorScheme = colorScheme_,
      .trayHost = trayHost_,
      .preferences = preferences_,
      .thumbnailCache =
          std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).toStdString()) /
          "thumbnails",
      .dataFolderRefusal = data.refused ? std::optional(data.refused->message) : std::nullopt,
      .sendDisplayRequests = x11::flushQtConnection,
  };
}

}  // namespace vesk
