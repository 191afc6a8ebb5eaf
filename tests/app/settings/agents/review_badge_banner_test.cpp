// The review badge and the approval banner: the explanation each noun gets, the one call of
// the approve action, a banner that grows rather than cuts, and a badge that never shrinks.
// Also their screenshots in both palettes.
#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/settings/settings_fixture.hpp"
#include "launcher/icons/provider_symbol_icons.hpp"
#include "platform/testing/recording_symbol_icons.hpp"
#include "ui/review.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

// Builds the banner and the badge directly, without a settings window, and reads their texts,
// clicks and geometry. The two constants are the only explanations a banner may show. inColumn()
// puts a widget into a parent of fixed width, which lets a test take away room and see which part
// gives way. Geometry is read only after the parent has been shown and events have run, since the
// layout has not settled before that.
const QString kWorkflowText = QString::fromUtf8(
    "Check what each node does \u2014 especially scripts \u2014 before enabling it. It stays off until "
    "you approve it.");
const QString kSnippetText = "Check the text and keyword before enabling it. It won't expand until you approve it.";

// `widget` in a column of the given width, laid out and shown.
std::unique_ptr<QWidget> inColumn(QWidget* widget, int width) {
  auto column = std::make_unique<QWidget>();
  auto* stack = new QVBoxLayout(column.get());
  stack->setContentsMargins(0, 0, 0, 0);
  // The layout hands the widget to the column, so a caller creates it with new, never deletes it,
  // and may use its pointer while the returned column lives.
  stack->addWidget(widget);
  // Takes up the spare height of the 400, so the widget keeps the height it asks for and its
  // growth can be measured.
  stack->addStretch(1);
  column->resize(width, 400);
  column->show();
  QApplication::processEvents();
  return column;
}

TEST(ReviewBanner, OnlyTheExactNounWorkflowGetsTheWorkflowExplanation) {
  struct Case {
    const char* noun;
    QString explanation;
  };
  // The noun is matched whole and with its case; everything else, the empty string included, falls
  // to the snippet text.
  const Case cases[] = {{"workflow", kWorkflowText},
                        {"Workflow", kSnippetText},
                        {"workflows", kSnippetText},
                        {"", kSnippetText},
                        {"snippet", kSnippetText}};
  RecordingSymbolIcons symbols;
  for (const Case& c : cases) {
    EXPECT_EQ(reviewExplanation(c.noun), c.explanation) << c.noun;
    // Never shown: the texts are set on construction and need no layout.
    AgentReviewBanner banner(
        c.noun, [] {}, symbols);
    EXPECT_EQ(banner.explanation()->text(), c.explanation) << c.noun;
    EXPECT_EQ(banner.title()->text(), "Added by an AI agent");
    EXPECT_EQ(banner.approveButton()->text(), "Approve and Enable");
  }
}

TEST(ReviewBanner, ApproveAndEnableCallsTheActionOnceAndNothingElseHappens) {
  RecordingSymbolIcons symbols;
  int approvals = 0;
  auto* banner = new AgentReviewBanner(
      "snippet", [&approvals] { ++approvals; }, symbols);
  auto column = inColumn(banner, 600);
  // Press and release are sent apart, as a single mouseClick() would leave no moment to see that
  // the action waits for the release.
  QTest::mousePress(banner->approveButton(), Qt::LeftButton);
  EXPECT_EQ(approvals, 0) << "pressing alone approves nothing";
  EXPECT_TRUE(banner->approveButton()->isDown());
  QTest::mouseRelease(banner->approveButton(), Qt::LeftButton);
  EXPECT_EQ(approvals, 1);
  EXPECT_TRUE(banner->isVisible()) << "the caller decides when the banner goes";
}

