// What the application writes to the clipboard of a Wayland session that offers data control:
// other programs have it at once, read as native programs read it, while the application's one
// thread both offers the content and reads it back, so that no step may wait for the other. A
// copy whose owner never sends it costs each read one short wait, however many formats; X11's
// selection requests a bridge lists among a copy's formats are not taken for its content.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include "platform/testing/memory_clipboard.hpp"
#include "platform/wayland/data_control_clipboard.hpp"
#include "support/event_loop.hpp"
#include "support/wayland_session.hpp"

namespace vesk::testing {
namespace {

using wayland::DataControlDevice;
using wayland::WaylandConnection;

constexpr int kPatienceMs = 20'000;

// One program's view of the session's clipboard through data control; `qt` stands for Qt's
// clipboard, which nothing written here may reach.
struct Program {
  std::unique_ptr<WaylandConnection> connection = WaylandConnection::connect();
  MemoryClipboard qt;
  std::unique_ptr<wayland::DataControlClipboard> clipboard;

  Program() {
    if (!connection) return;
    if (auto device = DataControlDevice::create(*connection))
      clipboard = std::make_unique<wayland::DataControlClipboard>(*connection, std::move(device), qt);
    connection->flush();  // the loop below never sleeps, when requests would go by themselves
  }
  // The formats as data control tells them, at hand without a read.
  bool offers(const std::string& format) const {
    std::vector<std::string> formats;
    clipboard->readFormats([&](std::optional<std::vector<std::string>> told) { formats = told.value_or(formats); });
    return std::find(formats.begin(), formats.end(), format) != formats.end();
  }
  // The text read through the pipe, as the clipboard monitor reads another program's copy.
  std::optional<std::string> read(std::size_t maxBytes) {
    std::optional<std::optional<std::string>> read;
    clipboard->readText(maxBytes, [&](std::optional<std::string> text) { read = std::move(text); });
    EXPECT_TRUE(runUntil([&] { return read.has_value(); }, kPatienceMs)) << "the text never came";
    return read ? *read : std::nullopt;
  }
};

// What a native program (wl-paste) reads, run beside the event loop that must answer it.
std::string pasted(const QStringList& arguments) {
  QProcess paste;
  paste.start("wl-paste", arguments + QStringList{"--no-newline"});
  EXPECT_TRUE(runUntil([&] { return paste.state() == QProcess::NotRunning; }, kPatienceMs)) << "wl-paste never ended";
  return paste.readAllStandardOutput().toStdString();
}

// A headless sway of the test's own, and the event loop that answers the compositor.
class DataControlClipboard : public ::testing::Test {
 protected:
  WaylandSession session{Compositor::sway};
  int argc = 1;
  char name[28] = "data_control_clipboard_test";
  char* argv[2] = {name, nullptr};
  QCoreApplication application{argc, argv};
};

TEST_F(DataControlClipboard, WhatTheApplicationWritesReachesOtherProgramsAtOnceAndALeavingReaderHarmsNothing) {
  if (session.skipped()) GTEST_SKIP() << session.skipReason();
  Program ours, other;
  ASSERT_TRUE(ours.clipboard && other.clipboard) << "sway offers data control";

  // Far more than a pipe holds: written in one go, the write would wait for a reader that
  // this same thread is to run.
  std::string large(8 << 20, ' ');
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 26);
  ours.clipboard->writeText(large, true);
  const std::int64_t written = ours.clipboard->changeCount();
  EXPECT_TRUE(ours.clipboard->holdsWrite(written));
  ASSERT_TRUE(runUntil([&] { return other.offers(std::string(transientClipboardType)); }, kPatienceMs));
  EXPECT_TRUE(other.offers("text/plain;charset=utf-8") && other.offers("text/plain") && other.offers("UTF8_STRING"));
  // The compositor told us of our own offer too: the count moved, the content is ours still.
  ASSERT_TRUE(runUntil([&] { return ours.offers(std::string(transientClipboardType)); }, kPatienceMs));
  EXPECT_TRUE(ours.clipboard->holdsOwnContent());
  EXPECT_TRUE(other.read(large.size()) == large) << "the large text came whole";
  EXPECT_EQ(ours.clipboard->readCount(), 1);

