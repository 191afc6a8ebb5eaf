// The tray icon in trayer, on a dark and on a light tray: it stands out from the tray behind
// it whatever the application's palette says. Screenshots of both trays, enlarged, go to the
// build folder's screenshots/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QSystemTrayIcon>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/menu_bar_image.hpp"
#include "x_test_client.hpp"

namespace vesk {
namespace {

using namespace std::chrono_literals;

// The relative luminance of sRGB colours and their contrast ratio, as WCAG defines them.
double luminance(QColor colour) {
  auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}
double contrast(QColor a, QColor b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels of a tray's picture that differ from the tray itself (its left end, where no
// icon is) by a contrast ratio of 3 or more: the least that large text needs to be read.
int standingOut(const QImage& icon) {
  const QColor tray = icon.pixelColor(0, icon.height() / 2);
  int count = 0;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x) count += contrast(icon.pixelColor(x, y), tray) >= 3;
  return count;
}

struct Tray {
  const char* name;
  const char* tint;
};

class TrayIconX11 : public ::testing::TestWithParam<Tray> {
 protected:
  ~TrayIconX11() override {
    trayer.terminate();
    trayer.waitForFinished();
  }
  QProcess trayer;
};

TEST_P(TrayIconX11, TheIconStandsOutFromTheTrayBehindIt) {
  constexpr int kWidth = 120, kHeight = 24;
  trayer.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width",
                          QString::number(kWidth), "--heighttype", "pixel", "--height", QString::number(kHeight),
                          "--transparent", "true", "--alpha", "0", "--tint", GetParam().tint});
  ASSERT_TRUE(trayer.waitForStarted()) << "trayer must be installed";
  ASSERT_TRUE(testing::spinUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000ms));

  QSystemTrayIcon icon(trayIcon(QApplication::palette()));
  icon.show();
  // The tray shows nothing but the icon; a tenth of an icon's 22 × 22 pixels must stand out.
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect tray(screen->geometry().right() + 1 - kWidth, 0, kWidth, kHeight);
  const int enough = 22 * 22 / 10;
  QImage seen;
  const bool readable = testing::spinUntil(
      [&] {
        seen = screen->grabWindow(0, tray.x(), tray.y(), tray.width(), tray.height()).toImage();
        return standingOut(seen) >= enough;
      },
      10000ms);

  const std::filesystem::path shots = std::filesystem::path(VESK_BUILD_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  seen.scaled(tray.size() * 4)
      .save(QString::fromStdString((shots / ("tray-icon-" + std::string(GetParam().name) + ".png")).string()));
  EXPECT_TRUE(readable) << standingOut(seen) << " pixels stand out from the tray; " << enough << " are needed";
}

INSTANTIATE_TEST_SUITE_P(, TrayIconX11, ::testing::Values(Tray{"dark", "0x1e1e1e"}, Tray{"light", "0xf0f0f0"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vesk
