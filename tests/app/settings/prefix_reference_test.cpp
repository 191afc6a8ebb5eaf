// The prefix reference: its eight cards in two rows with the table's texts, and cards of
// one row sharing the tallest card's height when details wrap.
#include <QApplication>

#include <gtest/gtest.h>

#include "settings/panes/search/prefix_card.hpp"
#include "settings/panes/search/prefix_reference.hpp"
#include "ui/tag_label.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

// Compares the prefix cards with kPrefixTable and with one another's geometry. Each test lays out
// its own PrefixReference, and resizes it, shows it and runs the event loop before reading any
// position, since the layout settles only then. The cards arrive as one flat list, so indexes 0 to
// 3 are the upper row and 4 to 7 the lower.
QString text(std::string_view part) { return QString::fromUtf8(part.data(), static_cast<int>(part.size())); }

TEST(PrefixReferenceTest, EightCardsInTwoRowsOfFourInTheTablesOrder) {
  PrefixReference reference;
  reference.resize(900, 400);
  reference.show();
  QApplication::processEvents();
  EXPECT_EQ(reference.header()->text(), QString::fromUtf8("Prefixes \u00b7 type these first in the launcher"));
  ASSERT_EQ(reference.cards().size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    PrefixCard* card = reference.cards()[i];
    EXPECT_EQ(card->pill()->text(), text(kPrefixTable[i].prefix));
    EXPECT_EQ(card->title()->text(), text(kPrefixTable[i].title));
    EXPECT_EQ(card->detail()->text(), text(kPrefixTable[i].detail));
    const QRect place = card->geometry();
    // Index 0 or 4 leads the row: card 2 is measured against card 0, card 6 against card 4.
    const QRect first = reference.cards()[i < 4 ? 0 : 4]->geometry();
    EXPECT_EQ(place.top(), first.top()) << i << " lies in its row";
    if (i % 4 > 0) {
      EXPECT_GT(place.left(), reference.cards()[i - 1]->geometry().right()) << i;
    }
  }
  EXPECT_GT(reference.cards()[4]->geometry().top(), reference.cards()[0]->geometry().bottom());
  EXPECT_EQ(reference.cards()[3]->pill()->text(), QString("/  ~")) << "slash, two spaces, tilde";
  EXPECT_EQ(reference.cards()[6]->detail()->text(), "Google; add more in Web Searches");
  EXPECT_EQ(reference.cards()[0]->accessibleName(), "', Files, Search only files and folders");
}

TEST(PrefixReferenceTest, CardsOfARowShareTheTallestHeightWhenDetailsWrap) {
  PrefixReference reference;
  // Four cards share 520 pixels, at most 130 each, so a long detail needs more than one line.
  reference.resize(520, 600);
  reference.show();
  QApplication::processEvents();
  for (std::size_t row : {0u, 4u}) {
    const int height = reference.cards()[row]->height();
    for (std::size_t i = row; i < row + 4; ++i) {
      PrefixCard* card = reference.cards()[i];
      EXPECT_EQ(card->height(), height) << i;
      // heightForWidth() is the height the wrapped text needs at the width the label really got; a
      // lower label would lose its last lines.
      EXPECT_GE(card->detail()->height(), card->detail()->heightForWidth(card->detail()->width()))
          << i << " is not cut";
    }
  }
}

}  // namespace
}  // namespace vesk::testing
