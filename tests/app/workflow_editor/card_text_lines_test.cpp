// How a node card fits its texts: the title cut to one line, the summary wrapped to two and cut.
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include "ui/kit_paint.hpp"
#include "workflow_editor/canvas/card_text_lines.hpp"

namespace vesk::testing {
namespace {

constexpr double kWidth = 120;  // the text column of a 200-wide card

TEST(NodeCard, TitlesAreCutToOneLineAndSummariesToTwo) {
  const QFont titleFont = kitFont(13, QFont::DemiBold);
  const QFont summaryFont = kitFont(11);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF summaryMetrics(summaryFont);
  const QString ellipsis = QString::fromUtf8("\u2026");

  const auto shortTexts = cardTextLines("Keyword", "tz {query}", titleFont, summaryFont, kWidth);
  EXPECT_EQ(shortTexts, (CardTextLines{"Keyword", {"tz {query}"}}));
  EXPECT_EQ(cardTextLines("Open URL", "", titleFont, summaryFont, kWidth).summary, QStringList{QString()});

  const auto longTitle =
      cardTextLines("Look the word up in the dictionary and read it aloud", "x", titleFont, summaryFont, kWidth);
  EXPECT_TRUE(longTitle.title.startsWith("Look")) << longTitle.title.toStdString();
  EXPECT_TRUE(longTitle.title.endsWith(ellipsis)) << longTitle.title.toStdString();
  EXPECT_LE(titleMetrics.horizontalAdvance(longTitle.title), kWidth);

  // A summary of two lines is kept whole; a longer one ends in "…" on its second line.
  const QString twoLines = "Paste the text that was copied";
  ASSERT_GT(summaryMetrics.horizontalAdvance(twoLines), kWidth);
  const auto wrapped = cardTextLines("Copy", twoLines, titleFont, summaryFont, kWidth);
  ASSERT_EQ(wrapped.summary.size(), 2);
  EXPECT_EQ(wrapped.summary.join(""), twoLines);
  const QString many = "Paste the text that was copied from the selection of the frontmost window, twice over";
  const auto cut = cardTextLines("Copy", many, titleFont, summaryFont, kWidth);
  ASSERT_EQ(cut.summary.size(), 2);
  EXPECT_TRUE(cut.summary[1].endsWith(ellipsis)) << cut.summary[1].toStdString();
  for (const auto& line : cut.summary) EXPECT_LE(summaryMetrics.horizontalAdvance(line), kWidth);

  // A URL has no blanks to break at: it breaks anywhere rather than running off the card.
  const auto url = cardTextLines("Open URL", "https://example.com/a/very/long/path/that/goes/on/and/on?q={query}",
                                 titleFont, summaryFont, kWidth);
  ASSERT_EQ(url.summary.size(), 2);
  EXPECT_TRUE(url.summary[0].startsWith("https://"));
  for (const auto& line : url.summary) EXPECT_LE(summaryMetrics.horizontalAdvance(line), kWidth + 0.5);
}

}  // namespace
}  // namespace vesk::testing
