// Reads of another program's copy and selection against a real X server: everything it offers
// comes, and an owner that hangs (answering nothing, or listing its formats and sending none)
// costs each read one short wait, says so, and never holds up the main thread.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/qt/qt_clipboard.hpp"
#include "x_clipboard_owner.hpp"
#include "x_test_client.hpp"

namespace vesk {
namespace {

using namespace std::chrono_literals;
using testing::spinUntil;
using Answers = testing::XClipboardOwner::Answers;

const std::vector<std::pair<std::string, std::string>> kCopy = {
    {"UTF8_STRING", "the user's copy"}, {"STRING", "the user's copy"}, {"text/html", "<b>the user's</b> copy"}};

// What every read made of the owner's copy, and how long the slowest took.
struct Reads {
  std::optional<ClipboardReading> snapshot;
  std::optional<std::optional<std::string>> text;
  std::optional<std::optional<std::vector<std::string>>> formats;
  std::optional<std::optional<std::string>> selection;
  qint64 slowest = 0;
};

Reads readEverything(QtClipboard& clipboard) {
  Reads reads;
  QElapsedTimer clock;
  clock.start();
  auto timed = [&] { reads.slowest = std::max(reads.slowest, clock.elapsed()); };
  clipboard.readSnapshot(1 << 20, [&](ClipboardReading reading) {
    reads.snapshot = std::move(reading);
    timed();
  });
  clipboard.readText(1 << 20, [&](std::optional<std::string> text) {
    reads.text = std::move(text);
    timed();
  });
  clipboard.readFormats([&](std::optional<std::vector<std::string>> formats) {
    reads.formats = std::move(formats);
    timed();
  });
  clipboard.readSelectedText(1 << 20, [&](std::optional<std::string> text) {
    reads.selection = std::move(text);
    timed();
  });
  // The main thread goes on meanwhile: every read comes through the event loop.
  EXPECT_FALSE(reads.snapshot || reads.text || reads.formats || reads.selection);
  spinUntil([&] { return reads.snapshot && reads.text && reads.formats && reads.selection; }, 20s);
  return reads;
}

TEST(ClipboardReadsX11, EveryFormatOfAnAnsweringOwnerComesWithTheTextOnce) {
  QtClipboard clipboard;
  testing::XClipboardOwner copy(kCopy);
  testing::XClipboardOwner selection({{"UTF8_STRING", "selected words"}}, "PRIMARY");
  Reads reads = readEverything(clipboard);
  ASSERT_TRUE(reads.snapshot && reads.text && reads.formats && reads.selection);
  EXPECT_TRUE(reads.snapshot->answered);
  EXPECT_EQ(reads.snapshot->formats,
            (ClipboardSnapshot{{"text/plain", "the user's copy"}, {"text/html", "<b>the user's</b> copy"}}));
  EXPECT_EQ(*reads.text, "the user's copy");
  EXPECT_EQ(*reads.formats, (std::vector<std::string>{"UTF8_STRING", "STRING", "text/html"}));
  EXPECT_EQ(*reads.selection, "selected words");
}

class HungOwnerX11 : public ::testing::TestWithParam<Answers> {};

TEST_P(HungOwnerX11, EachReadCostsOneShortWaitAndSaysNothingCame) {
  QtClipboard clipboard;
  testing::XClipboardOwner copy(kCopy, "CLIPBOARD", GetParam());
  testing::XClipboardOwner selection({{"UTF8_STRING", "selected words"}}, "PRIMARY", GetParam());
  Reads reads = readEverything(clipboard);
  ASSERT_TRUE(reads.snapshot && reads.text && reads.formats && reads.selection) << "a read never ended";
  EXPECT_FALSE(reads.snapshot->answered);
  EXPECT_TRUE(reads.snapshot->formats.empty());
  EXPECT_EQ(*reads.text, std::nullopt);
  if (GetParam() == Answers::nothing) {
    EXPECT_EQ(*reads.formats, std::nullopt);
  }
  EXPECT_EQ(*reads.selection, std::nullopt) << "a selection that could not be read is not an empty one";
  // One wait of the owner's patience for a whole read, not one per format: the bound leaves
  // room for a busy machine, far below two waits of every format.
  EXPECT_GE(reads.slowest, QtClipboard::ownerPatience.count());
  EXPECT_LT(reads.slowest, 4 * QtClipboard::ownerPatience.count()) << reads.slowest << " ms";
}

INSTANTIATE_TEST_SUITE_P(, HungOwnerX11, ::testing::Values(Answers::nothing, Answers::targetsOnly),
                         [](const ::testing::TestParamInfo<Answers>& info) {
                           return info.param == Answers::nothing ? "AnsweringNothing" : "ListingFormatsOnly";
                         });

}  // namespace
}  // namespace vesk
