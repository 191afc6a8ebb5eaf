// The item describer: row labels, detail content by kind, snippet and clipboard look-ups,
// and the file facts behind file rows.
#include <fstream>

#include <gtest/gtest.h>

#include "app/launcher/launcher_fixture.hpp"
#include "app/model_fixture.hpp"
#include "foundation/path_text.hpp"
#include "launcher/describer/file_metadata.hpp"
#include "launcher/describer/file_size_label.hpp"
#include "launcher/describer/item_describer.hpp"

namespace vesk::testing {
namespace {

// Checks an ItemDescriber against a model, fake icon sources and small files written into the
// test's folder. Most tests fill the model or the disk, build a search item with itemOf, and
// compare label() and detail() with the expected text, reading the metadata rows through keysOf
// and valueOf. The describer works on the same model and icon fixture as the test, so entries
// added after its creation still show up in later look-ups. The last test does without the fixture
// and checks the size label cache, whose state is shared by the whole process.
class DescriberTest : public ModelTest {
 protected:
  // Built on the first call and kept for the rest of the test, so repeated calls within a test
  // work on one describer and whatever it remembers.
  ItemDescriber& describer() {
    if (!describer_) describer_.emplace(model(), icons.icons, icons.fileTypes, scheduler_);
    return *describer_;
  }
  std::string write(const std::string& name, std::size_t bytes) {
    const auto path = folder() / name;
    // The temporary stream closes at the end of this statement, so all the bytes are on disk
    // before the caller reads the size.
    std::ofstream(path) << std::string(bytes, 'x');
    return path.string();
  }
  static SearchItem itemOf(ItemKind kind, std::string id, std::string title = "Title") {
    SearchItem item;
    item.kind = kind;
    item.id = std::move(id);
    item.title = std::move(title);
    return item;
  }
  // Gives the first row with that key. A missing row comes back as nullopt, so a comparison with
  // an expected text fails instead of crashing.
  static std::optional<std::string> valueOf(const DetailContent& detail, const std::string& key) {
    for (const auto& row : detail.metadata)
      if (row.key == key) return row.value;
    return std::nullopt;
  }
  // Keeps the rows' order, so comparing the result with a list checks which rows exist and the
  // sequence they are shown in.
  static std::vector<std::string> keysOf(const DetailContent& detail) {
    std::vector<std::string> keys;
    for (const auto& row : detail.metadata) keys.push_back(row.key);
    return keys;
  }

