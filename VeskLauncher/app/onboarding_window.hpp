#pragma once
// The first-run window, "Welcome to Vesk Launcher": as large as the first-run steps it hosts,
// neither resizable nor minimisable, centred; grown while shown, it moves up as far as it must
// to stay on its screen. Ctrl+Q quits and Ctrl+, opens Settings
// from it as from the other windows. Closing it by its close button only closes it; the first run is finished by its
// content. Main thread only.
#include <functional>
#include <string>

#include <QWidget>

namespace vesk {

class OnboardingView;

class OnboardingWindow final : public QWidget {
 public:
  // Takes ownership of `content`.
  OnboardingWindow(OnboardingView* content, std::function<void()> quit, std::function<void()> openSettings);

  // A line across the top, above the steps (how to reach the application without a tray);
  // none when empty.
  void setNotice(const std::string& text);
  QString notice() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  OnboardingView* content_;
};

}  // namespace vesk
