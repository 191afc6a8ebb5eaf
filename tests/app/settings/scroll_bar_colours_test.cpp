// The scroll bars of the settings window take their colours from the window's tokens: in the
// dark palette a dark groove and handle, never the light bar of the default style.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "app/screenshots.hpp"
#include "ui/settings_form.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk::testing {
namespace {

// How often each colour occurs in the image.
std::map<QRgb, int> colourCounts(const QImage& image) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) | 0xFF000000u];
  return counts;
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
    const QImage window = pane.grab().toImage();
    saveScreenshot(window, dark ? "settings-scroll-bar-dark.png" : "settings-scroll-bar-light.png");
    const QImage pixels = window.copy(QRect(bar->mapTo(&pane, QPoint(0, 0)), bar->size()));
    const std::string what = dark ? "dark" : "light";
    // The groove is the window's own background...
    const auto counts = colourCounts(pixels);
    const auto commonest = std::max_element(counts.begin(), counts.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(QColor(commonest->first).name().toStdString(), provider->tokens().win.name().toStdString()) << what;
    // ...and nothing on it (handle, arrows, edges) stands out from the palette's side of middle grey.
    for (const auto& [colour, count] : counts)
      EXPECT_EQ(qGray(colour) < 128, dark) << what << ": " << QColor(colour).name().toStdString() << " x" << count;
    // The handle is there to be seen: darker than the groove in the light palette, lighter in the dark.
    const auto darkest = std::min_element(counts.begin(), counts.end(),
                                          [](const auto& a, const auto& b) { return qGray(a.first) < qGray(b.first); });
    const auto lightest = std::max_element(
        counts.begin(), counts.end(), [](const auto& a, const auto& b) { return qGray(a.first) < qGray(b.first); });
    const QRgb handle = dark ? lightest->first : darkest->first;
    EXPECT_GT(std::abs(qGray(handle) - qGray(provider->tokens().win.rgb())), 40) << what;
  }
}

}  // namespace
}  // namespace vesk::testing
