#include "platform/dbus/kwin_active_window.hpp"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

#include "foundation/json_file_store.hpp"
#include "foundation/standard_error.hpp"
#include "platform/dbus/dbus_message_shape.hpp"
#include "platform/desktop_entry_match.hpp"

namespace vesk {

namespace {

constexpr const char* kwinService = "org.kde.KWin";
constexpr const char* scriptingPath = "/Scripting";
constexpr const char* scriptingInterface = "org.kde.kwin.Scripting";
constexpr const char* scriptFileName = "vesk-launcher-kwin-active-window.js";
constexpr const char* activationFileName = "vesk-launcher-kwin-activate-window.js";
constexpr int unloadWaitMilliseconds = 1000;
// How many times KWin is asked whether an unloaded leftover script is gone before the new one
// is loaded regardless (KWin deletes it when its event loop comes round: an answer or two later).
constexpr int leftoverChecks = 20;

// The script KWin runs. KWin 5 names the signal and the property after clients, Plasma 6
// after windows; every value goes as a string, whatever type the window's property has.
std::string scriptText(const QString& ownBusName) {
  return "// Written by Vesk Launcher while it runs: tells it which window KWin activates.\n"
         "(function () {\n"
         "  function text(value) { return value === undefined || value === null ? \"\" : String(value); }\n"
         "  function report(window) {\n"
         "    callDBus(\"" +
         ownBusName.toStdString() + "\", \"" + KWinActiveWindow::kObjectPath +
         "\", \"io.github.VeskLauncher.KWinActiveWindow\", \"Activated\",\n"
         "             window ? text(window.internalId) : \"\", window ? text(window.desktopFileName) : \"\",\n"
         "             window ? text(window.resourceName) : \"\", window ? text(window.resourceClass) : \"\");\n"
         "  }\n"
         "  (workspace.windowActivated || workspace.clientActivated).connect(report);\n"
         "  report(workspace.windowActivated ? workspace.activeWindow : workspace.activeClient);\n"
         "})();\n";
}

// `text` as a JavaScript string literal: letters, digits and the braces and dashes of KWin's
// ids as they are, every other UTF-16 unit escaped, so that no id can end the string.
std::string javaScriptString(const std::string& text) {
  std::string literal = "\"";
  for (QChar character : QString::fromStdString(text)) {
    const char16_t unit = character.unicode();
    const bool plain = (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') ||
                       (unit >= u'A' && unit <= u'Z') || unit == u'{' || unit == u'}' || unit == u'-';
    if (plain) {
      literal += static_cast<char>(unit);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit));
      literal += escaped;
    }
  }
  return literal + "\"";
}

// The script that activates the window KWin knows as `id`, if it is still open. KWin 5 lists
// clients and takes `activeClient`, Plasma 6 lists windows and takes `activeWindow` (told apart
// as the reporting script tells them); ids are compared as that script sends them, as strings.
std::string activationScriptText(const std::string& id) {
  return "// Written by Vesk Launcher: activates a window KWin reported active before.\n"
         "(function () {\n"
         "  var wanted = " +
         javaScriptString(id) +
         ";\n"
         "  var plasma6 = !!workspace.windowActivated;\n"
         "  var windows = plasma6 ? workspace.windowList() : workspace.clientList();\n"
         "  for (var i = 0; i < windows.length; ++i) {\n"
         "    if (String(windows[i].internalId) !== wanted) continue;\n"
         "    if (plasma6) workspace.activeWindow = windows[i]; else workspace.activeClient = windows[i];\n"
         "    return;\n"
         "  }\n"
         "})();\n";
}

QDBusMessage scripting(const char* method, const QList<QVariant>& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall(kwinService, scriptingPath, scriptingInterface, method);
  call.setArguments(arguments);
  return call;
}

}  // namespace

WindowId kwinWindowNumber(const std::string& id) {
  // FNV-1a: the same number for the same id in every run.
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : id) hash = (hash ^ c) * 16777619u;
  return nativeWindowFlag | (hash & ~nativeWindowFlag);
}

