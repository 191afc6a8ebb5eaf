// The first-run window's word on a missing tray never breaks the command it names across
// two lines, however narrow the window, while a selection of it copies the command as it is
// typed. A screenshot at a narrow width goes to the build folder's screenshots/.
#include "onboarding/notice_banner.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextLayout>

#include "app/no_tray_notice.hpp"
#include "app/screenshots.hpp"
#include "ui/token_label.hpp"

namespace vesk {
namespace {

// The lines the label paints at its present width, as QPainter::drawText breaks them.
QStringList paintedLines(const TokenLabel& label) {
  QTextLayout layout(label.shownText(), label.font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList lines;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(label.contentsRect().width());
    lines << label.shownText().mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines;
}

TEST(NoticeBannerTest, TheCommandItNamesStaysOnOneLineAtEveryWidth) {
  struct Case {
    std::string program;
    bool shortcutHeld;
  };
  const Case cases[] = {{"VeskLauncher", true}, {"VeskLauncher", false}, {"/opt/vesk/bin/VeskLauncher", true}};
  for (const Case& each : cases) {
    const std::string body = noTrayNotice(KeyCombo::defaultHotkey, each.shortcutHeld, each.program).body;
    const QString command = QString::fromStdString(each.program + " --settings");
    NoticeBanner banner;
    banner.say(QString::fromStdString(body));
    TokenLabel& label = *banner.label();
    for (int width = 240; width <= 720; width += 8) {
      banner.resize(width, banner.heightForWidth(width));
      banner.show();
      QApplication::processEvents();
      const QStringList lines = paintedLines(label);
      SCOPED_TRACE(width);
      // Every line the text needs fits in the label's height.
      EXPECT_GE(label.contentsRect().height(), lines.size() * label.fontMetrics().height());
      const QString whole = unbrokenCommands(command);
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(whole); }))
          << lines.join(" | ").toStdString();
      if (width == 296 && each.shortcutHeld && each.program == "VeskLauncher")
        testing::saveScreenshot(banner, "notice_banner_narrow.png");
    }
    // What the label holds, and so what a selection copies, is the command as typed.
    EXPECT_EQ(label.text().toStdString(), body);
    label.setSelection(0, static_cast<int>(label.text().size()));
    EXPECT_TRUE(label.selectedText().contains(command)) << label.selectedText().toStdString();
  }
}

TEST(NoticeBannerTest, OnlyCommandsAreKeptWhole) {
  const std::pair<QString, QString> cases[] = {
      {"run VeskLauncher --settings.",
       QString("run VeskLauncher") + QChar(0xA0) + QChar(0x2011) + QChar(0x2011) + "settings."},
      {"a well-known key \u2014 nothing else", "a well-known key \u2014 nothing else"},
      {"vesk -h or", QString("vesk") + QChar(0xA0) + QChar(0x2011) + "h or"},
      {"or /opt/vesk --quit", QString("or /") + QChar(0x2060) + "opt/" + QChar(0x2060) + "vesk" + QChar(0xA0) +
                                  QChar(0x2011) + QChar(0x2011) + "quit"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(unbrokenCommands(text), shown) << text.toStdString();
}

}  // namespace
}  // namespace vesk
