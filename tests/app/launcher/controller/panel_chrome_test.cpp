// The panel as the controller keeps it: its place and the position a drag leaves, the theme
// it follows, and the detail pane's thumbnails (only from the thumbnail cache or an image
// file, never for an application bundle, and never for a row that is no longer selected).
#include <sys/stat.h>

#include <fstream>

#include <QGuiApplication>
#include <QScreen>
#include <QThreadPool>

#include "app/launcher/controller_fixture.hpp"
#include "content/theme_built_ins.hpp"
#include "launcher/controller/thumbnail_loader.hpp"

namespace vesk::testing {
namespace {

using namespace std::chrono_literals;

QImage picture(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_ARGB32);
  // A QImage made from a size starts with undefined pixels, so the fill has to come before any
  // use.
  image.fill(colour);
  return image;
}

class PanelChromeTest : public LauncherControllerTest {
 protected:
  // Null stands for two cases: no detail is shown, or its hero is something other than a picture.
  // The pointer leads into the detail content, so ask again after each change of selection instead
  // of keeping it.
  const hero::Picture* heroPicture() {
    const auto& detail = view().chrome().detail();
    return detail ? std::get_if<hero::Picture>(&detail->hero) : nullptr;
  }
  // Waits until every thumbnail asked for so far has been read and handed to the presenter.
  static void awaitThumbnails() {
    // The order matters. Waiting first lets the workers finish and post their results, and sending
    // the posted events then delivers them on this thread. The other way round, a result posted
    // during the wait would stay undelivered.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
  }
  // The exact size tells a thumbnail from any other picture. The 600 by 440 test images halve to
  // exactly 300 by 220, while smaller ones keep their own size and do not count.
  bool showsThumbnail() {
    const auto* hero = heroPicture();
    return hero && hero->icon.image.size() == QSize(300, 220);
  }
};

TEST_F(PanelChromeTest, APositionDraggedToIsRememberedAndPlacementsAreNot) {
  Theme narrow = BuiltInThemes::graphite();
  narrow.id = "narrow";
  // 600 is below the smallest panel width, so the panel opens at 760. The wide theme's 780 is
  // above it and is used as it is, which makes the later change of theme visible.
  narrow.width = 600;
  Theme wide = narrow;
  wide.id = "wide";
  wide.width = 780;
  model().customThemes.set({narrow, wide});
  AppSettings settings = model().settings.get();
  settings.themeID = "narrow";
  model().settings.set(settings);
  controller().show();
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect placed = view().panel().geometry();
  EXPECT_EQ(placed.size(), QSize(760, 538));
  EXPECT_EQ(placed.x(), available.x() + (available.width() - 760) / 2);
  // The controller has just placed the panel itself. Were that saved, the default place would be
  // pinned as if the user had chosen it.
  EXPECT_FALSE(positions.contains(LauncherView::kPositionKey));

  view().panel().move(10, 20);  // the user drags it
  EXPECT_EQ(positions.value(LauncherView::kPositionKey).toList(), (QVariantList{10, 20}));
  controller().hide();
  // This move must leave no trace: the next show returns to (10, 20), the last place saved while
  // the panel was visible.
  view().panel().move(300, 40);  // while hidden nothing is saved
  controller().show();
  EXPECT_EQ(view().panel().pos(), QPoint(10, 20));

  settings.themeID = "wide";
  model().settings.set(settings);
  EXPECT_EQ(view().panel().geometry(), QRect(10, 20, 780, 538)) << "wider at once, the top kept";
  EXPECT_EQ(positions.value(LauncherView::kPositionKey).toList(), (QVariantList{10, 20}))
      << "the controller's own resize saves nothing";
}

TEST_F(PanelChromeTest, ThemesFollowTheChosenIdAndTheCustomThemes) {
  controller();
  EXPECT_EQ(view().theme().id, BuiltInThemes::liquidGlass().id);
  Theme mine = BuiltInThemes::paper();
  mine.id = "mine";
  mine.width = 500;
  model().customThemes.set({mine});
  AppSettings settings = model().settings.get();
  settings.themeID = "mine";
  model().settings.set(settings);
  EXPECT_EQ(view().theme().id, "mine");
  // The id and the settings stay the same, so the change of the custom theme list alone has to
  // refresh the theme in use.
  mine.searchFontSize = 40;
  model().customThemes.set({mine});
  EXPECT_EQ(view().theme().searchFontSize, 40) << "an edited custom theme applies";
  controller().show();
  EXPECT_EQ(view().panel().width(), 760) << "never narrower than 760";
}

TEST_F(PanelChromeTest, ImageFilesGetAThumbnailAndALateOneIsDropped) {
  const std::string big = (home / "big.png").string();
  const std::string small = (home / "small.png").string();
  ASSERT_TRUE(picture(600, 440, Qt::red).save(QString::fromStdString(big)));
  ASSERT_TRUE(picture(30, 20, Qt::blue).save(QString::fromStdString(small)));
  controller().show();
  showItems({row(ItemKind::file, "file:big", "big.png", big), row(ItemKind::file, "file:small", "small.png", small)});
  ASSERT_TRUE(runUntil([&] { return showsThumbnail(); }, 5000));
  EXPECT_EQ(view().chrome().detail()->id, "file:big");

  // The selection moves on before the first thumbnail arrives: it must not land on the second.
  controller().select(1);
  // Held as a copy, because the next selection replaces the detail while its id is still needed.
  const DetailContent before = *view().chrome().detail();
  controller().select(2);
  const DetailContent second = *view().chrome().detail();
  // Handing the picture over directly stands for a slow load and does not depend on thread timing.
  // It carries the id of the row that was left, and that id is what gets it dropped.
  presenter().applyThumbnail(before.id, picture(300, 220, Qt::green));
  EXPECT_EQ(*view().chrome().detail(), second);
  awaitThumbnails();
  EXPECT_FALSE(showsThumbnail()) << "a small image is not blown up to the thumbnail size";
  // The next line dereferences the hero, so a missing picture must stop the test here.
  ASSERT_TRUE(heroPicture());
  EXPECT_EQ(heroPicture()->icon.image.size(), QSize(30, 20)) << "it arrived, at its own size";
}

TEST_F(PanelChromeTest, ApplicationBundlesAndFoldersAreNeverAsked) {
  const std::string bundle = (home / "Tool.app").string();
  // The format is named because the suffix ".app" tells QImage nothing. The file is a readable
  // image of full size, so its name is the one thing that can keep it from getting a thumbnail.
  ASSERT_TRUE(picture(600, 440, Qt::red).save(QString::fromStdString(bundle), "PNG"));
  // The opposite case: the name looks like an image, but it is a folder. Both rows are given the
  // kind "file", so the kind does not rule them out.
  std::filesystem::create_directories(home / "pics.png");
  controller().show();
  for (const std::string& path : {bundle, (home / "pics.png").string()}) {
    showItems({row(ItemKind::file, "file:x", "x", path)});
    // Without this wait the check could pass merely because a thumbnail was still being loaded.
    awaitThumbnails();
    EXPECT_FALSE(showsThumbnail()) << path;
  }
}

TEST(ThumbnailCache, OnlyAPictureNamingTheFileAndItsTimeIsUsed) {
  TempFolder folder;
  const std::string document = (folder / "notes.pdf").string();
  std::ofstream(document) << "%PDF";
  const auto root = folder / "thumbnails";
  std::filesystem::create_directories(root / "large");
  const std::string uri = thumbnailURI(document);
  EXPECT_EQ(uri, "file://" + document);
  // The cache file's name is derived from the URI, so a lookup for the same document leads to this
  // one path.
  const auto cacheFile = root / "large" / thumbnailFileName(uri);

  // Writes over the same cache file each time. The picture stays the same and only the two texts
  // stored in the PNG vary, so a different answer must come from them.
  auto write = [&](const std::string& named, const std::string& mtime) {
    QImage image = picture(256, 200, Qt::yellow);
    image.setText("Thumb::URI", QString::fromStdString(named));
    image.setText("Thumb::MTime", QString::fromStdString(mtime));
    ASSERT_TRUE(image.save(QString::fromStdString(cacheFile.string()), "PNG"));
  };
  struct stat info {};
  ASSERT_EQ(::stat(document.c_str(), &info), 0);
  // The modification time is stored as text in whole seconds, so it is written out in the same
  // form for the comparison.
  const std::string modified = std::to_string(static_cast<long long>(info.st_mtime));
  write(uri, modified);
  EXPECT_EQ(cachedThumbnail(document, root).size(), QSize(256, 200));
  write(uri, "12345");
  EXPECT_TRUE(cachedThumbnail(document, root).isNull()) << "made for an older version of the file";
  // The time is right and the file sits where the lookup expects it, yet the URI stored inside
  // names another document, which is enough to refuse it.
  write("file:///elsewhere.pdf", modified);
  EXPECT_TRUE(cachedThumbnail(document, root).isNull()) << "made for another file";
  EXPECT_TRUE(scaledImage(document, QSize(300, 220)).isNull()) << "a PDF is no image and nothing renders it";
  // Slashes stay, while a space becomes %20 and "ü" is written as its two UTF-8 bytes, %C3%BC.
  EXPECT_EQ(thumbnailURI("/a b/ü.txt"), "file:///a%20b/%C3%BC.txt");
}

}  // namespace
}  // namespace vesk::testing