KWinActiveWindow::KWinActiveWindow(QDBusConnection bus, std::filesystem::path scriptFolder, QObject* parent)
    : QObject(parent),
      bus_(std::move(bus)),
      scriptFile_(scriptFolder / scriptFileName),
      activationFile_(scriptFolder / activationFileName) {
  if (!bus_.isConnected()) {
    refused_ = true;
    return;
  }
  if (!bus_.registerObject(kObjectPath, this, QDBusConnection::ExportScriptableSlots)) {
    printErrorLine(
        "Vesk Launcher: the active window cannot be learnt from KWin: the object for its script could "
        "not be registered on the session bus.");
    refused_ = true;
    return;
  }
  auto* watcher = new QDBusServiceWatcher(kwinService, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& owner) { kwinOwnerChanged(owner); });
  auto* owner = new QDBusPendingCallWatcher(bus_.interface()->asyncCall("GetNameOwner", QString(kwinService)), this);
  connect(owner, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
    QDBusPendingReply<QString> reply = *done;
    done->deleteLater();
    // A watcher's news that came first is newer than this answer.
    if (!reply.isError() && kwin_.isEmpty()) kwinOwnerChanged(reply.value());
  });
}

KWinActiveWindow::~KWinActiveWindow() {
  if (loaded_) {
    // One connection delivers its calls in order: the answer to the last says all arrived.
    if (!activationName_.isEmpty()) bus_.asyncCall(scripting("unloadScript", {activationName_}));
    bus_.call(scripting("unloadScript", {QString(kPluginName)}), QDBus::Block, unloadWaitMilliseconds);
  }
  bus_.unregisterObject(kObjectPath);
  std::error_code ignored;
  std::filesystem::remove(scriptFile_, ignored);
  std::filesystem::remove(activationFile_, ignored);
}

void KWinActiveWindow::kwinOwnerChanged(const QString& owner) {
  if (owner == kwin_) return;
  kwin_ = owner;
  loaded_ = false;
  report({});  // a new KWin knows nothing of the windows the last one activated
  if (kwin_.isEmpty()) return;
  setRefused(false);
  loadScript();
}

void KWinActiveWindow::loadScript() {
  if (auto error = store_detail::writeAtomically(scriptFile_, scriptText(bus_.baseService()))) {
    printErrorLine("Vesk Launcher: the active window cannot be learnt from KWin: " + error->message);
    setRefused(true);
    return;
  }
  // A script of an earlier run that ended without unloading it keeps the name: it is unloaded,
  // and the new one loaded once KWin says the name is free, as KWin deletes an unloaded script
  // only when its event loop comes round and refuses the name until then. One connection
  // delivers its calls in the order sent, and KWin answers them in that order.
  bus_.asyncCall(scripting("unloadScript", {QString(kPluginName)}));
  loadScriptOnceNameFree(leftoverChecks);
}

void KWinActiveWindow::loadScriptOnceNameFree(int checksLeft) {
  auto* check = new QDBusPendingCallWatcher(bus_.asyncCall(scripting("isScriptLoaded", {QString(kPluginName)})), this);
  connect(check, &QDBusPendingCallWatcher::finished, this,
          [this, kwin = kwin_, checksLeft](QDBusPendingCallWatcher* done) {
            QDBusPendingReply<bool> reply = *done;
            done->deleteLater();
            if (kwin != kwin_) return;  // KWin went away meanwhile
            if (!reply.isError() && reply.value() && checksLeft > 1) return loadScriptOnceNameFree(checksLeft - 1);
            loadAndStartScript();
          });
}

void KWinActiveWindow::loadAndStartScript() {
  const QString file = QString::fromStdString(scriptFile_.string());
  auto* load = new QDBusPendingCallWatcher(bus_.asyncCall(scripting("loadScript", {file, QString(kPluginName)})), this);
  connect(load, &QDBusPendingCallWatcher::finished, this, [this, kwin = kwin_](QDBusPendingCallWatcher* done) {
    QDBusPendingReply<int> reply = *done;
    done->deleteLater();
    if (kwin != kwin_) return;  // KWin went away meanwhile
    if (reply.isError() || reply.value() < 0) {
      printErrorLine("Vesk Launcher: KWin did not load the script that tells the active window" +
                     (reply.isError() ? " (" + reply.error().message().toStdString() + ")." : "."));
      setRefused(true);
      return;
    }
    loaded_ = true;
    bus_.asyncCall(scripting("start", {}));
  });
}

