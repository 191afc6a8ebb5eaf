// The copy buttons' clipboard: what was there before (an image, rich text) is gone, and the
// text is there as plain text only.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include "platform/qt/qt_text_clipboard.hpp"

namespace vesk {
namespace {

TEST(QtTextClipboard, ReplacesWhateverWasThereWithPlainText) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  auto* before = new QMimeData;
  before->setImageData(QImage(4, 4, QImage::Format_ARGB32));
  before->setHtml("<b>old</b>");
  clipboard->setMimeData(before);

  QtTextClipboard text;
  text.replaceWithText("claude mcp add --scope user vesk-launcher -- \"/opt/Vesk/bin/vesk-mcp\"");
  const QMimeData* now = clipboard->mimeData();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->text(), "claude mcp add --scope user vesk-launcher -- \"/opt/Vesk/bin/vesk-mcp\"");
  EXPECT_FALSE(now->hasImage());
  EXPECT_FALSE(now->hasHtml());
}

}  // namespace
}  // namespace vesk
