#pragma once
// The whole content of the first-run window, 600 by 740: a welcome, the three setup steps
// (the launcher shortcut, snippets, starting at login), the practice field and "Get Started".
// The first two say what holds in the session (the model's session): in a Wayland session
// what to add to the desktop for the shortcut, and where keywords expand. It changes the model's
// settings (the shortcut, start at login) and keeps accessibilityTrusted fresh once a second while shown; everything
// else it holds is gone with the window. It never closes its window: "Get Started" (or Return outside the practice
// field) calls `onFinish`. On a screen too short for all of it, with the notice across its top, everything between
// the notice and "Get Started" scrolls and the button stays on the screen. Main thread only; every service outlives
// the view.
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <QMetaObject>
#include <QWidget>

#include "foundation/key_combo.hpp"
#include "onboarding/practice_interpretation.hpp"
#include "platform/scheduler.hpp"
#include "services/gnome_shortcut_keeper.hpp"

class QScrollArea;
class QVBoxLayout;

namespace vesk {

class InputTrust;
class AppCatalog;
class AppModel;
class Beeper;
class FileIcons;
class HotKeyCenter;
class IconTheme;
class OnboardingButton;
class NoticeBanner;
class OnboardingKeyCatcher;
class PracticeSection;
class SectionHeader;
class ShortcutOfferView;
class ShortcutKeyCap;
class StepCard;
class SymbolIcons;
class TokenLabel;
class VeskSwitch;
struct PracticeExample;

struct OnboardingServices {
  AppModel& model;
  Scheduler& clock;
  HotKeyCenter& hotKeys;
  Beeper& beeper;
  SymbolIcons& symbols;
  InputTrust& permission;
  const AppCatalog& catalog;
  const IconTheme& iconTheme;
  FileIcons& icons;
  DesktopShortcutServices desktopShortcut;
};

class OnboardingView final : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kPermissionPoll{1000};
  static constexpr int kWidth = 600;

  OnboardingView(OnboardingServices services, std::function<void()> onFinish, QWidget* parent = nullptr);
  ~OnboardingView() override;

  bool isRecording() const { return isRecording_; }
  bool shortcutConfirmed() const { return shortcutConfirmed_; }
  const std::set<std::string>& tried() const { return tried_; }
  bool practiceFocused() const;

  // A line across the top, above the steps (how to reach the application without a tray);
  // none when empty.
  void setNotice(const QString& text);
  QString notice() const;
  NoticeBanner* noticeBanner() const { return notice_; }

  SectionHeader* stepsHeader() const { return stepsHeader_; }
  const std::array<StepCard*, 3>& stepCards() const { return steps_; }
  ShortcutKeyCap* keyCap() const { return keyCap_; }
  // Under the shortcut in a Wayland session: what to add to the desktop for it.
  ShortcutOfferView* shortcutOffer() const { return offer_; }
  TokenLabel* welcomeLine() const { return welcomeLine_; }
  VeskSwitch* loginSwitch() const { return loginSwitch_; }
  OnboardingButton* getStartedButton() const { return getStarted_; }
  PracticeSection* practice() const { return practice_; }
  // Everything above the footer; it scrolls only when the screen is too short for it.
  QScrollArea* scrollArea() const { return scroll_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // As tall as its content at its fixed width, so no empty band is left under the last row,
  // but never taller than its window can be on its screen: then the content scrolls.
  void fitHeight();
  // What the whole content needs, unscrolled.
  int contentHeight() const;
  // The height that leaves the window's frame (room for one where the window manager reports
  // none), and whatever else the window shows, inside the available part of the screen.
  int heightLimit() const;
  // Fits again whenever the window's screen, or the space free on it, changes, and when the
  // window moves (framed once shown).
  void followScreen();
  QWidget* welcomeHeader();
  QWidget* stepsSection();
  QWidget* shortcutControl();
  QWidget* launchAtLoginSwitch();
  QWidget* footer();

  // Shows the model and the local state as they are now.
  void refresh();
  void refreshInterpretation();
  void record(std::optional<KeyCombo> combo);
  void refreshAccessibility();
  void queryChanged(const QString& query);
  void tryExample(const PracticeExample& example);
  void finishFromKeyboard();
  PracticeSources practiceSources() const;

  OnboardingServices services_;
  std::function<void()> onFinish_;
  bool isRecording_ = false;
  bool shortcutConfirmed_;
  std::optional<PracticeApplication> application_;  // chosen once, when the window is made
  std::vector<PracticeExample> examples_;
  std::set<std::string> tried_;
  std::unique_ptr<OnboardingKeyCatcher> catcher_;
  std::optional<Scheduler::Token> permissionTimer_;

  SectionHeader* stepsHeader_ = nullptr;
  std::array<StepCard*, 3> steps_{};
  ShortcutKeyCap* keyCap_ = nullptr;
  ShortcutOfferView* offer_ = nullptr;
  TokenLabel* welcomeLine_ = nullptr;
  VeskSwitch* loginSwitch_ = nullptr;
  PracticeSection* practice_ = nullptr;
  OnboardingButton* getStarted_ = nullptr;
  NoticeBanner* notice_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* body_ = nullptr;  // the steps and the footer, under the notice
  QWidget* footer_ = nullptr;
  QMetaObject::Connection screenWindow_;   // the window's move to another screen
  QMetaObject::Connection screenChanges_;  // its screen's available area
};

}  // namespace vesk
