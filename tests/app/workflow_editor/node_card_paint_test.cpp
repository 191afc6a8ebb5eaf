// The painted node card: selection changes only the outline, from the thin border colour to
// the 2-point accent.
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "platform/testing/recording_symbol_icons.hpp"
#include "workflow_editor/canvas/node_card.hpp"

namespace vesk::testing {
namespace {

QImage painted(bool selected) {
  RecordingSymbolIcons symbols;
  QImage image(220, 92, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  const NodeCard card{{"n", {}, NodeKind::OpenURL{"https://example.com"}, ""}, QColor(10, 133, 255), selected};
  card.paint(painter, QRectF(10, 10, 200, 72), SettingsTokens::light(), symbols);
  return image;
}

TEST(NodeCard, SelectionChangesOnlyTheOutline) {
  const QImage plain = painted(false);
  const QImage selected = painted(true);
  // On the top edge, inside the outline: the accent when selected.
  const QColor edge = selected.pixelColor(110, 11);
  EXPECT_LT(std::abs(edge.blue() - SettingsTokens::light().acc.blue()) +
                std::abs(edge.red() - SettingsTokens::light().acc.red()),
            60);
  EXPECT_NE(plain.pixelColor(110, 11), edge);
  // The tile and the texts stay where they were.
  EXPECT_EQ(plain.copy(24, 25, 170, 42), selected.copy(24, 25, 170, 42));
  EXPECT_EQ(plain.pixelColor(30, 46), QColor(10, 133, 255));
}

}  // namespace
}  // namespace vesk::testing
