/*
 * Builds the platform objects the application runs on and hands them out as one AppServices. The
 * constructor settles what depends on the session: a clipboard over Wayland data control where the
 * compositor offers it, and portal shortcuts in a Wayland session. services() then picks between
 * these and the X11 or Qt members by whether the optional ones exist, so it has nothing to probe
 * again. What it returns refers back to this object, through references and callbacks that capture
 * it, and must not be used after it is gone.
 */
#include "app/desktop_services.hpp"

#include <cstdlib>

#include <QStandardPaths>

#include "app/launcher_command.hpp"
#include "foundation/data_folder.hpp"
#include "foundation/path_text.hpp"
#include "foundation/standard_error.hpp"
#include "platform/display_session.hpp"
#include "platform/program_folders.hpp"
#include "platform/xdg/proc_mount_table.hpp"

namespace vesk {

namespace {

// A variable that is set but empty counts as unset: SWAYSOCK="" gives false, as no socket can be
// reached by it.
bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// `activeApplicationKnown`: whether the tracker of the active application tells every window's.
SessionFacts sessionFactsOfThisProcess(bool activeApplicationKnown) {
  const DisplaySession display = thisDisplaySession();
  SessionFacts facts;
  facts.wayland = display.isWayland();
  facts.windowsOnX11 = display.windowsOnX11();
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  // An unset variable becomes empty text, so that no null pointer goes into the facts.
  facts.currentDesktop = desktop ? desktop : "";
  facts.swaySocket = isSet("SWAYSOCK");
  facts.hyprlandInstance = isSet("HYPRLAND_INSTANCE_SIGNATURE");
  facts.i3Socket = isSet("I3SOCK");
  facts.activeApplicationKnown = activeApplicationKnown;
  return facts;
}

// The file index over the kernel's mount table. A share it does not enter is said on standard
// error; a place that does not answer is a failure, a notice (which standard error gets too).
fileindex::LiveFileIndex::Options fileIndexOptions(Notifications& notifications) {
  fileindex::LiveFileIndex::Options options;
  options.crawl.mounts = std::make_shared<ProcMountTable>();
  // The index keeps this callback, which holds `notifications` by reference: the notifications
  // must be made before the index and end after it.
  options.leftAside = [&notifications](const std::string& place, fileindex::LeftAside why) {
    const std::string shown = path::abbreviatingWithTilde(place, path::homeDirectory());
    if (why == fileindex::LeftAside::share) {
      printErrorLine("Vesk Launcher: the file search does not look inside " + shown +
                     ", a network or FUSE share; add it to \"Search files in\" to search it.");
      // A share left aside is expected and stops here, without a notice; any other reason goes on
      // to the notice below.
      return;
    }
    notifications.post("The file search left out " + shown,
                       "It did not answer within " +
                           std::to_string(fileindex::FolderReadAhead::kPatience.count() / 1000) +
                           " seconds, as a share whose server is gone does. Its files are not searched until "
                           "Vesk Launcher starts again.");
  };
  return options;
}

}  // namespace

// Members are made in the order the header declares them, whatever the order here. data_ comes
// first because input_ reads its folder, wayland_ before input_ takes its pointer, and
// notifications_ before the file index's callback refers to it. Moving a declaration can hand out
// a member that is not made yet.
DesktopServices::DesktopServices(Paths::DataFolderChoice data, StatusItem& statusItem)
    : data_(std::move(data)),
      onScreenNotices_(statusItem),
      loginItems_({.desktopFileID = kDesktopFileID,
                   .program = launcherProgramOf(thisExecutable()).string(),
                   .name = "Vesk Launcher",
                   .icon = kDesktopFileID,
                   .earlierIDs = {"vesk-launcher"}}),
      fileIndex_(scheduler_, fileIndexOptions(notifications_)),
      preferences_(QSettings::NativeFormat, QSettings::UserScope, "Vesk Launcher", "Vesk Launcher") {
  // wayland_ is null in an X11 session and may be null when connecting failed; create() may also
  // give nothing. In each case dataControlClipboard_ stays empty and clipboard_ serves alone.
  if (wayland_) {
    if (auto device = wayland::DataControlDevice::create(*wayland_)) {
      dataControlClipboard_ = std::make_unique<wayland::DataControlClipboard>(*wayland_, std::move(device), clipboard_);
    }
  }
  // mutter keeps the text of each new copy for when its owner is gone, reading it at once.
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  if (desktop && namesDesktop(desktop, "GNOME")) {
    clipboard_.setDesktopReadsEachCopy(true);
    // Both clipboards are told, since services() hands out this one while writes still go through
    // clipboard_.
    if (dataControlClipboard_) dataControlClipboard_->setDesktopReadsEachCopy(true);
  }
  // The session's kind decides here, not wayland_: the portal is asked over D-Bus, so it serves
  // even when the Wayland connection failed. It keeps a pointer to hotKeyGrabber_, which is
  // declared earlier and so outlives it.
  if (thisDisplaySession().isWayland())
    portalShortcuts_ = std::make_unique<PortalGlobalShortcuts>(QDBusConnection::sessionBus(), &hotKeyGrabber_);
}

// Prefers the portal's shortcuts and the data control clipboard where the constructor made them.
// The casts give both arms of each choice the interface's type, so that the result refers to the
// member itself. A refused data folder is printed on each call and also passed on as
// dataFolderRefusal.
AppServices DesktopServices::services() {
  if (data_.refused) printErrorLine("Vesk Launcher: " + data_.refused->message);
  return AppServices{
      .dataFolder = data_.folder,
      .scheduler = scheduler_,
      .folderWatcher = folderWatcher_,
      .inputTrust = inputTrust_,
      .hotKeyGrabber = portalShortcuts_ ? static_cast<HotKeyGrabber&>(*portalShortcuts_) : hotKeyGrabber_,
      .clipboard = dataControlClipboard_ ? static_cast<Clipboard&>(*dataControlClipboard_) : clipboard_,
      .applications = input_.applications(),
      .keyTap = keyTap_,
      .secureFields = secureFields_,
      .keys = input_.keys(),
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
      .customKeybindings = customKeybindings_,
      .preferences = preferences_,
      .thumbnailCache =
          std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).toStdString()) /
          "thumbnails",
      .dataFolderRefusal = data_.refused ? std::optional(data_.refused->message) : std::nullopt,
      .sessionFacts = sessionFactsOfThisProcess(input_.applications().tellsEveryApplication()),
      .askGnomeShellVersion =
          [this](std::function<void(std::optional<int>)> answer) { gnomeShell_.ask(std::move(answer)); },
      .askGlobalShortcutsPortal = portalShortcuts_ ? std::function([this](std::function<void(bool)> answer) {
        // A version already known is answered within the call, and 0 means there is no portal to
        // use: 0 answers false, 1 answers true.
        if (const auto version = portalShortcuts_->version()) return answer(*version > 0);
        // With no version yet, the answer moves into onVersion and is given once the portal
        // reports one, so callers must be ready for it both during the call and later.
        portalShortcuts_->onVersion = [answer = std::move(answer)](std::uint32_t version) { answer(version > 0); };
      })
                                                   : nullptr,
      .launcherCommand = commandOfThisProgram(),
  };
}

}  // namespace vesk
