// Every text of the settings window's panes and of the first-run window stands out from the
// window in the light and the dark scheme, as the desktop's palette chooses it: a colour
// copied once into a text field or a code line, or a part drawn outside the settings palette,
// would stay in the other scheme's colours. Screenshots of each pane and of the first-run
// window in both schemes.
#include <cmath>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include "app/screenshots.hpp"
#include "app/settings_window.hpp"
#include "app/shell/delegate_fixture.hpp"
#include "onboarding/onboarding_view.hpp"
#include "settings/window/preferences_view.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"

namespace vesk {
namespace {

using testing::DelegateTest;
using testing::saveScreenshot;

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor& colour) {
  auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}
double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colours that are the same in both schemes, each drawn where it reads (white on the
// accent, the warning and danger marks): not a scheme's text colour.
bool sameInBothSchemes(const QColor& colour) {
  for (const QColor& fixed : {SettingsTokens::success(), SettingsTokens::danger(), SettingsTokens::warning(),
                              SettingsTokens::granted(), QColor(Qt::white)})
    if (colour.rgb() == fixed.rgb()) return true;
  return false;
}

struct ShownText {
  QString text;
  QColor colour;
};

// The texts shown in `window` with the colour each is drawn in.
std::vector<ShownText> shownTexts(QWidget& window) {
  std::vector<ShownText> texts;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&window)) continue;
    if (auto* label = dynamic_cast<TokenLabel*>(widget)) {
      texts.push_back({label->text(), label->shownColour()});
    } else if (auto* label = qobject_cast<QLabel*>(widget); label && label->pixmap().isNull()) {
      texts.push_back({label->text(), label->palette().color(label->foregroundRole())});
    } else if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
      texts.push_back({edit->toPlainText(), edit->palette().color(QPalette::Text)});
    } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
      texts.push_back({field->text(), field->palette().color(QPalette::Text)});
    }
  }
  std::erase_if(texts, [](const ShownText& text) { return text.text.trimmed().isEmpty(); });
  return texts;
}

class ReadableTexts : public DelegateTest {
 protected:
  void TearDown() override {
    delegate_.reset();
    QApplication::setPalette(original_);
  }
  // The desktop's palette as a light or a dark desktop theme gives it.
  void desktopScheme(SettingsScheme scheme) {
    QPalette palette = original_;
    palette.setColor(QPalette::Window, scheme == SettingsScheme::dark ? QColor(36, 36, 36) : QColor(246, 245, 244));
    QApplication::setPalette(palette);
  }
  // Each text of `window` stands out from the window and from the cards on it.
  static void expectReadable(QWidget& window, SettingsScheme scheme, const std::string& where) {
    const SettingsTokens& tokens = tokensFor(scheme);
    const std::vector<ShownText> texts = shownTexts(window);
    EXPECT_FALSE(texts.empty()) << where;
    for (const ShownText& text : texts) {
      if (sameInBothSchemes(text.colour)) continue;
      for (const QColor& background : {tokens.win, tokens.card}) {
        EXPECT_GE(contrast(text.colour, background), 3.0)
            << where << ": \"" << text.text.left(60).toStdString() << "\" in " << text.colour.name().toStdString()
            << " on " << background.name().toStdString();
      }
    }
  }
  OnboardingView& onboardingView() const {
    for (QWidget* child : delegate_->windows().onboardingWindow()->findChildren<QWidget*>()) {
      if (auto* view = dynamic_cast<OnboardingView*>(child)) return *view;
    }
    throw std::logic_error("no first-run window");
  }

  const QPalette original_ = QApplication::palette();
};

// sway without a tray: the first-run window and General show the line to add, with its Copy
// button, and the first-run window says across its top how to reach the application.
TEST_F(ReadableTexts, SettingsAndTheFirstRunWindowInBothSchemes) {
  sessionFacts_ = SessionFacts{.wayland = true, .currentDesktop = "sway", .swaySocket = true};
  for (auto [scheme, suffix] : {std::pair{SettingsScheme::light, "light"}, std::pair{SettingsScheme::dark, "dark"}}) {
    SCOPED_TRACE(suffix);
    delegate_.reset();
    desktopScheme(scheme);
    trayHost_.set(false);
    start();
    waitOutTrayGrace();
    OnboardingWindow& firstRun = *delegate_->windows().onboardingWindow();
    ASSERT_FALSE(onboardingView().notice().isEmpty()) << "the notice across the top";
    QApplication::processEvents();
    expectReadable(firstRun, scheme, "the first-run window");
    saveScreenshot(firstRun, std::string("first-run-sway-") + suffix + ".png");
    firstRun.close();

    delegate_->showPreferences();
    SettingsWindow& settings = *delegate_->windows().preferencesWindow();
    auto& view = dynamic_cast<PreferencesView&>(*settings.centralWidget());
    for (PreferencesSection section : kAllPreferencesSections) {
      view.setSection(section);
      QApplication::processEvents();
      const std::string name(rawValue(section));
      expectReadable(settings, scheme, name);
      saveScreenshot(settings, "settings-" + name + "-" + suffix + ".png");
    }
  }
}

// A desktop that turns dark while both windows are open recolours every text at once.
TEST_F(ReadableTexts, ADesktopThatTurnsDarkRecoloursBothWindows) {
  sessionFacts_ = SessionFacts{.wayland = true, .currentDesktop = "sway", .swaySocket = true};
  desktopScheme(SettingsScheme::light);
  trayHost_.set(false);
  start();
  delegate_->showPreferences();
  QApplication::processEvents();
  desktopScheme(SettingsScheme::dark);
  QApplication::processEvents();
  expectReadable(*delegate_->windows().onboardingWindow(), SettingsScheme::dark, "the first-run window");
  expectReadable(*delegate_->windows().preferencesWindow(), SettingsScheme::dark, "General");
}

}  // namespace
}  // namespace vesk