TEST(ReviewBanner, ANarrowBannerGrowsInsteadOfCuttingItsExplanation) {
  RecordingSymbolIcons symbols;
  int wideHeight = 0;
  // The wide pass has to come first, since it records the height the narrow one is compared with.
  for (int width : {900, 280}) {
    auto* banner = new AgentReviewBanner(
        "workflow", [] {}, symbols);
    auto column = inColumn(banner, width);
    TokenLabel* explanation = banner->explanation();
    EXPECT_GE(explanation->height(), explanation->heightForWidth(explanation->width())) << "cut at " << width;
    // QRect::right() is the last pixel inside, so in a column of 280 it may be 279 at most.
    EXPECT_LE(banner->geometry().right(), width - 1) << "wider than its column at " << width;
    const QRect button(banner->approveButton()->mapTo(banner, QPoint(0, 0)), banner->approveButton()->size());
    EXPECT_TRUE(banner->rect().contains(button)) << width;
    if (width == 900) {
      wideHeight = banner->height();
      EXPECT_FALSE(banner->buttonUnderText());
      EXPECT_EQ(button.top(), 10) << "beside the text, at the top";
    } else {
      EXPECT_GT(banner->height(), wideHeight + explanation->fontMetrics().lineSpacing());
      EXPECT_TRUE(banner->buttonUnderText()) << "beside it, the text would have no room";
      // Mapping the label's height gives the first row below it, and taking 1 off gives its last
      // row: a label from 30 to 89 lets the button start at 90.
      EXPECT_GT(button.top(), explanation->mapTo(banner, QPoint(0, explanation->height())).y() - 1);
    }
  }
}

TEST(ReviewBadge, KeepsItsNaturalSizeInACrowdedRow) {
  RecordingSymbolIcons symbols;
  auto row = std::make_unique<QWidget>();
  auto* line = new QHBoxLayout(row.get());
  line->setContentsMargins(0, 0, 0, 0);
  auto* name =
      new TokenLabel("A snippet with a rather long name", &SettingsTokens::fg, QFont(), TokenLabel::Lines::one);
  // The name takes all the spare room, so it is also the part meant to shrink when there is none.
  line->addWidget(name, 1);
  auto* badge = new ReviewBadge(symbols);
  line->addWidget(badge);
  row->resize(60, 30);
  row->show();
  QApplication::processEvents();
  const QFontMetrics metrics(badge->font());
  EXPECT_EQ(badge->size(), badge->sizeHint());
  // The fixed parts add up to 25, so a word 40 pixels wide asks for a badge of at least 65.
  EXPECT_GE(badge->width(), 6 + 10 + 3 + metrics.horizontalAdvance("Review") + 6) << "\"Review\" is shown whole";
  EXPECT_GE(badge->height(), metrics.height());
  // A badge wider than the row's 60 would make the difference negative; max() then asks for a name
  // of no width.
  EXPECT_LE(name->width(), std::max(0, 60 - badge->width())) << "the name gives way, not the badge";

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(badge);
  ASSERT_NE(accessible, nullptr);
  // Screen readers hear the fuller name, while the badge itself shows only "Review".
  EXPECT_EQ(accessible->text(QAccessible::Name), "Needs review");
  EXPECT_EQ(badge->toolTip(), "Added or changed by an AI agent. Review it, then approve to enable it.");
}

TEST(ReviewBadge, ScreenshotsWithTheBannerInBothPalettes) {
  ProviderSymbolIcons symbols;
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    QWidget sheet;
    auto* provider = new TokensProvider(sheet);
    provider->force(scheme);
    sheet.setAutoFillBackground(true);
    QPalette palette = sheet.palette();
    // A bare QWidget takes its background from its palette, so the scheme's window colour is put
    // there by hand; otherwise the dark widgets would stand on the application's own background.
    palette.setColor(QPalette::Window, tokensFor(scheme).win);
    sheet.setPalette(palette);
    auto* stack = new QVBoxLayout(&sheet);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(16);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new TokenLabel("Email signature", &SettingsTokens::fg, QFont(), TokenLabel::Lines::one));
    row->addWidget(new ReviewBadge(symbols));
    row->addStretch(1);
    stack->addLayout(row);
    stack->addWidget(new AgentReviewBanner(
        "workflow", [] {}, symbols));
    auto* narrow = new AgentReviewBanner(
        "snippet", [] {}, symbols);
    // The sheet leaves 600 between its margins, so this cap is what makes the second banner narrow
    // and puts both widths into one picture.
    narrow->setMaximumWidth(300);
    stack->addWidget(narrow);
    stack->addStretch(1);
    sheet.resize(640, 330);
    sheet.show();
    QApplication::processEvents();
    saveScreenshot(sheet,
                   scheme == SettingsScheme::dark ? "review-badge-banner-dark.png" : "review-badge-banner-light.png");
  }
}

}  // namespace
}  // namespace vesk::testing
