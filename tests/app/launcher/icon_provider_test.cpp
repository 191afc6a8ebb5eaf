// The icon provider: the cache keys of symbols and files, relative icon paths, image files,
// themed icons by file type, and the fallbacks that keep a row from drawing blank.
#include <fstream>

#include <QPainter>

#include <gtest/gtest.h>

#include "app/launcher/launcher_fixture.hpp"
#include "foundation/path_text.hpp"
#include "launcher/icons/symbol_names.hpp"
#include "support/temp_folder.hpp"

namespace vesk::testing {
namespace {

// Tests fill the fixture's icon theme and file type tables, ask the provider for a picture, and
// then look at its pixels or at isCached(). GoogleTest builds the fixture anew for each test, and
// what a test puts into the tables must be there before the first request, as later ones may be
// served from the cache.
class IconProviderTest : public ::testing::Test {
 protected:
  // The name's ending chooses the format QImage writes. The check is an EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  std::string writePng(const std::string& name, QColor colour, QSize size = {40, 20}) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    const auto path = (folder / name).string();
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return path;
  }
  // The middle is inside the picture even when bands above and below it are transparent.
  static QColor centre(const LauncherIcon& icon) {
    return icon.image.pixelColor(icon.image.width() / 2, icon.image.height() / 2);
  }
  static bool hasInk(const LauncherIcon& icon) { return paintedIn(icon.image, icon.image.rect()); }