  // Must stay above describer_, which is built from these icons: members are destroyed in reverse
  // order, so the describer goes first.
  IconFixture icons;
  std::optional<ItemDescriber> describer_;
};

TEST_F(DescriberTest, LabelsByKind) {
  RankedResult app{itemOf(ItemKind::application, "app:safari")};
  EXPECT_EQ(describer().label(app), "App");
  // A boost as small as 0.01 is enough to replace the kind's own label.
  app.learnedBoost = 0.01;
  EXPECT_EQ(describer().label(app), "Learned");
  struct Case {
    ItemKind kind;
    const char* id;
    // nullopt stands for a row that shows no label at all.
    std::optional<std::string> label;
  };
  // The two system commands differ in their id prefix alone: "cmd:" gives Command and "mode:"
  // gives Mode. The file row has no path, and the snippet and clipboard ids name nothing in the
  // model, so these three get no label.
  for (const auto& c :
       {Case{ItemKind::systemSetting, "set:x", "Setting"}, Case{ItemKind::folder, "f", "Folder"},
        Case{ItemKind::calculator, "calc", std::nullopt}, Case{ItemKind::webSearch, "web:g", "Web"},
        Case{ItemKind::systemCommand, "cmd:lock", "Command"}, Case{ItemKind::systemCommand, "mode:clip", "Mode"},
        Case{ItemKind::workflow, "wf:a:b", "Workflow"}, Case{ItemKind::action, "info:x", std::nullopt},
        Case{ItemKind::file, "file:none", std::nullopt}, Case{ItemKind::snippet, "snip:x:y", std::nullopt},
        Case{ItemKind::clipboard, "clip:gone", std::nullopt}}) {
    EXPECT_EQ(describer().label(RankedResult{itemOf(c.kind, c.id)}), c.label) << c.id;
  }
  SearchItem file = itemOf(ItemKind::file, "file:a");
  file.path = write("a.bin", 1500);
  EXPECT_EQ(describer().label(RankedResult{file}), fileSizeText(1500));
  // Sizes use decimal units, 1500 / 1000 = 1.5, and a no-break space before the unit. An expected
  // text with an ordinary space would not match.
  EXPECT_EQ(fileSizeText(1500), "1.5\u00A0kB");
}

TEST_F(DescriberTest, ASnippetShowsA1200CharacterPreviewAndItsWholeLength) {
  model().snippetCollections.set({SnippetCollection{.id = "c1",
                                                    .name = "Work",
                                                    .prefix = ";",
                                                    .suffix = "!",
                                                    .snippets = {Snippet{.id = "s1", .name = "Sig", .keyword = "sig"},
                                                                 Snippet{.id = "s2", .name = "Bare", .keyword = ""}}}});
  // The id names the collection first and then the snippet inside it.
  SearchItem item = itemOf(ItemKind::snippet, "snip:c1:s1", "Sig");
  // The first 4000 characters are all 'a', so a preview cut at 1200 holds no 'b', while the length
  // has to come from the full 4000 + 1000.
  item.argument = std::string(4000, 'a') + std::string(1000, 'b');
  // The collection's prefix, the snippet's keyword and the collection's suffix joined: ";" + "sig"
  // + "!".
  EXPECT_EQ(describer().label(RankedResult{item}), ";sig!");
  const DetailContent detail = describer().detail(item, std::nullopt);
  const auto& text = std::get<hero::Text>(detail.hero);
  EXPECT_EQ(text.text, std::string(1200, 'a'));
  EXPECT_FALSE(text.monospaced);
  EXPECT_EQ(detail.subtitle, "Work");
  EXPECT_EQ(keysOf(detail), (std::vector<std::string>{"Keyword", "Collection", "Length"}));
  EXPECT_EQ(valueOf(detail, "Length"), "5000 characters");

  SearchItem bare = itemOf(ItemKind::snippet, "snip:c1:s2", "Bare");
  bare.argument = "h\xC3\xA9llo";  // five characters, six bytes
  // An empty keyword gives no label, although the collection's prefix and suffix alone would make
  // ";!". The Keyword row is left out for the same reason.
  EXPECT_EQ(describer().label(RankedResult{bare}), std::nullopt);
  const DetailContent bareDetail = describer().detail(bare, std::nullopt);
  EXPECT_EQ(keysOf(bareDetail), (std::vector<std::string>{"Collection", "Length"}));
  EXPECT_EQ(valueOf(bareDetail, "Length"), "5 characters");
  // Characters as people see them: e + U+0301, 👍🏽 and a ZWJ family are one each.
  bare.argument =
      "e\xCC\x81 \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD "
      "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
  // Counted as e with its accent, a space, the thumb with its skin tone, a space, and the family:
  // 5. The same text has 11 code points and 31 bytes, so counting either would fail here.
  EXPECT_EQ(valueOf(describer().detail(bare, std::nullopt), "Length"), "5 characters");

  // The collection exists but the snippet does not. The detail then keeps the item's own subtitle
  // and has no rows.
  SearchItem missing = itemOf(ItemKind::snippet, "snip:c1:nope", "Gone");
  missing.subtitle = "old";
  const DetailContent fallback = describer().detail(missing, std::nullopt);
  EXPECT_TRUE(fallback.metadata.empty());
  EXPECT_EQ(fallback.subtitle, "old");
  // An id that stops after the collection names no snippet, so the look-up finds nothing.
  EXPECT_FALSE(describer().snippet(itemOf(ItemKind::snippet, "snip:c1")));
}

TEST_F(DescriberTest, ClipboardEntriesByKindPinAndImage) {
  // The entries' dates are set relative to the scheduler's clock, so their ages do not depend on
  // when the test runs.
  const Date now = scheduler_.now();
  ClipboardItem pinned{.id = "p",
                       .kind = ClipboardKind::link,
                       .text = "https://example.com",
                       .sourceApp = "Firefox",
                       .date = now.adding(-7200),
                       .pinned = true};
  ClipboardItem image{
      .id = "i", .kind = ClipboardKind::image, .text = "Image 20 x 10", .imageFile = "i.png", .date = now.adding(-30)};
  model().clipboardHistory.set(ClipboardHistory({pinned, image}));
  SearchItem pinnedItem = itemOf(ItemKind::clipboard, "clip:p");
  pinnedItem.argument = "p";
  // This entry is two hours old, but being pinned takes precedence over showing its age.
  EXPECT_EQ(describer().label(RankedResult{pinnedItem}), "Pinned");
  const DetailContent link = describer().detail(pinnedItem, std::nullopt);
  EXPECT_TRUE(std::get<hero::Text>(link.hero).monospaced);
  EXPECT_EQ(link.title, "Link");
  EXPECT_EQ(link.subtitle, "Copied from Firefox");
  EXPECT_EQ(keysOf(link), (std::vector<std::string>{"Type", "Source", "Copied", "Length", "Pinned"}));
  EXPECT_EQ(valueOf(link, "Pinned"), "Yes");

  SearchItem imageItem = itemOf(ItemKind::clipboard, "clip:i");
  imageItem.argument = "i";
  // An age of 30 seconds reads as "now".
  EXPECT_EQ(describer().label(RankedResult{imageItem}), "now");
  // Nothing has written i.png yet, so the describer has to do without the picture.
  DetailContent missingFile = describer().detail(imageItem, std::nullopt);
  EXPECT_EQ(missingFile.title, "Image 20 x 10");
  EXPECT_TRUE(std::holds_alternative<hero::Text>(missingFile.hero)) << "an unreadable image shows its text";
  // The entry has no source app and is not pinned, so those rows are absent, and an image gets no
  // Length row either.
  EXPECT_EQ(keysOf(missingFile), (std::vector<std::string>{"Type", "Copied"}));

  QImage picture(20, 10, QImage::Format_ARGB32);
  picture.fill(Qt::green);
  // Puts the file where the entry's imageFile is looked up. The same item must now show the
  // picture, so the earlier failed read may not be remembered.
  ASSERT_TRUE(picture.save(QString::fromStdString((*model().clipboardImageDirectory() / "i.png").string())));
  const DetailContent shown = describer().detail(imageItem, std::nullopt);
  ASSERT_TRUE(std::holds_alternative<hero::Image>(shown.hero));
  EXPECT_EQ(std::get<hero::Image>(shown.hero).icon.size(), QSizeF(20, 10));
}

TEST_F(DescriberTest, WebSearchesCommandsAndCalculations) {
  SearchItem web = itemOf(ItemKind::webSearch, "web:g", "Search Google");
  web.symbolName = "magnifyingglass";
  DetailContent noUrl = describer().detail(web, std::nullopt);
  // The item's own symbol name is not used for the hero of a web search.
  EXPECT_EQ(std::get<hero::Symbol>(noUrl.hero).name, "globe");
  EXPECT_TRUE(noUrl.metadata.empty());
  web.argument = "https://google.com/search?q=x";
  EXPECT_EQ(valueOf(describer().detail(web, std::nullopt), "URL"), web.argument);

  SearchItem mode = itemOf(ItemKind::systemCommand, "mode:clip", "Clipboard");
  EXPECT_EQ(valueOf(describer().detail(mode, std::nullopt), "Kind"), "Launcher mode");
  EXPECT_EQ(std::get<hero::Symbol>(describer().detail(mode, std::nullopt).hero).name, "power");

  SearchItem calc = itemOf(ItemKind::calculator, "calc", "4");
  calc.subtitle = "2+2";
  DetailContent sum = describer().detail(calc, std::nullopt);
  // The expression comes from the item's subtitle and the result from its title. The detail's own
  // subtitle is replaced by "Calculator".
  EXPECT_EQ(std::get<hero::Calculation>(sum.hero), (hero::Calculation{"2+2", "4"}));
  EXPECT_EQ(sum.subtitle, "Calculator");
  EXPECT_EQ(valueOf(sum, "Expression"), "2+2");
}

TEST_F(DescriberTest, FoldersCountVisibleEntriesAndFilesShowTheirSize) {
  const auto dir = folder() / "Docs";
  std::filesystem::create_directory(dir);
  std::ofstream(dir / "one.txt") << "1";
  std::ofstream(dir / ".hidden") << "h";
  // The folder holds two files, but the one starting with a dot is not counted. One entry takes
  // the singular "item".
  EXPECT_EQ(folderCountText(dir.string()), "1 item");
  std::ofstream(dir / "two.txt") << "2";
  EXPECT_EQ(folderCountText(dir.string()), "2 items");
  // A folder that cannot be found reads like an empty one instead of failing.
  EXPECT_EQ(folderCountText((folder() / "nowhere").string()), "0 items");
  std::filesystem::create_directory(folder() / "Empty");
  EXPECT_EQ(folderCountText((folder() / "Empty").string()), "0 items");

  // The fake file types answer by path. This entry is what produces the Kind row; report.pdf below
  // has none and starts with Size.
  icons.fileTypes.descriptions[dir.string()] = "Folder";
  SearchItem item = itemOf(ItemKind::folder, "f", "Docs");
  item.path = dir.string();
  const DetailContent detail = describer().detail(item, std::nullopt);
  EXPECT_EQ(keysOf(detail), (std::vector<std::string>{"Kind", "Contains", "Modified", "Created"}));
  EXPECT_EQ(detail.title, "Docs");
  EXPECT_TRUE(std::holds_alternative<hero::Picture>(detail.hero));

  const auto file = write("report.pdf", 2500);
  const auto rows = fileMetadata(file, icons.fileTypes);
  // The next lines index the first two rows, so the test has to stop here if there are fewer.
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].key, "Size") << "no Kind without a known type";
  EXPECT_EQ(rows[0].value, fileSizeText(2500));
  EXPECT_EQ(rows[1].key, "Modified");
  EXPECT_TRUE(fileMetadata((folder() / "gone").string(), icons.fileTypes).empty());