  // A reader that takes a little and closes its end: the writer stops, the process goes on.
  EXPECT_EQ(other.read(10), large.substr(0, 10));
  EXPECT_EQ(ours.clipboard->readCount(), 2);

  // The snapshot and the text of our own content come from here, never from Qt's clipboard.
  EXPECT_TRUE(ours.clipboard->text() == large);
  ClipboardSnapshot held;
  ours.clipboard->readSnapshot(64 << 20, [&](ClipboardReading reading) { held = std::move(reading.formats); });
  ASSERT_FALSE(held.empty()) << "our own content is at hand at once";
  ours.clipboard->writeText("ünïcode words", false);
  EXPECT_FALSE(ours.clipboard->holdsWrite(written));
  EXPECT_EQ(pasted({}), "ünïcode words");

  ours.clipboard->writeSelectedText("selected words");
  const std::int64_t selected = ours.clipboard->selectionChangeCount();
  EXPECT_TRUE(ours.clipboard->holdsSelectionWrite(selected));
  std::optional<std::string> selection;
  ours.clipboard->readSelectedText(1 << 20, [&](std::optional<std::string> text) { selection = std::move(text); });
  EXPECT_EQ(selection, "selected words") << "our own selection is at hand at once";
  EXPECT_EQ(pasted({"--primary"}), "selected words");

  ours.clipboard->restore(held);
  const std::int64_t restored = ours.clipboard->changeCount();
  EXPECT_TRUE(pasted({}) == large) << "the restored text came whole";
  EXPECT_EQ(ours.qt.changeCount(), 0) << "nothing went through Qt's clipboard";
  EXPECT_EQ(ours.qt.selectionChangeCount(), 0);

  // Another program's copy replaces ours: we hold it no longer, and Qt's side answers again.
  EXPECT_TRUE(ours.clipboard->holdsWrite(restored));
  QProcess::execute("wl-copy", {"someone else's copy"});
  EXPECT_TRUE(runUntil([&] { return !ours.clipboard->holdsWrite(restored); }, kPatienceMs));
  EXPECT_FALSE(ours.clipboard->holdsOwnContent());
  ours.qt.copyFromOutside({{"text/plain", "as Qt has it"}});
  EXPECT_EQ(ours.clipboard->text(), "as Qt has it");

  // Its content, to be restored, is read from it format by format, as native windows have it.
  ASSERT_TRUE(runUntil([&] { return ours.offers("text/plain;charset=utf-8"); }, kPatienceMs));
  std::optional<ClipboardSnapshot> snapshot;
  ours.clipboard->readSnapshot(1 << 20, [&](ClipboardReading taken) {
    EXPECT_TRUE(taken.answered);
    snapshot = std::move(taken.formats);
  });
  ASSERT_TRUE(runUntil([&] { return snapshot.has_value(); }, kPatienceMs));
  auto utf8 = std::find_if(snapshot->begin(), snapshot->end(),
                           [](const ClipboardFormat& format) { return format.mimeType == "text/plain;charset=utf-8"; });
  ASSERT_NE(utf8, snapshot->end());
  EXPECT_EQ(utf8->data, "someone else's copy");

