// Screenshots of the launcher panel for review: every built-in theme (light, and dark where
// it has a dark palette) with a fixed set of rows, a detail pane and a toast, plus the action
// list open. The panel is laid out here by hand as the launcher would, and drawn over a
// wallpaper so that translucent materials show. Written to the build folder's screenshots/.
#include <filesystem>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include "app/launcher/launcher_fixture.hpp"
#include "launcher/chrome/detail_view.hpp"
#include "launcher/chrome/footer_view.hpp"
#include "launcher/chrome/mode_chip_view.hpp"
#include "launcher/theme/rounded_container_view.hpp"
#include "launcher/views/layout_view.hpp"
#include "launcher/views/results_table_view.hpp"
#include "launcher/views/search_field.hpp"
#include "platform/testing/fake_scheduler.hpp"

namespace vesk::testing {
namespace {

using launcher::ListRow;
using launcher::Row;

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
  QFont font = systemFont(56, QFont::Bold);
  painter.setFont(font);
  painter.drawText(QRectF(8, 8, 112, 112), Qt::AlignCenter, glyph);
  return QIcon(pixmap);
}

Row row(ItemKind kind, std::string id, std::string title, std::optional<std::string> path = std::nullopt,
        std::vector<std::uint32_t> highlight = {}, std::optional<std::string> symbol = std::nullopt) {
  Row r;
  r.result.item = SearchItem{.id = std::move(id), .title = std::move(title), .kind = kind, .path = std::move(path),
                             .symbolName = std::move(symbol)};
  r.result.highlight = std::move(highlight);
  return r;
}

class PanelScene {
 public:
  PanelScene(const LauncherStyle& style, IconFixture& fixture, Scheduler& clock)
      : style_(style), icons_(fixture.icons), chrome_(style, clock) {
    fixture.fileTypes.icons["/usr/share/applications/calculator.desktop"] = {"accessories-calculator"};
    fixture.fileTypes.icons["/usr/share/applications/calendar.desktop"] = {"office-calendar"};
    fixture.fileTypes.icons["/home/ann/Documents/Quarterly Report.pdf"] = {"application-pdf"};
    fixture.iconTheme.icons["accessories-calculator"] = appIcon(QColor(255, 149, 0), QColor(230, 90, 20), "=");
    fixture.iconTheme.icons["office-calendar"] = appIcon(QColor(255, 95, 87), QColor(200, 40, 60), "31");
    fixture.iconTheme.icons["application-pdf"] = appIcon(QColor(235, 235, 240), QColor(200, 200, 210), "PDF");

    content_ = new LayoutView([this] { layOut(); });
    field_ = new SearchField(content_);
    field_->setFont(style.font(style.theme.searchFontSize));
    field_->setColours(toQColor(style.palette.searchText), toQColor(style.palette.placeholder));
    field_->setText("cal");
    ResultCellSource source{
        [](const RankedResult& result) -> std::optional<std::string> {
          if (result.item.kind == ItemKind::application) return "App";
          if (result.item.kind == ItemKind::file) return "1.2 MB";
          if (result.item.kind == ItemKind::folder) return "Folder";
          if (result.item.kind == ItemKind::systemCommand) return "Command";
          return std::nullopt;
        },
        [this](const SearchItem& item, double size, const std::optional<std::filesystem::path>& folder) {
          return icons_.icon(item, size, folder);
        }};
    table_ = new ResultsTableView(style, source, content_);
    table_->results().setLines(
        {ListRow::header("Applications", std::string("Ctrl 1–2")),
         ListRow::item(row(ItemKind::application, "app:calc", "Calculator", "/usr/share/applications/calculator.desktop",
                           {0, 1, 2})),
         ListRow::item(row(ItemKind::application, "app:cal", "Calendar", "/usr/share/applications/calendar.desktop",
                           {0, 1, 2})),
         ListRow::header("Settings & Commands"),
         ListRow::item(row(ItemKind::systemCommand, "cmd:lock", "Lock Screen", std::nullopt, {}, "lock.fill")),
         ListRow::item(row(ItemKind::systemSetting, "set:display", "Display Calibration", std::nullopt, {0, 2, 8})),
         ListRow::header("Files"),
         ListRow::item(row(ItemKind::file, "file:report", "Quarterly Report.pdf", "/home/ann/Documents/Quarterly Report.pdf",
                           {10})),
         ListRow::item(row(ItemKind::snippet, "snip:a:b", "Calendar invite template"))},
        1);
    footer_ = new LauncherFooterView(chrome_, icons_, content_);
    detail_ = new LauncherDetailView(chrome_, icons_, content_);
    chip_ = new ModeChipView("doc.on.clipboard", "Clipboard", style, [] {}, icons_, content_);
    chip_->hide();

    chrome_.setDetail(DetailContent{"app:calc",
                                    hero::Tile{icons_.icon(SearchItem{.kind = ItemKind::application,
                                                                      .path = "/usr/share/applications/calculator.desktop"},
                                                           192)},
                                    "Calculator",
                                    "Application",
                                    {{"Location", "/usr/share/applications"}, {"Picked", "12\u00D7"}}});
    chrome_.setFooterText("8 results");
    chrome_.setHints({{"Open", "\u21A9"}, {"Actions", "Ctrl K"}});
    chrome_.showToast("Pinned to top");

    container_.reset(makeContainer(style, content_, true));
    container_->resize(760, 480);
    container_->show();
  }

