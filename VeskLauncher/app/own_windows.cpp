/*
 * Owns the settings and first-run windows and links them to the services. Both are shown through
 * showWindow(), which brings them forward in a later turn of the scheduler. Finishing the first
 * run stores the flag, gives up that window and opens the launcher, while the settings window
 * stays allocated once made. Callbacks that may run late go through self_, which the destructor
 * tells to forget this object.
 */
#include "app/own_windows.hpp"

#include <array>
#include <utility>

#include <QApplication>
#include <QPointer>

#include "model/app_model.hpp"
#include "platform/scheduler.hpp"
#include "services/update_controller.hpp"

namespace vesk {

using namespace std::chrono_literals;

OwnWindows::OwnWindows(OwnWindowsServices services) : services_(std::move(services)) {}

OwnWindows::~OwnWindows() { self_.forget(); }

void OwnWindows::showSettings() {
  if (!preferencesWindow_) {
    auto* view = new PreferencesView(services_.model, services_.symbols, services_.panes());
    // Chosen once, when the window is made; later openings keep the placement.
    const auto placement = services_.model.session.get().tilingWindows ? SettingsWindow::Placement::floating
                                                                       : SettingsWindow::Placement::managed;
    preferencesWindow_ = std::make_unique<SettingsWindow>(view, services_.preferences, mainMenuActions(), placement);
  }
  showWindow(*preferencesWindow_);
}

void OwnWindows::showOnboarding(const OnboardingServices& services) {
  auto* content = new OnboardingView(services, self_.guard([](OwnWindows& self) { self.finishOnboarding(); }));
  onboardingWindow_ = std::make_unique<OnboardingWindow>(content, services_.quit,
                                                         self_.guard([](OwnWindows& self) { self.showSettings(); }));
  showWindow(*onboardingWindow_);
}

void OwnWindows::finishOnboarding() {
  services_.model.settings.modify([](AppSettings& settings) { settings.hasCompletedOnboarding = true; });
  // Moving the pointer out empties the member first, so a second call finds no window to close,
  // though it still sets the flag and shows the launcher.
  if (auto window = std::move(onboardingWindow_)) {
    window->close();
    // The window may be inside its own event handler (its finish button): delete it later.
    window.release()->deleteLater();
  }
  services_.showLauncher();
}

void OwnWindows::sayInFirstRun(const std::string& text) {
  if (onboardingWindow_) onboardingWindow_->setNotice(text);
}

MainMenuActions OwnWindows::mainMenuActions() {
  return MainMenuActions{
      .closeWindow =
          [] {
            if (QWidget* window = QApplication::activeWindow()) window->close();
          },
      .quit = services_.quit,
      .edit = [](const char* command) { sendToFocusWidget(command); },
      .checkForUpdates = [&updates = services_.updates] { updates.checkForUpdates(); },
      .canCheckForUpdates = [&updates = services_.updates] { return updates.isCheckForUpdatesEnabled(); },
      .showAbout =
          [this] {
            // The member is read when the row is chosen: these actions are built as an argument to
            // the SettingsWindow constructor, while preferencesWindow_ is still null.
            if (auto* view = dynamic_cast<PreferencesView*>(preferencesWindow_->centralWidget()))
              view->setSection(PreferencesSection::about);
          },
  };
}

void OwnWindows::showWindow(QWidget& window) {
  window.show();
  // The window may be deleted before this runs, which the QPointer shows by turning null. A
  // minimised window has to be restored, as raising alone would leave it minimised.
  services_.scheduler.after(0ms, self_.guard([target = QPointer<QWidget>(&window)](OwnWindows&) {
    if (!target) return;
    if (target->isMinimized()) target->showNormal();
    target->raise();
    target->activateWindow();
  }));
}

ActivationPolicy OwnWindows::activationPolicy() const {
  for (QWidget* window : std::array<QWidget*, 2>{preferencesWindow_.get(), onboardingWindow_.get()}) {
    // A settings window that was closed still exists, so being visible is what counts, not the
    // pointer alone.
    if (window && window->isVisible()) return ActivationPolicy::regular;
  }
  return ActivationPolicy::accessory;
}

}  // namespace vesk
