// The settings window's frame: the nine sections, the header above each pane, the pane made
// afresh on every switch, the sidebar's fixed width and the window colour.
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/settings_fixture.hpp"
#include "settings/window/preferences_section.hpp"
#include "settings/window/preferences_view.hpp"
#include "settings/window/settings_sidebar.hpp"
#include "settings/window/sidebar_nav_row.hpp"
#include "support/file_bytes.hpp"
#include "ui/pane_header.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

using S = PreferencesSection;

// Pins the table of sections, then the frame that PreferencesView puts around their panes. The
// frame tests give the view simple panes named after their section, switch with setSection and
// look at the header, the notice, the sidebar and the pane that results. Each factory counts its
// calls in made_, which shows when a pane is built again and when it is kept.
TEST(PreferencesFrameSections, NineSectionsInOrderWithTheirTextsAndSymbols) {
  struct Row {
    S section;
    const char *raw, *title, *subtitle, *symbol;
    bool ownHeader;
  };
  const Row rows[] = {
      {S::general, "general", "General", nullptr, "gearshape", false},
      {S::search, "search", "Search", "What the launcher finds", "magnifyingglass", false},
      {S::webSearches, "webSearches", "Web Searches", nullptr, "globe", false},
      {S::appearance, "appearance", "Appearance", nullptr, "paintpalette", true},
      {S::snippets, "snippets", "Snippets", nullptr, "quote.opening", true},
      {S::clipboard, "clipboard", "Clipboard", "History you can search with clip", "list.clipboard", false},
      {S::workflows, "workflows", "Workflows", nullptr, "point.3.connected.trianglepath.dotted", true},
      {S::agents, "agents", "AI Agents", "Let AI agents build workflows and snippets", "sparkles", false},
      {S::about, "about", "About", nullptr, "info.circle", false},
  };
  // Checked before the loop, which uses one index for both lists.
  ASSERT_EQ(std::size(rows), kAllPreferencesSections.size());
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    EXPECT_EQ(kAllPreferencesSections[i], row.section) << row.raw;
    EXPECT_EQ(rawValue(row.section), row.raw);
    EXPECT_EQ(preferencesSectionFromRaw(row.raw), row.section);
    EXPECT_EQ(title(row.section), row.title);
    // A null subtitle has to become an empty optional first, because a string_view must not be
    // made from a null pointer.
    EXPECT_EQ(subtitle(row.section), row.subtitle ? std::optional<std::string_view>(row.subtitle) : std::nullopt);
    EXPECT_EQ(symbol(row.section), row.symbol);
    EXPECT_EQ(drawsOwnHeader(row.section), row.ownHeader);
  }
  // Raw names match exactly: another case, a trailing blank, an empty text or a title in place of
  // the raw name gives nothing.
  for (const char* other : {"Clipboard", "clipboard ", "", "ai agents", "web searches"}) {
    EXPECT_EQ(preferencesSectionFromRaw(other), std::nullopt) << other;
  }
}

class PreferencesFrame : public SettingsTest {
 protected:
  // Test panes that count how often they are made.
  std::map<PreferencesSection, PaneFactory> panes() {
    std::map<PreferencesSection, PaneFactory> out;
    for (S section : kAllPreferencesSections) {
      // The section is captured by value because the factory runs long after this loop has ended.
      // The count goes to the fixture, which outlives the views made in the tests.
      out[section] = [this, section] {
        ++made_[section];
        auto* pane = new QWidget;
        pane->setObjectName(QString::fromUtf8(rawValue(section).data()) + "Pane");
        return pane;
      };
    }
    return out;
  }

  std::map<PreferencesSection, int> made_;
};

TEST_F(PreferencesFrame, EachSectionShowsItsHeaderUnlessItsPaneDrawsItsOwn) {
  PreferencesView view(model(), symbols_, panes());
  EXPECT_EQ(view.section(), S::general);
  EXPECT_EQ(view.filter(), "");
  for (S section : kAllPreferencesSections) {
    view.setSection(section);
    EXPECT_EQ(view.pane()->objectName().toStdString(), std::string(rawValue(section)) + "Pane");
    // A pane with its own header leaves the view without one, so there is nothing more to compare
    // for it.
    if (drawsOwnHeader(section)) {
      EXPECT_EQ(view.header(), nullptr) << rawValue(section);
      continue;
    }
    // Stops the test here when the header is missing, since the next lines read through the
    // pointer.
    ASSERT_NE(view.header(), nullptr) << rawValue(section);
    EXPECT_EQ(view.header()->title()->text().toStdString(), title(section));
    const auto sub = subtitle(section);
    EXPECT_EQ(view.header()->subtitle() != nullptr, sub.has_value()) << rawValue(section);
    if (sub) {
      EXPECT_EQ(view.header()->subtitle()->text().toStdString(), *sub);
    }
  }
  // The loop compares with title() and subtitle(); these lines check the literal texts. Going from
  // Search to About also shows that the old subtitle does not stay behind.
  view.setSection(S::search);
  EXPECT_EQ(view.header()->title()->text(), "Search");
  EXPECT_EQ(view.header()->subtitle()->text(), "What the launcher finds");
  view.setSection(S::about);
  EXPECT_EQ(view.header()->title()->text(), "About");
  EXPECT_EQ(view.header()->subtitle(), nullptr);
}