  // Registered after the describer was created and still used: the title is the display name, not
  // the item's own "/".
  icons.fileTypes.displayNames["/"] = "File System";
  SearchItem root = itemOf(ItemKind::folder, "f:/", "/");
  root.path = "/";
  EXPECT_EQ(describer().detail(root, std::nullopt).title, "File System");
}

TEST_F(DescriberTest, ApplicationsShowWhereTheyLive) {
  SearchItem app = itemOf(ItemKind::application, "app:org.gnome.Calculator", "Calculator");
  app.path = path::homeDirectory() + "/.local/share/applications/org.gnome.Calculator.desktop";
  const DetailContent detail = describer().detail(app, std::nullopt);
  EXPECT_TRUE(std::holds_alternative<hero::Tile>(detail.hero));
  EXPECT_EQ(detail.subtitle, "Application");
  EXPECT_EQ(keysOf(detail), std::vector<std::string>{"Location"}) << "desktop entries carry no version";
  // The home directory is shortened to "~" and the desktop entry's file name is dropped, leaving
  // the folder that holds it.
  EXPECT_EQ(valueOf(detail, "Location"), "~/.local/share/applications");
}

TEST(FileSizeLabels, TheCacheIsEmptiedBeforeThe2001stNewLabel) {
  TempFolder folder;
  // The loop runs on the cache's count, not on a fixed number of files, because labels left by
  // earlier tests in the same process count too. It stops with kFileSizeLabelLimit + 1 labels
  // held.
  for (int i = 0; fileSizeLabelCount() < kFileSizeLabelLimit + 1; ++i) {
    const auto file = (folder / ("f" + std::to_string(i))).string();
    std::ofstream(file) << "abc";
    ASSERT_EQ(fileSizeLabel(file), "3 bytes");
  }
  const auto last = (folder / "last").string();
  std::ofstream(last) << "abcd";
  EXPECT_EQ(fileSizeLabel(last), "4 bytes");
  // The next new label empties the whole cache and is then stored itself, which leaves exactly
  // one.
  EXPECT_EQ(fileSizeLabelCount(), 1u);

  // Opening the file again truncates it, so it now holds 5 bytes, but the label stored for this
  // path is returned.
  std::ofstream(last) << "grown";
  EXPECT_EQ(fileSizeLabel(last), "4 bytes") << "labels are kept, not refreshed";
  EXPECT_FALSE(fileSizeLabel((folder / "missing").string()));
  EXPECT_EQ(fileSizeLabelCount(), 1u) << "failures are not remembered";
}

}  // namespace
}  // namespace vesk::testing
