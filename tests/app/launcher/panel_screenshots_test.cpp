// Screenshots of the launcher panel for review: every built-in theme (light, and dark where
// it has a dark palette) answering a typed query, and the action list open. The panel is the
// real controller's, drawn over a wallpaper so that translucent materials show. Written to
// the build folder's screenshots/.
#include <gmock/gmock.h>

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "app/launcher/controller_fixture.hpp"
#include "app/screenshots.hpp"
#include "launcher/views/launcher_panel.hpp"

namespace vesk::testing {
namespace {

// A colourful application icon of the kind an icon theme holds.
QIcon appIcon(QColor top, QColor bottom, const QString& glyph) {
  QPixmap pixmap(128, 128);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gradient(0, 0, 0, 128);
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(8, 8, 112, 112), 26, 26);
  painter.fillPath(shape, gradient);
  painter.setPen(Qt::white);
  painter.setFont(systemFont(56, QFont::Bold));
  painter.drawText(QRectF(8, 8, 112, 112), Qt::AlignCenter, glyph);
  return QIcon(pixmap);
}

class PanelScreenshots : public LauncherControllerTest {
 protected:
  PanelScreenshots() {
    addApplications({"Calculator", "Calendar", "Character Map"});
    const std::pair<const char*, QIcon> iconsOf[] = {
        {"Calculator", appIcon(QColor(255, 149, 0), QColor(230, 90, 20), "=")},
        {"Calendar", appIcon(QColor(255, 95, 87), QColor(200, 40, 60), "31")},
        {"Character Map", appIcon(QColor(90, 160, 255), QColor(40, 90, 210), "\u00C6")},
    };
    for (const auto& [name, icon] : iconsOf) {
      const std::string iconName = std::string("vesk-test-") + name;
      icons.fileTypes.icons["/usr/share/applications/" + std::string(name) + ".desktop"] = {iconName};
      icons.iconTheme.icons[iconName] = icon;
    }
  }

  // The panel showing `theme` in the light or dark appearance, answering "cal".
  void showTheme(const Theme& theme, bool dark) {
    colorScheme.value = dark ? ColorSchemePreference::dark : ColorSchemePreference::light;
    presenter().applyTheme(theme);
    controller().show();
    type("cal");
    QApplication::processEvents();
  }

  // The panel over a wallpaper, as a user sees it.
  QImage shot() {
    LauncherPanel& panel = view().panel();
    QImage drawn = rendered(panel);
    QImage screen(drawn.width() + 80, drawn.height() + 80, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&screen);
    QLinearGradient wallpaper(0, 0, screen.width(), screen.height());
    wallpaper.setColorAt(0, QColor(38, 70, 130));
    wallpaper.setColorAt(0.55, QColor(120, 80, 160));
    wallpaper.setColorAt(1, QColor(235, 140, 90));
    painter.fillRect(screen.rect(), wallpaper);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawEllipse(QPointF(640, 120), 160, 160);
    painter.drawImage(40, 40, drawn);
    return screen;
  }
};

TEST_F(PanelScreenshots, EveryBuiltInThemeInEachOfItsAppearances) {
  for (const Theme& theme : BuiltInThemes::all()) {
    for (bool dark : {false, true}) {
      if (dark && !theme.dark) continue;
      showTheme(theme, dark);
      ASSERT_THAT(itemTitles(), ::testing::IsSupersetOf({"Calculator", "Calendar"})) << theme.id;
      const QImage panel = rendered(view().panel());
      EXPECT_GT(qAlpha(panel.pixel(panel.width() / 2, panel.height() / 2)), 0) << theme.id;
      saveScreenshot(shot(), "launcher-" + theme.id + (theme.dark ? (dark ? "-dark" : "-light") : "") + ".png");
    }
  }
}

TEST_F(PanelScreenshots, TheActionListOpen) {
  for (const Theme* theme : {&BuiltInThemes::graphite(), &BuiltInThemes::liquidGlass()}) {
    showTheme(*theme, true);
    const QImage before = rendered(view().panel());
    controller().showActions();
    QApplication::processEvents();
    EXPECT_NE(rendered(view().panel()), before);
    saveScreenshot(shot(), "launcher-actions-" + theme->id + ".png");
    controller().closeActions(false);
  }
}

// The footer names the key that moves a file to the Trash or deletes a history entry.
TEST_F(PanelScreenshots, AFileAndAClipboardEntrySelected) {
  const std::string picture = (home / "holiday.png").string();
  clipboardEntry("E1", "Meet at the station at 10:30");
  for (bool dark : {false, true}) {
    const std::string appearance = dark ? "-dark" : "-light";
    colorScheme.value = dark ? ColorSchemePreference::dark : ColorSchemePreference::light;
    presenter().applyTheme(BuiltInThemes::liquidGlass());
    controller().show();
    type("holiday");
    fileIndex.queries.back()->finish({FileMetadataItem{picture, "holiday.png", {"public.png", "public.image"}}});
    QApplication::processEvents();
    ASSERT_EQ(selectedTitle(), "holiday.png");
    saveScreenshot(shot(), "launcher-file-selected" + appearance + ".png");

    controller().hide();
    controller().show();
    type("clip ");
    QApplication::processEvents();
    ASSERT_EQ(selectedTitle(), "Meet at the station at 10:30");
    saveScreenshot(shot(), "launcher-clipboard-selected" + appearance + ".png");
    controller().hide();
  }
}

// A snippet of several lines shows them in the preview as they are written, one under another.
TEST_F(PanelScreenshots, AMultiLineSnippetSelected) {
  const std::string text = "Line one\nLine two\nLine three\n\nBest regards,\nAda";
  model().snippetCollections.set(
      {SnippetCollection{.id = "c1",
                         .name = "Work",
                         .prefix = ";",
                         .snippets = {Snippet{.id = "s1", .name = "Address", .keyword = "addr"}}}});
  presenter().applyTheme(BuiltInThemes::liquidGlass());
  controller().show();
  showItems({row(ItemKind::snippet, "snip:c1:s1", "Address", std::nullopt, text)});
  QApplication::processEvents();
  ASSERT_EQ(selectedTitle(), "Address");
  saveScreenshot(shot(), "launcher-snippet-selected.png");
}

}  // namespace
}  // namespace vesk::testing