TEST_F(PreferencesFrame, WhatWasSetAsideIsSaidAboveEveryPane) {
  PreferencesView view(model(), symbols_, panes());
  view.show();
  // Looked up once and used across the switches below, so the notice has to belong to the frame
  // and not be remade with each pane.
  auto* notice = view.findChild<TokenLabel*>("setAsideNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->isVisible());
  // A plain file takes the place of the Clipboard folder. Asking for the image directory makes the
  // model set that file aside, and the view, though built earlier, has to show the message.
  put(file("Clipboard"), "in the way");
  model().clipboardImageDirectory();
  // General and About have the frame's header and Appearance draws its own, so the notice is
  // checked above both kinds of pane.
  for (S section : {S::general, S::appearance, S::about}) {
    view.setSection(section);
    QApplication::processEvents();  // the column lays the new pane out
    ASSERT_TRUE(notice->isVisible()) << rawValue(section);
    EXPECT_EQ(notice->text().toStdString(), model().setAsideFiles->front().message());
    EXPECT_LT(notice->geometry().bottom(), view.pane()->geometry().top()) << rawValue(section);
  }
}

TEST_F(PreferencesFrame, APaneIsMadeAfreshOnEverySwitchAndTheOldOneGoes) {
  PreferencesView view(model(), symbols_, panes());
  // A QPointer turns null when its widget is deleted, so the check after the switch can ask
  // whether the old pane is gone without touching freed memory.
  QPointer<QWidget> first = view.pane();
  EXPECT_EQ(made_[S::general], 1);
  // Building the pane again here would throw away whatever state the user has in it.
  view.setSection(S::general);  // the selected row clicked again
  EXPECT_EQ(made_[S::general], 1);
  EXPECT_EQ(view.pane(), first);
  view.setSection(S::clipboard);
  // No events are processed in between, so the old pane has to be deleted during the switch itself
  // and not at some later time.
  EXPECT_FALSE(first);
  view.setSection(S::general);
  EXPECT_EQ(made_[S::general], 2);
  EXPECT_EQ(made_[S::clipboard], 1);
}

TEST_F(PreferencesFrame, AtTheMinimumSizeTheSidebarKeeps228AndTheDetailShrinks) {
  PreferencesView view(model(), symbols_, panes());
  // Asks for far less than the minimum, so the view has to settle on its smallest size.
  view.resize(100, 100);
  view.show();
  QApplication::processEvents();
  EXPECT_EQ(view.size(), QSize(900, 600)) << "900 by 600 is the least";
  // A margin of 8 above and below leaves 600 - 16 = 584 for the height.
  EXPECT_EQ(view.sidebar()->geometry(), QRect(8, 8, 228, 584));
  EXPECT_EQ(view.pane()->parentWidget()->geometry().left(), 8 + 228);
  // That is 664, so the detail reaches the right edge, and it alone gives up width when the window
  // shrinks.
  EXPECT_EQ(view.pane()->parentWidget()->width(), 900 - 8 - 228);
}

TEST_F(PreferencesFrame, TheWindowColourFollowsThePalette) {
  PreferencesView view(model(), symbols_, panes());
  view.resize(900, 600);
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    view.tokens().force(scheme);
    // grab() paints the view without it being shown. The point at 600, 300 lies in the detail,
    // right of the sidebar, where the empty test pane lets the window colour through.
    const QImage image = view.grab().toImage();
    EXPECT_EQ(image.pixelColor(600, 300), tokensFor(scheme).win);
    // The sidebar's row text followed at once too.
    EXPECT_EQ(tokensOf(view.sidebar()->row(S::search)), tokensFor(scheme));
  }
}

}  // namespace
}  // namespace vesk::testing
