#include "platform/testing/memory_clipboard.hpp"

#include <QBuffer>

namespace vesk::testing {

std::vector<std::string> MemoryClipboard::formats() const {
  std::vector<std::string> out;
  for (const auto& format : content_) out.push_back(format.mimeType);
  return out;
}

std::optional<std::string> MemoryClipboard::text() const {
  for (const auto& format : content_) {
    if (format.mimeType == "text/plain") return format.data.toStdString();
  }
  return std::nullopt;
}

void MemoryClipboard::readText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) {
  auto copied = text();
  done(copied ? std::optional(clippedText(std::move(*copied), maxBytes)) : std::nullopt);
}

void MemoryClipboard::readImage(std::size_t maxBytes, std::function<void(std::optional<CopiedImage>)> done) {
  for (const auto& format : content_) {
    if (!format.mimeType.starts_with("image/")) continue;
    if (static_cast<std::size_t>(format.data.size()) > maxBytes)
      return done(CopiedImage{{format.mimeType, {}}, {}, true});
    return done(CopiedImage{format, {}});
  }
  done(std::nullopt);
}

void MemoryClipboard::writeText(std::string_view text, bool transient) {
  ClipboardSnapshot content{{"text/plain", QByteArray(text.data(), static_cast<qsizetype>(text.size()))}};
  if (transient) content.push_back({std::string(transientClipboardType), {}});
  replace(std::move(content), true);
  if (readAtOnce) readFromOutside();
}

void MemoryClipboard::writeSelectedText(std::string_view text) {
  selectFromOutside(std::string(text));
  if (readAtOnce) readFromOutside();
}

void MemoryClipboard::writeImage(QByteArray png) { replace({{"image/png", std::move(png)}}, true); }

void MemoryClipboard::restore(const ClipboardSnapshot& snapshot) {
  ClipboardSnapshot content = snapshot;
  if (!content.empty()) content.push_back({std::string(transientClipboardType), {}});
  replace(std::move(content), true);
}

void MemoryClipboard::copyFromOutside(ClipboardSnapshot content) { replace(std::move(content), false); }

void MemoryClipboard::replace(ClipboardSnapshot content, bool own) {
  content_ = std::move(content);
  own_ = own;
  ++changeCount_;
  changes_.notify();
}

void MemoryClipboard::selectFromOutside(std::string text) {
  selection_ = std::move(text);
  ++selectionChangeCount_;
}

}  // namespace vesk::testing
