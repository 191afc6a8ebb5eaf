// A practice example's marker: before the example is tried, a hollow ring whatever the
// desktop's icon theme holds.
#include <QApplication>
#include <QPainter>

#include <gtest/gtest.h>

#include "app/launcher/launcher_fixture.hpp"
#include "launcher/icons/provider_symbol_icons.hpp"
#include "onboarding/example_button.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk::testing {
namespace {

// GNOME's icon theme draws "media-record-symbolic" as a filled dot; most other desktops' themes
// have no symbolic icons.
QIcon filledDot() {
  QPixmap dot(64, 64);
  dot.fill(Qt::transparent);
  QPainter painter(&dot);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(46, 52, 54));
  painter.drawEllipse(QRectF(4, 4, 56, 56));
  return QIcon(dot);
}

TEST(ExampleMarker, AnUntriedExampleIsAHollowRingUnderEveryIconTheme) {
  const struct {
    const char* desktop;
    bool filledRecordIcon;
  } themes[] = {{"GNOME (a filled record icon)", true}, {"a theme without symbolic icons", false}};
  for (const auto& theme : themes) {
    for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
      IconFixture fixture;
      if (theme.filledRecordIcon) fixture.iconTheme.icons["media-record-symbolic"] = filledDot();
      ProviderSymbolIcons symbols(fixture.icons);
      QWidget window;
      TokensProvider(window).force(scheme);
      auto* button = new ExampleButton(symbols, PracticeExample{"12*7", "calculates"}, &window);
      window.resize(400, 40);
      button->resize(400, button->heightForWidth(400));
      window.show();
      QApplication::processEvents();

      const QImage shown = button->grab().toImage();
      // The 18-point marker square at the left of the first line.
      const int top = (button->minimumSizeHint().height() - 18) / 2;
      const QString background = shown.pixelColor(0, top).name(QColor::HexArgb);
      EXPECT_EQ(shown.pixelColor(9, top + 9).name(QColor::HexArgb), background) << theme.desktop << ": hollow";
      bool ring = false;
      for (int x = 0; x < 18; ++x) ring = ring || shown.pixelColor(x, top + 9).name(QColor::HexArgb) != background;
      EXPECT_TRUE(ring) << theme.desktop << ": the ring is drawn";
    }
  }
}

}  // namespace
}  // namespace vesk::testing
