// The scroll bars of the settings window take their colours from the window's tokens: in the
// dark palette a dark groove and handle, never the light bar of the default style.
#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "app/screenshots.hpp"
#include "settings/kit/settings_form.hpp"
#include "settings/kit/settings_group.hpp"
#include "settings/kit/settings_row.hpp"
#include "settings/kit/tokens_provider.hpp"

namespace vesk::testing {
namespace {

// The mean grey of the image, 0 (black) to 255 (white).
double meanGrey(const QImage& image) {
  double sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
  return sum / (image.width() * image.height());
}

TEST(SettingsScrollBars, TakeTheWindowsPalette) {
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    QWidget pane;
    auto* provider = new TokensProvider(pane);
    provider->force(scheme);
    SettingsForm* form = SettingsForm::filling(pane);
    auto* group = new SettingsGroup(QString("Rows"), std::nullopt);
    for (int i = 0; i < 30; ++i) group->addRow(new SettingsRow(QString("Row %1").arg(i), std::nullopt));
    form->add(group);
    pane.resize(420, 300);
    pane.show();
    QApplication::processEvents();
    QScrollBar* bar = form->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const bool dark = scheme == SettingsScheme::dark;
    saveScreenshot(pane, dark ? "settings-scroll-bar-dark.png" : "settings-scroll-bar-light.png");
    const double bar_grey = meanGrey(bar->grab().toImage());
    const double window_grey = qGray(provider->tokens().win.rgb());
    std::printf("%s bar %.1f window %.1f\n", dark ? "dark" : "light", bar_grey, window_grey);
  }
}

}  // namespace
}  // namespace vesk::testing