  TempFolder folder;
  IconFixture fixture;
  // This refers into `fixture`, which therefore has to be declared before it.
  IconProvider& icons = fixture.icons;
};

TEST_F(IconProviderTest, SymbolSizesShareAnEntryByWholePoints) {
  const LauncherIcon first = icons.symbolImage("gearshape", 32);
  // The size is cut down, not rounded: 32.9 falls under key 32, where rounding would give 33.
  const LauncherIcon second = icons.symbolImage("gearshape", 32.9);
  EXPECT_TRUE(icons.isCached("sym:gearshape:32"));
  EXPECT_EQ(first, second) << "32.9 gets the image made for 32";
  EXPECT_TRUE(first.isTemplate);
  // The symbol is narrower than the size asked for: 32 * 0.62 is 19.84 points, give or take half a
  // point.
  EXPECT_NEAR(first.size().width(), 32 * 0.62, 0.5);
  EXPECT_TRUE(hasInk(first));
  EXPECT_FALSE(icons.symbolImage("gearshape", 33) == first);
}

TEST_F(IconProviderTest, AnUnknownSymbolIsTheQuestionMarkAndEveryKnownOneHasADrawing) {
  const LauncherIcon unknown = icons.symbolImage("no.such.symbol", 40);
  EXPECT_TRUE(unknown.isTemplate);
  EXPECT_EQ(unknown.image, icons.symbolImage(std::string(kUnknownSymbol), 40).image);
  for (auto kind : kAllItemKinds) {
    const auto symbol = IconProvider::defaultSymbol(kind);
    // The source is checked apart from the ink, because an unknown name would draw the question
    // mark and so have ink too.
    ASSERT_TRUE(symbolSource(symbol)) << symbol;
    EXPECT_TRUE(hasInk(icons.symbolImage(symbol, 24))) << symbol;
  }
  for (const char* symbol : {"checkmark.circle.fill", "arrow.up.forward.app", "doc.on.doc", "trash", "pin.slash",
                             "text.badge.plus", "brain", "eye", "globe", "info.circle", "circle", "ellipsis",
                             "point.3.connected.trianglepath.dotted", "exclamationmark.triangle.fill"}) {
    ASSERT_TRUE(symbolSource(symbol)) << symbol;
    EXPECT_TRUE(hasInk(icons.symbolImage(symbol, 24))) << symbol;
  }
}

TEST_F(IconProviderTest, ASymbolicThemeIconIsPreferredOverTheOwnDrawing) {
  QPixmap square(64, 64);
  square.fill(Qt::red);
  // "gearshape" is looked up in the theme under this name. It is set before the first request, so
  // no drawing of the gear is in the cache yet.
  fixture.iconTheme.icons["preferences-system-symbolic"] = QIcon(square);
  const LauncherIcon themed = icons.symbolImage("gearshape", 50);
  EXPECT_TRUE(themed.isTemplate);
  // A full square reaches the corner pixel.
  EXPECT_EQ(qAlpha(themed.image.pixel(0, 0)), 255) << "the theme's square, not the gear";
}

TEST_F(IconProviderTest, RelativeIconPathsResolveInTheGivenFolderOnly) {
  writePng("icon.png", Qt::red);
  const LauncherIcon fromFolder = icons.fileIcon("icon.png", folder.path(), 32);
  EXPECT_FALSE(fromFolder.isTemplate);
  EXPECT_EQ(centre(fromFolder), QColor(Qt::red));
  // The key is made from the resolved path, so files called icon.png in two folders do not share
  // an entry.
  EXPECT_TRUE(icons.isCached(IconProvider::fileKey((folder / "icon.png").string())));

  EXPECT_EQ(IconProvider::resolvedPath("/abs/x.png", folder.path()), "/abs/x.png");
  EXPECT_EQ(IconProvider::resolvedPath("~/x.png", folder.path()), path::homeDirectory() + "/x.png");
  // Without a folder a relative path stays as it is.
  EXPECT_EQ(IconProvider::resolvedPath("x.png", std::nullopt), "x.png");
  EXPECT_EQ(IconProvider::resolvedPath("sub/x.png", std::filesystem::path("/wf")), "/wf/sub/x.png");
}

TEST_F(IconProviderTest, OneCachedFileServesEverySize) {
  // The capital ending shows that the test for image files ignores case.
  const auto path = writePng("wide.PNG", Qt::blue, {40, 20});
  const LauncherIcon small = icons.fileIcon(path, std::nullopt, 16);
  const LauncherIcon large = icons.fileIcon(path, std::nullopt, 64);
  EXPECT_EQ(small.size(), QSizeF(16, 16));
  EXPECT_EQ(large.size(), QSizeF(64, 64));
  EXPECT_EQ(centre(large), QColor(Qt::blue));
  // At 64 points wide the 40 by 20 picture is 32 high and sits between rows 16 and 48, so row 2 is
  // in the clear band above it.
  EXPECT_EQ(qAlpha(large.image.pixel(32, 2)), 0) << "a wide picture keeps its proportions";
  // With the file gone, the third size can only come from the entry made for the first.
  std::filesystem::remove(path);
  EXPECT_EQ(centre(icons.fileIcon(path, std::nullopt, 24)), QColor(Qt::blue)) << "served from the cache";
}

// A camera's picture is kept at the largest size a view shows (at full size it would not fit
// the cache at all), and the cache's limit counts what its pictures take, not how many.
TEST_F(IconProviderTest, PicturesAreKeptSmallAndTheCacheIsBoundedByTheirSize) {
  // At four bytes a pixel this picture would take 48 million bytes in full size.
  const auto photo = writePng("photo.png", Qt::blue, {4000, 3000});
  EXPECT_EQ(centre(icons.fileIcon(photo, std::nullopt, 256)), QColor(Qt::blue));
  EXPECT_TRUE(icons.isCached(IconProvider::fileKey(photo)));

  // Each round asks for a new size, 201, 202 and so on, and so adds an entry of its own. The bound
  // of 100 ends the loop even if the photo is not pushed out.
  int made = 0;  // large symbols fill the cache long before it holds kCacheLimit entries
  while (icons.isCached(IconProvider::fileKey(photo)) && made < 100) icons.symbolImage("gearshape", 200 + ++made);
  EXPECT_LT(made, 100) << "the oldest picture made room";
  // The newest entry stays: room is made by older ones.
  EXPECT_TRUE(icons.isCached(IconProvider::symbolKey("gearshape", 200 + made)));
}

// A hidden panel lets go of the files' pictures; symbols and themed icons stay, and a
// dropped picture is read again when it is next asked for.
TEST_F(IconProviderTest, DroppingFilePicturesKeepsSymbolsAndThemedIcons) {
  const auto photo = writePng("photo.png", Qt::blue);
  const auto text = (folder / "notes.txt").string();
  fixture.fileTypes.icons[text] = {"text-plain"};
  // The pixmap's content does not matter, since only the presence of the cache entry is checked.
  fixture.iconTheme.icons["text-plain"] = QIcon(QPixmap(16, 16));
  icons.fileIcon(photo, std::nullopt, 64);
  icons.fileIcon(text, std::nullopt, 32);
  icons.symbolImage("gearshape", 32);

  icons.dropFilePictures();
  EXPECT_FALSE(icons.isCached(IconProvider::fileKey(photo)));
  // Both files are cached under the same form of key, so dropping has to tell a picture read from
  // a file from a themed icon by more than the key.
  EXPECT_TRUE(icons.isCached(IconProvider::fileKey(text)));
  EXPECT_TRUE(icons.isCached(IconProvider::symbolKey("gearshape", 32)));
  EXPECT_EQ(centre(icons.fileIcon(photo, std::nullopt, 64)), QColor(Qt::blue));
}

TEST_F(IconProviderTest, OtherFilesTakeTheirTypesThemedIconElseTheOwnDrawing) {
  const auto text = (folder / "notes.txt").string();
  QPixmap green(48, 48);
  green.fill(Qt::green);
  // The names are tried in order: the theme lacks "text-plain", so the second name gives the icon.
  // The file itself does not exist, as its type comes from the table.
  fixture.fileTypes.icons[text] = {"text-plain", "text-x-generic"};
  fixture.iconTheme.icons["text-x-generic"] = QIcon(green);
  const LauncherIcon themed = icons.fileIcon(text, std::nullopt, 32);
  EXPECT_FALSE(themed.isTemplate);
  EXPECT_EQ(centre(themed), QColor(Qt::green));

  const LauncherIcon folderIcon = icons.fileIcon(folder.path().string(), std::nullopt, 32);
  EXPECT_TRUE(folderIcon.isTemplate) << "no theme icon: the launcher's own folder";
  EXPECT_TRUE(hasInk(folderIcon));

  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // icon is asked for. The name promises a picture, and when reading fails the row still gets
  // something drawn.
  std::ofstream(folder / "broken.png") << "not a picture";
  EXPECT_TRUE(hasInk(icons.fileIcon((folder / "broken.png").string(), std::nullopt, 32)));
}

TEST_F(IconProviderTest, ItemsWithoutAPathShowTheirSymbolOrTheirKinds) {
  SearchItem item;
  item.kind = ItemKind::calculator;
  // An empty path counts as no path at all.
  item.path = "";
  EXPECT_EQ(icons.icon(item, 30), icons.symbolImage("equal.square", 30));
  // The item's own symbol goes before its kind's, which for a calculator is "equal.square".
  item.symbolName = "globe";
  EXPECT_EQ(icons.icon(item, 30), icons.symbolImage("globe", 30));
}

}  // namespace
}  // namespace vesk::testing
