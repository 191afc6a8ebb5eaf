/*
 * Keeps the clipboard as a list of typed formats and the selection as a separate string. Every
 * asynchronous read passes through read(), which answers now or queues a pair of callbacks.
 * Clipboard writes, ours or another program's, meet in replace(), which counts and announces them;
 * the selection has its own count and notifies nobody.
 */
#include "platform/testing/memory_clipboard.hpp"

#include <QBuffer>

#include <utility>

namespace vesk::testing {

void MemoryClipboard::read(std::function<void()> answer, std::function<void()> giveUp) {
  // The clipboard's own content is answered even while reads are being held.
  if (!holdReads || own_) return answer();
  held_.push_back({std::move(answer), std::move(giveUp)});
}

void MemoryClipboard::answerHeldReads() {
  // The list is emptied first, so a read started from within an answer waits for the next call
  // instead of changing the list being walked.
  for (HeldRead& read : std::exchange(held_, {})) read.answer();
}

void MemoryClipboard::giveUpHeldReads(std::size_t formatsSent) {
  // Set before the callbacks run, because a snapshot's giveUp uses it to decide how much to
  // deliver.
  formatsSent_ = formatsSent;
  for (HeldRead& read : std::exchange(held_, {})) read.giveUp();
}

void MemoryClipboard::readFormats(std::function<void(std::optional<std::vector<std::string>>)> done) {
  read(
      [this, done] {
        std::vector<std::string> out;
        for (const auto& format : content_) out.push_back(format.mimeType);
        done(std::move(out));
      },
      [done] { done(std::nullopt); });
}

void MemoryClipboard::readSnapshot(std::size_t maxBytes, std::function<void(ClipboardReading)> done) {
  read(
      [this, maxBytes, done] {
        ClipboardReading reading;
        std::size_t room = maxBytes;
        for (const auto& format : content_) {
          const auto size = static_cast<std::size_t>(format.data.size());
          // A format that does not fit is skipped, and later ones may still fit: with 10 bytes
          // allowed, sizes 6, 5 and 4 give the first and third.
          if (size > room) continue;
          room -= size;
          reading.formats.push_back(format);
        }
        done(std::move(reading));
      },
      [this, done] {
        ClipboardReading reading{{}, false};
        for (std::size_t i = 0; i < formatsSent_ && i < content_.size(); ++i) reading.formats.push_back(content_[i]);
        done(std::move(reading));
      });
}

void MemoryClipboard::readSelectedText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) {
  read([this, maxBytes, done] { done(clippedText(selection_, maxBytes)); }, [done] { done(std::nullopt); });
}

std::optional<std::string> MemoryClipboard::text() const {
  for (const auto& format : content_) {
    // Only the exact type counts, so a name with a charset suffix is not found.
    if (format.mimeType == "text/plain") return format.data.toStdString();
  }
  return std::nullopt;
}

void MemoryClipboard::readText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) {
  read(
      [this, maxBytes, done] {
        auto copied = text();
        done(copied ? std::optional(clippedText(std::move(*copied), maxBytes)) : std::nullopt);
      },
      [done] { done(std::nullopt); });
}

void MemoryClipboard::readImage(std::size_t maxBytes, std::function<void(std::optional<CopiedImage>)> done) {
  read(
      [this, maxBytes, done] {
        for (const auto& format : content_) {
          if (!format.mimeType.starts_with("image/")) continue;
          // An oversized first image is reported by its type with no bytes, and later images are
          // not tried.
          if (static_cast<std::size_t>(format.data.size()) > maxBytes)
            return done(CopiedImage{{format.mimeType, {}}, {}, true});
          return done(CopiedImage{format, {}});
        }
        done(std::nullopt);
      },
      [done] { done(std::nullopt); });
}

void MemoryClipboard::writeText(std::string_view text, bool transient) {
  ClipboardSnapshot content{{"text/plain", QByteArray(text.data(), static_cast<qsizetype>(text.size()))}};
  if (transient) content.push_back({std::string(transientClipboardType), {}});
  replace(std::move(content), true);
  // Comes after replace(), so observers of the write still see the old read count.
  if (readAtOnce) readFromOutside();
}

void MemoryClipboard::writeSelectedText(std::string_view text) {
  selectFromOutside(std::string(text));
  if (readAtOnce) readFromOutside();
}

void MemoryClipboard::writeImage(QByteArray png) { replace({{"image/png", std::move(png)}}, true); }

void MemoryClipboard::restore(const ClipboardSnapshot& snapshot) {
  ClipboardSnapshot content = snapshot;
  // An empty snapshot gets no marker, so restoring it leaves the clipboard with no formats at all.
  if (!content.empty()) content.push_back({std::string(transientClipboardType), {}});
  replace(std::move(content), true);
}

void MemoryClipboard::copyFromOutside(ClipboardSnapshot content) { replace(std::move(content), false); }

void MemoryClipboard::replace(ClipboardSnapshot content, bool own) {
  content_ = std::move(content);
  own_ = own;
  ++changeCount_;
  // Comes last, so an observer that reads back finds the new content, owner and count.
  changes_.notify();
}

void MemoryClipboard::selectFromOutside(std::string text) {
  selection_ = std::move(text);
  ++selectionChangeCount_;
}

}  // namespace vesk::testing
