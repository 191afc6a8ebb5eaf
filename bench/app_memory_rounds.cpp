// The launcher's resident memory over 100 rounds of show, type, hide, over a live file index
// of 100,000 files (the harness of launcher_typing_bench) among which 300 are real pictures
// that the rows' icons and the detail pane's thumbnail read. Each round types another query
// letter by letter, waits for its file results and hides the panel. Prints the resident size
// after the first round and after the last, and their ratio; the goal is at most 1.5.
#include <cstdio>
#include <fstream>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "launcher_harness.hpp"

namespace {

using namespace vesk;

constexpr int kFiles = 100'000;
constexpr int kPictures = 300;
constexpr int kRounds = 100;
constexpr double kGoal = 1.5;

double residentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

// Pictures of a camera's size, each a little different so that none is shared.
void writePictures(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  QImage picture(1600, 1200, QImage::Format_RGB32);
  for (int i = 0; i < kPictures; ++i) {
    picture.fill(QColor::fromHsv(i % 360, 120, 200));
    QPainter(&picture).fillRect(i % 1000, 100, 400, 400, Qt::darkBlue);
    picture.save(QString::fromStdString((folder / ("photo holiday " + std::to_string(i) + ".png")).string()), "PNG",
                 90);
  }
}

// One round: the panel shown, a query typed letter by letter with the event loop running
// between letters, its file results awaited, and the panel hidden again.
void round(bench::Launcher& launcher, int number) {
  launcher.controller->show();
  const std::string query = "holiday " + std::to_string(number * 7 % kPictures);
  for (std::size_t length = 1; length <= query.size(); ++length) {
    launcher.type(query.substr(0, length));
    bench::spin(2);
  }
  if (!launcher.awaitFiles(20'000))
    std::fprintf(stderr, "app_memory_rounds: no file results for \"%s\"\n", query.c_str());
  bench::spin(100);  // icons and the thumbnail of the selected row
  launcher.controller->hide();
  bench::spin(20);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  bench::Launcher launcher(kFiles);
  writePictures(launcher.root / "tree" / "pictures");
  round(launcher, 0);
  const double first = residentMiB();
  // The way there, every tenth round: a bounded cache levels off, a leak keeps climbing.
  std::string trace;
  for (int number = 1; number < kRounds; ++number) {
    round(launcher, number);
    if ((number + 1) % 10 == 0) trace += " " + std::to_string(static_cast<int>(residentMiB() + 0.5));
  }
  std::printf("Resident memory every tenth round (MB):%s\n", trace.c_str());
  const double last = residentMiB();
  std::printf("Resident memory after round 1: %.1f MB; after round %d: %.1f MB; ratio %.2f (goal at most %.1f): %s\n",
              first, kRounds, last, last / first, kGoal, last / first <= kGoal ? "met" : "NOT met");
  return 0;
}