void KWinActiveWindow::Activated(const QString& id, const QString& desktopFile, const QString& resourceName,
                                 const QString& resourceClass) {
  if (!calledFromDBus()) return;
  if (kwin_.isEmpty() || message().service() != kwin_) {
    sendErrorReply(QDBusError::AccessDenied, "Only KWin reports the active window.");
    return;
  }
  for (const QString* text : {&id, &desktopFile, &resourceName, &resourceClass}) {
    if (text->size() > kMostTextLength) {
      sendErrorReply(QDBusError::InvalidArgs, "A window's id and names are shorter than that.");
      return;
    }
  }
  report({.id = id.toStdString(),
          .desktopFile = desktopFile.toStdString(),
          .resourceName = resourceName.toStdString(),
          .resourceClass = resourceClass.toStdString()});
}

void KWinActiveWindow::setRefused(bool refused) {
  if (refused == refused_) return;
  refused_ = refused;
  observers_.notify();
}

void KWinActiveWindow::report(KWinWindowReport window) {
  if (window == active_) return;
  active_ = std::move(window);
  if (!active_.id.empty()) {
    const WindowId number = kwinWindowNumber(active_.id);
    std::erase_if(reported_, [number](const auto& known) { return known.first == number; });
    reported_.emplace_front(number, active_.id);
    if (reported_.size() > kRememberedWindows) reported_.pop_back();
  }
  observers_.notify();
}

std::optional<ActiveApplication> KWinActiveWindow::current() const {
  if (active_.id.empty()) return std::nullopt;
  // KWin's desktop file name is the entry's id where the window says it (an app_id that
  // follows the advice, KDE's property); the resource names are WM_CLASS or the app_id.
  WindowIdentity identity{
      .kdeDesktopFile = active_.desktopFile, .instanceName = active_.resourceName, .className = active_.resourceClass};
  IdentifiedApplication identified = identifyApplication(identity, entries_.entries());
  return ActiveApplication{.window = kwinWindowNumber(active_.id),
                           .bundleID = identified.bundleID,
                           .name = identified.name,
                           .pasteTarget = identified.pasteTarget};
}

void KWinActiveWindow::activate(WindowId window) {
  if (!loaded_ || kwin_.isEmpty()) return;
  const auto known =
      std::find_if(reported_.begin(), reported_.end(), [window](const auto& each) { return each.first == window; });
  if (known != reported_.end()) loadActivationScript(known->second);
}

void KWinActiveWindow::loadActivationScript(const std::string& id) {
  if (auto error = store_detail::writeAtomically(activationFile_, activationScriptText(id))) {
    printErrorLine("Vesk Launcher: KWin cannot be asked to activate a window: " + error->message);
    return;
  }
  // The script of the request before, run or not, goes: a newer request replaces it. Its name
  // stays taken in KWin for a while, so this one's is new.
  if (!activationName_.isEmpty()) bus_.asyncCall(scripting("unloadScript", {activationName_}));
  activationName_ =
      QString(kActivationPluginName) + '.' + bus_.baseService() + '.' + QString::number(++activationRequests_);
  const QString file = QString::fromStdString(activationFile_.string());
  auto* load = new QDBusPendingCallWatcher(bus_.asyncCall(scripting("loadScript", {file, activationName_})), this);
  connect(load, &QDBusPendingCallWatcher::finished, this, [this, kwin = kwin_](QDBusPendingCallWatcher* done) {
    QDBusPendingReply<int> reply = *done;
    done->deleteLater();
    if (kwin != kwin_) return;
    if (reply.isError() || reply.value() < 0) {
      printErrorLine("Vesk Launcher: KWin did not load the script that activates a window" +
                     (reply.isError() ? " (" + reply.error().message().toStdString() + ")." : "."));
      return;
    }
    bus_.asyncCall(scripting("start", {}));
  });
}

Subscription KWinActiveWindow::onChange(std::function<void()> observer) { return observers_.add(std::move(observer)); }

}  // namespace vesk