  void openActions() {
    chrome_.setActionsTitle("Calculator");
    chrome_.setActionsIcon(icons_.icon(SearchItem{.kind = ItemKind::application,
                                                  .path = "/usr/share/applications/calculator.desktop"},
                                       64));
    chrome_.setSelectedAction(0);
    std::vector<LauncherAction> actions{
        {"open", "Open", "arrow.up.forward.app", "\u21A9", [] {}},
        {"reveal", "Reveal in Finder", "folder", "\u2318\u21A9", [] {}},
        {"look", "Quick Look", "eye", "\u2318Y", [] {}},
        {"copy", "Copy Path", "doc.on.doc", "\u2318C", [] {}},
        {"name", "Copy Name", "textformat", std::nullopt, [] {}},
        {"info", "Get Info", "info.circle", "\u2318I", [] {}},
        {"forget", "Forget Learned Ranking", "brain", std::nullopt, [] {}},
    };
    chrome_.setActions(actions);
    chrome_.setSelectedAction(1);
    field_->clear();
    field_->setPlaceholderText("Search actions\u2026");
  }

  // The panel over a wallpaper, as a user sees it.
  QImage shot() {
    QImage panel = rendered(*container_);
    QImage screen(panel.width() + 80, panel.height() + 80, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&screen);
    QLinearGradient wallpaper(0, 0, screen.width(), screen.height());
    wallpaper.setColorAt(0, QColor(38, 70, 130));
    wallpaper.setColorAt(0.55, QColor(120, 80, 160));
    wallpaper.setColorAt(1, QColor(235, 140, 90));
    painter.fillRect(screen.rect(), wallpaper);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawEllipse(QPointF(640, 120), 160, 160);
    painter.drawImage(40, 40, panel);
    return screen;
  }

  const QImage panelImage() { return rendered(*container_); }

 private:
  void layOut() {
    const QRect bounds = content_->rect();
    const int searchHeight = 64;
    const int footerHeight = 40;
    const int split = bounds.width() * 56 / 100;
    field_->setGeometry(24, 12, split - 36, searchHeight - 24);
    table_->setGeometry(0, searchHeight, split, bounds.height() - searchHeight - footerHeight);
    detail_->setGeometry(split, searchHeight, bounds.width() - split, bounds.height() - searchHeight - footerHeight);
    footer_->setGeometry(0, bounds.height() - footerHeight, bounds.width(), footerHeight);
  }

  LauncherStyle style_;
  IconProvider& icons_;
  LauncherChrome chrome_;
  LayoutView* content_ = nullptr;
  SearchField* field_ = nullptr;
  ResultsTableView* table_ = nullptr;
  LauncherFooterView* footer_ = nullptr;
  LauncherDetailView* detail_ = nullptr;
  ModeChipView* chip_ = nullptr;
  std::unique_ptr<RoundedContainerView> container_;
};

std::filesystem::path screenshotFolder() {
  std::filesystem::path folder = VESK_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  return folder;
}

void save(const QImage& image, const std::string& name) {
  const auto path = screenshotFolder() / name;
  ASSERT_TRUE(image.save(QString::fromStdString(path.string()))) << path;
}

TEST(PanelScreenshots, EveryBuiltInThemeInEachOfItsAppearances) {
  FakeScheduler clock;
  for (const Theme& theme : BuiltInThemes::all()) {
    for (bool dark : {false, true}) {
      if (dark && !theme.dark) continue;
      Theme shown = theme;
      shown.appearance = theme.appearance == ThemeAppearance::system
                             ? (dark ? ThemeAppearance::dark : ThemeAppearance::light)
                             : theme.appearance;
      IconFixture fixture;
      PanelScene scene(LauncherStyle(shown, dark), fixture, clock);
      const QImage panel = scene.panelImage();
      EXPECT_GT(qAlpha(panel.pixel(panel.width() / 2, panel.height() / 2)), 0) << theme.id;
      save(scene.shot(), "launcher-" + theme.id + (theme.dark ? (dark ? "-dark" : "-light") : "") + ".png");
    }
  }
}

TEST(PanelScreenshots, TheActionListOpen) {
  FakeScheduler clock;
  for (const Theme* theme : {&BuiltInThemes::graphite(), &BuiltInThemes::liquidGlass()}) {
    IconFixture fixture;
    PanelScene scene(LauncherStyle(*theme, true), fixture, clock);
    const QImage before = scene.panelImage();
    scene.openActions();
    EXPECT_NE(scene.panelImage(), before);
    save(scene.shot(), "launcher-actions-" + theme->id + ".png");
  }
}

}  // namespace
}  // namespace vesk::testing
