#pragma once
// Saves what a widget draws, or an image of it, under the build folder's screenshots/ for
// review. Main thread only.
#include <filesystem>
#include <string>

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace vesk::testing {

inline void saveScreenshot(const QImage& image, const std::string& name) {
  std::filesystem::path folder = VESK_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  const auto path = folder / name;
  ASSERT_TRUE(image.save(QString::fromStdString(path.string()))) << path;
}

inline void saveScreenshot(QWidget& widget, const std::string& name) { saveScreenshot(widget.grab().toImage(), name); }

}  // namespace vesk::testing
