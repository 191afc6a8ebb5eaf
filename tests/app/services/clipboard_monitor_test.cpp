// The clipboard monitor over an in-memory clipboard, a settable active application and a
// hand-moved clock: which changes become history entries, and what the entries hold.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QBuffer>
#include <QImage>

#include "app/model_fixture.hpp"
#include "platform/testing/fake_active_application.hpp"
#include "platform/testing/memory_clipboard.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "services/clipboard_monitor.hpp"
#include "support/event_loop.hpp"
#include "support/uuid_form.hpp"

namespace vesk {
namespace {

using namespace std::chrono_literals;

QByteArray png(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

ClipboardFormat plain(const std::string& text) { return {"text/plain", QByteArray::fromStdString(text)}; }

std::string repeated(const std::string& character, std::size_t count) {
  std::string out;
  out.reserve(character.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += character;
  return out;
}

unsigned mode(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

class ClipboardMonitorTest : public testing::ModelTest {
 protected:
  ClipboardMonitorTest() {
    applications.setActive(ActiveApplication{5, "org.gnome.TextEditor", "Text Editor", PasteTarget::ordinary});
  }

  // Made and started on first use.
  ClipboardMonitor& monitor() {
    if (!monitor_) {
      monitor_ = std::make_unique<ClipboardMonitor>(
          ClipboardMonitorServices{model(), clipboard, applications, scheduler_, notifications});
      monitor_->start();
    }
    return *monitor_;
  }
  // The next turn of the event loop, when the monitor looks at what it was told of, and the
  // image it then writes, if it writes one.
  void settle() {
    scheduler_.advance(0ms);
    ASSERT_TRUE(testing::runUntil([&] { return !monitor().isBusy(); }, 60'000)) << "the image was never written";
  }
  // Another program's copy, and what the monitor makes of it.
  void copy(ClipboardSnapshot content) {
    monitor();
    clipboard.copyFromOutside(std::move(content));
    settle();
  }
  const std::vector<ClipboardItem>& history() { return model().clipboardHistory->items; }
  long imageFiles() const {
    if (!std::filesystem::is_directory(folder() / "Clipboard")) return 0;
    return std::distance(std::filesystem::directory_iterator(folder() / "Clipboard"), {});
  }
  void setClipboardSettings(const std::function<void(ClipboardSettings&)>& edit) {
    AppSettings settings = model().settings.get();
    edit(settings.clipboard);
    model().settings.set(settings);
  }

  testing::MemoryClipboard clipboard;
  testing::FakeActiveApplicationTracker applications;
  testing::RecordingNotifications notifications;
  std::unique_ptr<ClipboardMonitor> monitor_;
};

TEST_F(ClipboardMonitorTest, ATextCopyBecomesAnEntryWithItsKindAndSource) {
  copy({plain("https://example.com/a")});
  ASSERT_EQ(history().size(), 1u);
  const ClipboardItem& item = history()[0];
  EXPECT_TRUE(testing::isUpperCaseUUID(item.id)) << item.id;
  EXPECT_EQ(item.kind, ClipboardKind::link);
  EXPECT_EQ(item.text, "https://example.com/a");
  EXPECT_EQ(item.sourceApp, "Text Editor");
  EXPECT_EQ(item.sourceBundleID, "org.gnome.TextEditor");
  EXPECT_EQ(item.date, scheduler_.now());
  EXPECT_FALSE(item.pinned);
  EXPECT_FALSE(item.imageFile);

  // Untrimmed; and with no active window there is no source.
  applications.setActive(std::nullopt);
  copy({plain("  two words \n")});
  ASSERT_EQ(history().size(), 2u);
  EXPECT_EQ(history()[0].text, "  two words \n");
  EXPECT_EQ(history()[0].kind, ClipboardKind::text);
  EXPECT_FALSE(history()[0].sourceApp);
  EXPECT_FALSE(history()[0].sourceBundleID);
}

TEST_F(ClipboardMonitorTest, WhatTheClipboardHeldAtStartIsNotRecordedAndEachChangeOnce) {
  clipboard.copyFromOutside({plain("there before")});
  monitor();
  settle();
  EXPECT_TRUE(history().empty());
  copy({plain("new")});
  settle();
  ASSERT_EQ(history().size(), 1u);
  EXPECT_EQ(history()[0].text, "new");
}

TEST_F(ClipboardMonitorTest, ACopyToldWhileAnotherIsBeingTakenIsLookedAtAfterIt) {
  monitor();
  clipboard.copyFromOutside({{"image/png", png(4, 3)}});
  scheduler_.advance(0ms);
  ASSERT_TRUE(monitor().isBusy()) << "the image is written off the main thread";
  clipboard.copyFromOutside({plain("copied while the image was written")});
  settle();
  ASSERT_EQ(history().size(), 2u);
  EXPECT_EQ(history()[0].text, "copied while the image was written");
  EXPECT_EQ(history()[1].kind, ClipboardKind::image);
}

TEST_F(ClipboardMonitorTest, ANoticeToldWhileACopyIsTakenRecordsItOnceAndALaterCopyOfTheSameAgain) {
  monitor();
  clipboard.copyFromOutside({{"image/png", png(4, 3)}});
  scheduler_.advance(0ms);
  ASSERT_TRUE(monitor().isBusy()) << "the image is written off the main thread";
  clipboard.tellAgain();
  settle();
  ASSERT_EQ(history().size(), 1u);
  EXPECT_EQ(imageFiles(), 1);

  // Copied again once nothing is under way, the same picture is a new entry.
  copy({{"image/png", png(4, 3)}});
  EXPECT_EQ(history().size(), 2u);
  EXPECT_EQ(imageFiles(), 2);
}

TEST_F(ClipboardMonitorTest, ContentWithAnyMarkerIsNeverRecorded) {
  ASSERT_EQ(ignoredPasteboardTypes().size(), 7u);
  for (const std::string& marker : ignoredPasteboardTypes()) {
    SCOPED_TRACE(marker);
    copy({plain("hunter2"), {marker, QByteArray("secret")}, {"image/png", png(2, 2)}});
  }
  // A marker's presence is enough, whatever its value (KDE's hint says "secret").
  copy({{"x-kde-passwordManagerHint", {}}, plain("hunter2")});
  EXPECT_TRUE(history().empty());
  // The comparison is exact.
  copy({plain("kept"), {"X-KDE-PASSWORDMANAGERHINT", "secret"}});
  EXPECT_EQ(history().size(), 1u);
}

// An owner that does not say what it offers (a program that hangs) is left after that one read:
// nothing is recorded, the monitor is free again, and the next copy is recorded.
TEST_F(ClipboardMonitorTest, AnOwnerThatDoesNotAnswerIsLeftAndTheNextCopyRecorded) {
  monitor();
  clipboard.holdReads = true;
  clipboard.copyFromOutside({plain("held by a hung program")});
  scheduler_.advance(0ms);
  EXPECT_TRUE(monitor().isBusy());
  EXPECT_EQ(clipboard.heldReads(), 1u) << "the formats are read first, and nothing more until they come";
  clipboard.giveUpHeldReads();
  EXPECT_FALSE(monitor().isBusy());
  EXPECT_EQ(clipboard.heldReads(), 0u);
  clipboard.holdReads = false;
  copy({plain("answered")});
  ASSERT_EQ(history().size(), 1u);
  EXPECT_EQ(history()[0].text, "answered");
}

// The monitor goes on listening while a read waits for an owner that does not answer: each
// later copy is read at once, and recorded, in the order made, as soon as that read gives up.
TEST_F(ClipboardMonitorTest, CopiesMadeWhileAHungOwnerIsReadAreEachRecordedInOrderOnceItGivesUp) {
  monitor();
  clipboard.holdReads = true;
  clipboard.copyFromOutside({plain("held by a hung program")});
  scheduler_.advance(0ms);
  ASSERT_EQ(clipboard.heldReads(), 1u);
  clipboard.holdReads = false;
  for (const char* text : {"first copy after it", "second copy after it"}) {
    clipboard.copyFromOutside({plain(text)});
    scheduler_.advance(0ms);
  }
  EXPECT_EQ(clipboard.heldReads(), 1u) << "the later copies were read without waiting for the hung one";
  EXPECT_TRUE(history().empty()) << "nothing is recorded before the copy made earlier is done with";
  EXPECT_TRUE(monitor().isBusy());
  clipboard.giveUpHeldReads();
  settle();
  ASSERT_EQ(history().size(), 2u);
  EXPECT_EQ(history()[0].text, "second copy after it");
  EXPECT_EQ(history()[1].text, "first copy after it");
}

// A copy whose formats and whole text were read is kept for insertions, as long as nothing has
// changed the clipboard since; one that changed while it was read, or whose owner hangs, is not.
TEST_F(ClipboardMonitorTest, TheLastCopyReadWholeIsKeptWhileTheClipboardHoldsIt) {
  copy({plain("first"), {"text/html", "<b>first</b>"}});
  auto kept = clipboard.copyReadNow();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->text, "first");
  EXPECT_EQ(kept->formats, (std::vector<std::string>{"text/plain", "text/html"}));
  EXPECT_FALSE(kept->snapshot()) << "the text is not all of a copy with other formats";
  copy({plain("second")});
  ASSERT_TRUE(clipboard.copyReadNow());
  EXPECT_EQ(clipboard.copyReadNow()->snapshot(), (ClipboardSnapshot{plain("second")}));

  // Changed while its text was read: not kept, and looked at again.
  clipboard.holdReads = true;
  clipboard.copyFromOutside({plain("third")});
  scheduler_.advance(0ms);
  clipboard.answerHeldReads();  // the formats
  clipboard.tellAgain();
  clipboard.answerHeldReads();  // the text
  EXPECT_FALSE(clipboard.copyReadNow());
  clipboard.giveUpHeldReads();  // the look again

  // An owner that hangs.
  clipboard.holdReads = true;
  clipboard.copyFromOutside({plain("hung")});
  scheduler_.advance(0ms);
  clipboard.giveUpHeldReads();
  clipboard.holdReads = false;
  EXPECT_FALSE(clipboard.copyReadNow());
}

TEST_F(ClipboardMonitorTest, ACopyInTheQuietWindowIsUsedUpAndTheWindowsEndPasses) {
  clipboard.ignorePasteboardChanges(scheduler_.now().adding(1.0));
  copy({plain("our own paste")});
  scheduler_.advance(999ms);
  EXPECT_TRUE(history().empty());
  scheduler_.advance(1ms);  // now == until
  copy({plain("at the end")});
  ASSERT_EQ(history().size(), 1u);
  EXPECT_EQ(history()[0].text, "at the end");
}

TEST_F(ClipboardMonitorTest, ACopyWhileHistoryIsOffIsNotRecordedWhenItIsOnAgain) {
  setClipboardSettings([](ClipboardSettings& s) { s.enabled = false; });
  copy({plain("while off")});
  setClipboardSettings([](ClipboardSettings& s) { s.enabled = true; });
  settle();
  EXPECT_TRUE(history().empty());
}

TEST_F(ClipboardMonitorTest, CopiesInExcludedApplicationsAreNotRecorded) {
  // The default list names password managers by their old identifiers; Linux ones map onto them.
  for (const char* id : {"org.keepassxc.KeePassXC", "com.bitwarden.desktop", "org.gnome.seahorse.Application"}) {
    applications.setActive(ActiveApplication{9, id, "Vault", PasteTarget::ordinary});
    copy({plain(std::string("from ") + id)});
  }
  setClipboardSettings([](ClipboardSettings& s) { s.excludedBundleIDs = {"org.gnome.TextEditor"}; });
  applications.setActive(ActiveApplication{5, "org.gnome.TextEditor", "Text Editor", PasteTarget::ordinary});
  copy({plain("from the editor")});
  EXPECT_TRUE(history().empty());
}

TEST_F(ClipboardMonitorTest, TheLaunchersOwnCopyIsNeverSaidToComeFromTheActiveApplication) {
  // The panel hid and the terminal is active again by the time the calculator's answer is
  // looked at; the terminal is even excluded.
  applications.setActive(ActiveApplication{7, "foot", "Foot", PasteTarget::terminal});
  setClipboardSettings([](ClipboardSettings& s) { s.excludedBundleIDs = {"foot"}; });
  monitor();
  clipboard.writeText("42", false);
  settle();
  ASSERT_EQ(history().size(), 1u);
  EXPECT_EQ(history()[0].text, "42");
  EXPECT_FALSE(history()[0].sourceApp);
  EXPECT_FALSE(history()[0].sourceBundleID);
  // The terminal's own copy after it is the terminal's, and excluded.
  copy({plain("from the terminal")});
  EXPECT_EQ(history().size(), 1u);
  setClipboardSettings([](ClipboardSettings& s) { s.excludedBundleIDs = {}; });
  copy({plain("from the terminal")});
  ASSERT_EQ(history().size(), 2u);
  EXPECT_EQ(history()[0].sourceApp, "Foot");
}

// Another program's copy made while a window of the launcher is still active (xclip run just
// after the panel hid, before the window manager gives the keyboard back) is named after the
// application active next; after a while with none, after no application, never the launcher.
TEST_F(ClipboardMonitorTest, ACopyMadeWhileALauncherWindowIsActiveIsNamedAfterTheApplicationActiveNext) {
  const ActiveApplication panel{3, "io.github.VeskLauncher", "Vesk Launcher", PasteTarget::ordinary, true};
  const ActiveApplication terminal{7, "foot", "Foot", PasteTarget::terminal};
  struct Case {
    const char* what;
    std::vector<std::pair<std::chrono::milliseconds, std::optional<ActiveApplication>>> then;  // after, active
    std::optional<std::string> source;
  };
  const Case cases[] = {
      {"the terminal the panel was shown over", {{40ms, terminal}}, "Foot"},
      {"no window for a moment, then the terminal", {{20ms, std::nullopt}, {60ms, terminal}}, "Foot"},
      {"the panel stays", {}, std::nullopt},
      {"the terminal comes too late", {{ClipboardMonitor::ownWindowLeaves + 40ms, terminal}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model().clipboardHistory.set(ClipboardHistory());
    applications.setActive(panel);
    monitor();
    clipboard.copyFromOutside({plain(c.what)});
    scheduler_.advance(0ms);
    std::chrono::milliseconds at{0};
    for (const auto& [after, active] : c.then) {
      scheduler_.advance(after - at);
      at = after;
      applications.setActive(active);
    }
    while (monitor().isBusy() && at <= ClipboardMonitor::ownWindowLeaves + 100ms) {
      scheduler_.advance(ClipboardMonitor::ownWindowPoll);
      at += ClipboardMonitor::ownWindowPoll;
    }
    settle();
    ASSERT_EQ(history().size(), 1u);
    EXPECT_EQ(history()[0].text, c.what);
    EXPECT_EQ(history()[0].sourceApp, c.source);
  }
  // Excluded, the application active next keeps its copy out.
  setClipboardSettings([](ClipboardSettings& s) { s.excludedBundleIDs = {"foot"}; });
  model().clipboardHistory.set(ClipboardHistory());
  applications.setActive(panel);
  clipboard.copyFromOutside({plain("a password")});
  scheduler_.advance(0ms);
  applications.setActive(terminal);
  scheduler_.advance(ClipboardMonitor::ownWindowPoll);
  settle();
  EXPECT_TRUE(history().empty());
}

TEST_F(ClipboardMonitorTest, TextIsCutAtOneHundredThousandCharacters) {
  struct Case {
    std::string character;  // one user-perceived character
    std::size_t count;
    std::size_t kept;
  };
  const std::vector<Case> cases = {
      {"a", 100'000, 100'000},
      {"a", 100'001, 100'000},
      {"e\xCC\x81", 100'000, 100'000},                         // e + combining acute: two scalars, one character
      {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 100'001, 100'000},  // thumbs up, skin tone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character + " x " + std::to_string(c.count));
    copy({plain(repeated(c.character, c.count))});
    ASSERT_FALSE(history().empty());
    EXPECT_EQ(history()[0].text, repeated(c.character, c.kept));
  }
}

TEST_F(ClipboardMonitorTest, AnImageIsSavedAsAPrivatePngNamedAfterTheEntry) {
  copy({plain(" \n\t"), {"image/png", png(4, 3)}});  // blank text does not count
  ASSERT_EQ(history().size(), 1u);
  const ClipboardItem& item = history()[0];
  EXPECT_EQ(item.kind, ClipboardKind::image);
  EXPECT_EQ(item.text, "Image 4 \u00D7 3");
  ASSERT_EQ(item.imageFile, item.id + ".png");
  EXPECT_EQ(item.sourceBundleID, "org.gnome.TextEditor");
  auto file = folder() / "Clipboard" / *item.imageFile;
  EXPECT_EQ(QImage(QString::fromStdString(file.string())).size(), QSize(4, 3));
  EXPECT_EQ(mode(file), 0600u);
  EXPECT_EQ(mode(folder() / "Clipboard"), 0700u);
  EXPECT_EQ(imageFiles(), 1);
}

TEST_F(ClipboardMonitorTest, TextBeatsAnImageAndImagesCanBeSwitchedOff) {
  copy({plain("caption"), {"image/png", png(4, 3)}});
  ASSERT_EQ(history().size(), 1u);
  EXPECT_EQ(history()[0].kind, ClipboardKind::text);

  setClipboardSettings([](ClipboardSettings& s) { s.includeImages = false; });
  copy({{"image/png", png(4, 3)}});
  copy({plain("   "), {"image/png", png(4, 3)}});
  EXPECT_EQ(history().size(), 1u);
  EXPECT_EQ(imageFiles(), 0);
}

TEST_F(ClipboardMonitorTest, AnImageLargerThanTheHistoryKeepsIsKeptScaledDown) {
  // 144 MB once decoded whole: more than Qt decodes at all.
  copy({{"image/png", png(6000, 6000)}});
  ASSERT_EQ(history().size(), 1u);
  EXPECT_EQ(history()[0].text, "Image 4096 \u00D7 4096");
  QImage kept(QString::fromStdString((folder() / "Clipboard" / *history()[0].imageFile).string()));
  EXPECT_EQ(kept.size(), QSize(4096, 4096));
  EXPECT_EQ(kept.pixelColor(2048, 2048), QColor(Qt::blue));
  EXPECT_TRUE(notifications.posted().empty());
}

TEST_F(ClipboardMonitorTest, AnImageThatIsTooLargeOrCannotBeReadIsSaidAndRecordsNothing) {
  // Never filled: the bytes past the limit are not looked at.
  copy({{"image/png", QByteArray(qsizetype(ClipboardMonitor::maxImageBytes) + 1, Qt::Uninitialized)}});
  // A picture of 30000 x 30000 pixels by its header: Qt decodes this format only whole, and
  // this one would take 3.6 GB.
  copy({{"image/x-portable-pixmap", QByteArray("P6\n30000 30000\n255\n")}});
  copy({{"image/png", QByteArray("not an image")}});
  EXPECT_TRUE(history().empty());
  const auto posted = notifications.posted();
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(posted[0].first, "The copied image is too large for the clipboard history (more than 256 MB).");
  EXPECT_EQ(posted[1].first, "The copied image (30000 \u00D7 30000) is too large for the clipboard history.");
  EXPECT_EQ(posted[2].first, "The copied image could not be read, so it is not in the clipboard history.");

  // Text copies go on as before.
  copy({plain("after")});
  EXPECT_EQ(history().size(), 1u);
}

TEST_F(ClipboardMonitorTest, AFileWhereTheImageFolderShouldBeIsSetAsideAndTheImageKept) {
  testing::put(folder() / "Clipboard", "a file where the folder should be");
  copy({{"image/png", png(4, 3)}});
  EXPECT_EQ(history().size(), 1u);
  EXPECT_EQ(testing::contents(folder() / "Clipboard.corrupt"), "a file where the folder should be");
  EXPECT_EQ(imageFiles(), 1);
}

TEST(KeptImageSize, ALargePictureKeepsItsShapeWithinTheLimit) {
  struct Case {
    QSize full;
    QSize kept;
  };
  const Case cases[] = {
      {{4, 3}, {4, 3}},
      {{4096, 4096}, {4096, 4096}},
      {{16384, 1024}, {16384, 1024}},  // as many pixels as the limit: whole
      {{8000, 8000}, {4096, 4096}},
      {{6000, 3000}, {5792, 2896}},
      {{2, 10'000'000}, {1, 9'158'934}},   // too narrow to shrink alike: one pixel across
      {{3, 60'000'000}, {1, 16'777'216}},  // and no longer than the limit
      {{100'000'000, 1}, {16'777'216, 1}},
      {{0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    const QSize kept = keptImageSize(c.full);
    EXPECT_EQ(kept, c.kept) << c.full.width() << " x " << c.full.height();
    EXPECT_LE(std::int64_t(kept.width()) * kept.height(), kMaxKeptImagePixels);
  }
}

TEST_F(ClipboardMonitorTest, StartFollowsChangesOnTheLoopsNextTurnAndPrunesAtOnceAndHourly) {
  setClipboardSettings([](ClipboardSettings& s) { s.retentionDays = 1; });
  ClipboardItem old;
  old.id = "OLD";
  old.text = "old";
  old.date = scheduler_.now().adding(-2 * 86400.0);
  ClipboardItem aging = old;
  aging.id = "AGING";
  aging.text = "aging";
  aging.date = scheduler_.now().adding(-86400.0 + 1800.0);
  model().clipboardHistory.set(ClipboardHistory({old, aging}));

  monitor().start();
  ASSERT_EQ(history().size(), 1u);  // pruned at once
  EXPECT_EQ(history()[0].id, "AGING");

  clipboard.copyFromOutside({plain("copied")});
  EXPECT_EQ(history().size(), 1u) << "not within the call that wrote the clipboard";
  scheduler_.advance(0ms);
  EXPECT_EQ(history().size(), 2u);

  scheduler_.advance(3600s);  // "aging" expires within the hour
  ASSERT_EQ(history().size(), 1u);
  EXPECT_EQ(history()[0].text, "copied");
}

}  // namespace
}  // namespace vesk