  // A copy an X11 program made, as KWin's bridge offers it: X11's request for the formats is
  // listed among them. It is no content: not read, and never put back as the whole copy.
  QProcess bridged;
  bridged.start(VESK_WAYLAND_COPIER, {"--offer", "TARGETS", "", "--offer", "text/plain;charset=utf-8", "from X11"});
  ASSERT_TRUE(runUntil([&] { return ours.offers("TARGETS"); }, kPatienceMs)) << "the copier took the clipboard";
  snapshot.reset();
  ours.clipboard->readSnapshot(1 << 20, [&](ClipboardReading taken) {
    EXPECT_TRUE(taken.answered);
    snapshot = std::move(taken.formats);
  });
  ASSERT_TRUE(runUntil([&] { return snapshot.has_value(); }, kPatienceMs));
  ASSERT_EQ(snapshot->size(), 1u);
  EXPECT_EQ(snapshot->front().mimeType, "text/plain;charset=utf-8");
  EXPECT_EQ(snapshot->front().data, "from X11");
  bridged.kill();
  bridged.waitForFinished();

  // What KWin's bridge sends for an X11 program that does not answer: the pipe closed without a
  // byte, in every format. That is no answer, and nothing to put back.
  QProcess silent;
  silent.start(VESK_WAYLAND_COPIER, {"--offer", "TEXT", "", "--offer", "text/plain;charset=utf-8", ""});
  ASSERT_TRUE(runUntil([&] { return ours.offers("TEXT"); }, kPatienceMs)) << "the copier took the clipboard";
  std::optional<ClipboardReading> unanswered;
  ours.clipboard->readSnapshot(1 << 20, [&](ClipboardReading taken) { unanswered = std::move(taken); });
  ASSERT_TRUE(runUntil([&] { return unanswered.has_value(); }, kPatienceMs));
  EXPECT_FALSE(unanswered->answered);
  EXPECT_TRUE(unanswered->formats.empty());
  silent.kill();
  silent.waitForFinished();
}

// An owner that takes the clipboard and never writes a byte nor closes the pipe, as a hung
// program: the text and the whole content each come back unread after one wait of the owner's
// patience, the whole content's four formats together, while the main thread goes on; the next
// copy is read as ever.
TEST_F(DataControlClipboard, AnOwnerThatNeverAnswersCostsEachReadOneShortWait) {
  if (session.skipped()) GTEST_SKIP() << session.skipReason();
  Program ours;
  ASSERT_TRUE(ours.clipboard) << "sway offers data control";
  QProcess hung;
  hung.start(VESK_WAYLAND_COPIER, {"--stall"});
  ASSERT_TRUE(runUntil([&] { return ours.offers("text/html"); }, kPatienceMs)) << "the hung owner took the clipboard";

  std::optional<std::optional<std::string>> text;
  std::optional<ClipboardReading> whole;
  qint64 textAfter = 0, wholeAfter = 0;
  QElapsedTimer clock;
  clock.start();
  ours.clipboard->readText(1 << 20, [&](std::optional<std::string> read) {
    text = std::move(read);
    textAfter = clock.elapsed();
  });
  ours.clipboard->readSnapshot(1 << 20, [&](ClipboardReading reading) {
    whole = std::move(reading);
    wholeAfter = clock.elapsed();
  });
  EXPECT_FALSE(text || whole) << "the reads come through the event loop";
  ASSERT_TRUE(runUntil([&] { return text && whole; }, kPatienceMs)) << "a read never ended";
  EXPECT_EQ(*text, std::nullopt);
  EXPECT_FALSE(whole->answered);
  EXPECT_TRUE(whole->formats.empty());
  std::cout << "unanswered after " << textAfter << " ms (text) and " << wholeAfter << " ms (every format)\n";
  // One wait of about half a second for each whole read: the bound leaves room for a busy
  // machine, far below the seconds a user would notice.
  for (qint64 after : {textAfter, wholeAfter}) {
    EXPECT_GE(after, wayland::DataControlClipboard::ownerPatience.count());
    EXPECT_LT(after, 1500) << after << " ms";
  }

  QProcess::execute("wl-copy", {"the next copy"});
  ASSERT_TRUE(runUntil([&] { return !ours.offers("text/html"); }, kPatienceMs));
  EXPECT_EQ(ours.read(1 << 20), "the next copy");
  hung.kill();
  hung.waitForFinished();
}

}  // namespace
}  // namespace vesk::testing
