// The About pane: its two buttons, the sentence that says what holds in the session, and the
// block (with the licence line) that stays centred and uncut in a narrow pane.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/pane_fixture.hpp"
#include "platform/testing/fake_updater.hpp"
#include "support/environment_override.hpp"
#include "ui/buttons.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

// Builds a real AboutPane on the fixture's services, clicks it and measures it. The opener and the
// beeper record what they are handed, so a click is judged by what arrives there and nothing opens
// on the desktop. The sentence is tested by changing the session in the model and reading the
// label again. The layout test shows the pane at a chosen size and lets events run before it reads
// any geometry.
class AboutPaneTest : public PaneTest {};

TEST_F(AboutPaneTest, OpenDataFolderHandsTheOpenerTheFolderThatHoldsTheSettings) {
  TempFolder dataHome;
  EnvironmentOverride environment;
  // Set before the pane is built and its button clicked, so the data folder resolves inside the
  // temporary one and the user's own data stays untouched.
  environment.set("XDG_DATA_HOME", dataHome.path().string());
  AboutPane pane(aboutServices());
  QTest::mouseClick(pane.openDataFolderButton(), Qt::LeftButton);
  const auto expected = dataHome.path() / "Vesk Launcher";
  ASSERT_EQ(opener_.opened.size(), 1u);
  EXPECT_EQ(opener_.opened[0], QUrl::fromLocalFile(QString::fromStdString(expected.string())));
  EXPECT_TRUE(std::filesystem::is_directory(expected)) << "made when missing, so there is something to open";
}

TEST_F(AboutPaneTest, CheckForUpdatesAsksTheControllerOnce) {
  // A build without updates: the controller's alert, no check.
  {
    AboutPane pane(aboutServices());
    EXPECT_EQ(pane.checkForUpdatesButton()->text(), QString::fromUtf8("Check for Updates\u2026"));
    QTest::mouseClick(pane.checkForUpdatesButton(), Qt::LeftButton);
    ASSERT_EQ(beeper_.shown.size(), 1u);
    EXPECT_EQ(beeper_.shown[0].text.message, "Updates come from your system");
  }
  // A build with an updater: one check.
  FakeUpdater* updater = nullptr;
  UpdateController configured(
      UpdateFeed{"https://vesk.example/feed.xml", "key", ""},
      [&updater](const UpdateFeed&, UpdateUserDriver&) -> std::unique_ptr<Updater> {
        auto made = std::make_unique<FakeUpdater>();
        // Taken before ownership leaves with the returned pointer; it can be used only while the
        // controller keeps the updater.
        updater = made.get();
        return made;
      },
      beeper_);
  configured.start();
  AboutPane pane(AboutPaneServices{configured, opener_, model().session});
  QTest::mouseClick(pane.checkForUpdatesButton(), Qt::LeftButton);
  // The pointer stays null until the factory has run, so start() has to come before this line.
  EXPECT_EQ(updater->checkRequests, 1);
  // Both controllers share the beeper: the one alert left from the first block stays at 1, and a
  // second would make it 2.
  EXPECT_EQ(beeper_.shown.size(), 1u);
}

TEST_F(AboutPaneTest, TheSentenceSaysWhatSnippetsDoInTheSessionAndFollowsIt) {
  const auto wayland = [](bool xwayland) {
    return sessionAbilities(SessionFacts{.wayland = true, .windowsOnX11 = xwayland, .currentDesktop = "sway"});
  };
  // One pane lives through all the cases, so each new session must reach a label that is already
  // on screen.
  AboutPane pane(aboutServices());
  pane.resize(900, 700);
  pane.show();
  struct Case {
    const char* session;
    SessionAbilities abilities;
    const char* snippets;
  };
  const Case cases[] = {
      {"X11", SessionAbilities{}, "snippets that expand anywhere"},
      {"Wayland with Xwayland", wayland(true), "snippets that expand in X11 apps and go anywhere from the panel"},
      {"Wayland alone", wayland(false), "snippets you insert from the panel"},
  };
  for (const Case& c : cases) {
    model().session.set(c.abilities);
    EXPECT_EQ(pane.description()->text(),
              QString("Fast app and file search that learns, ") + c.snippets + ", and workflows you wire up visually.")
        << c.session;
    EXPECT_GE(pane.description()->height(), pane.description()->heightForWidth(pane.description()->width()))
        << "never cut, in " << c.session;
  }
}

TEST_F(AboutPaneTest, InANarrowPaneTheDescriptionWrapsAndTheBlockStaysCentred) {
  for (int width : {900, 340}) {
    AboutPane pane(aboutServices());
    pane.resize(width, 700);
    pane.show();
    QApplication::processEvents();
    TokenLabel* description = pane.description();
    const int lineHeight = description->fontMetrics().height();
    // The text column stops at 420 even when the pane offers 900; a pane of 340 pushes it below
    // that.
    EXPECT_LE(description->width(), 420) << width;
    EXPECT_GE(description->height(), description->heightForWidth(description->width())) << "never cut, at " << width;
    if (width < 420) EXPECT_GE(description->height(), 3 * lineHeight) << "wraps onto more lines";
    else EXPECT_LE(description->height(), 3 * lineHeight);
    EXPECT_EQ(pane.licenceLabel()->text(), "Free software under GPL-3.0-or-later");
    for (QWidget* part : {static_cast<QWidget*>(description), static_cast<QWidget*>(pane.versionLabel()),
                          static_cast<QWidget*>(pane.licenceLabel())}) {
      const QRect shown(part->mapTo(&pane, QPoint(0, 0)), part->size());
      // The tolerance takes up whole-pixel rounding: a part filling a 900 pane runs from 0 to 899,
      // and its centre is 449, not 450.
      EXPECT_NEAR(shown.center().x(), pane.width() / 2, 2) << width;
    }
    const QRect check(pane.checkForUpdatesButton()->mapTo(&pane, QPoint(0, 0)), pane.checkForUpdatesButton()->size());
    const QRect open(pane.openDataFolderButton()->mapTo(&pane, QPoint(0, 0)), pane.openDataFolderButton()->size());
    EXPECT_NEAR((check.left() + open.right()) / 2, pane.width() / 2, 2) << "the buttons as a pair, at " << width;
    // QRect::right() is the last pixel inside, hence the extra 1: a button ending at 99 and one
    // starting at 110 leave 110 - 99 - 1 = 10 between them.
    EXPECT_EQ(open.left() - check.right() - 1, 10);
  }
}

}  // namespace
}  // namespace vesk::testing
