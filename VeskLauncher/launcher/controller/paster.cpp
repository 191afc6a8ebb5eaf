#include "launcher/controller/paster.hpp"

#include <QBuffer>
#include <QImageReader>

#include "foundation/json_file_store.hpp"
#include "platform/terminal_windows.hpp"
#include "services/clipboard_image_writer.hpp"
#include "services/text_inserter.hpp"

namespace vesk {

namespace {

constexpr std::chrono::milliseconds kActivationPoll{20};

// The PNG file a history entry keeps its picture in, as it is: the picture goes to the
// clipboard undecoded, so that a large one costs the main thread a file read, not a decoding
// and an encoding. Nothing when the file is missing or holds no PNG picture (only its header
// is read to tell), or is larger than any kept picture's file can be.
std::optional<QByteArray> keptPicture(const std::filesystem::path& file) {
  constexpr std::uint64_t maxFileBytes = kMaxKeptImagePixels * 4 * 2;  // 4 bytes a pixel, and room to spare
  auto read = store_detail::readWholeFile(file, maxFileBytes);
  if (read.outcome != store_detail::ReadOutcome::read) return std::nullopt;
  QByteArray png = QByteArray::fromStdString(read.bytes);
  QBuffer buffer(&png);
  QImageReader header(&buffer, "png");
  if (!header.canRead() || !header.size().isValid()) return std::nullopt;
  return png;
}

}  // namespace

Paster::Paster(PasterServices services) : services_(services) {}

Paster::~Paster() { self_.forget(); }

void Paster::rememberActiveWindow() {
  auto active = services_.applications.current();
  previousWindow_ = active ? std::optional<WindowId>(active->window) : std::nullopt;
}

void Paster::returnKeyboard() {
  if (!previousWindow_ || *previousWindow_ == 0) return;
  auto active = services_.applications.current();
  if (active && active->window == *previousWindow_) return;
  services_.applications.activate(*previousWindow_);
}

void Paster::paste(const ClipboardItem& entry, bool plain) {
  if (previousWindow_) services_.applications.activate(*previousWindow_);
  services_.scheduler.after(kPasteDelay, self_.guard([entry, plain](Paster& paster) {
    paster.returnToPreviousWindow(
        paster.self_.guard([entry, plain](Paster& paster) { paster.pasteIntoActiveWindow(entry, plain); }));
  }));
}

void Paster::pasteIntoActiveWindow(const ClipboardItem& entry, bool plain) {
  Clipboard& clipboard = services_.clipboard;
  const std::int64_t unread = clipboard.readCount();
  copy(entry, plain);
  const std::int64_t written = clipboard.changeCount();
  const bool text = entry.kind != ClipboardKind::image || plain;
  PasteTarget target = pasteTargetOf(services_.applications.current());
  // Image programs paste a picture with Ctrl+V alone.
  if (!text && target == PasteTarget::unknown) target = PasteTarget::ordinary;
  if (text && pasteOffersSelection(target)) clipboard.writeSelectedText(entry.text);
  services_.keys.whenReachable(self_.guard([target, unread, written](Paster& paster, bool reachable) {
    if (!reachable) return paster.services_.notifications.post(pasteItYourself(target), "");
    // Where the desktop reads each copy itself, that read may come after the key and pass for
    // the paste's.
    auto desktopRead = [unread](Paster& paster) { return paster.services_.clipboard.readCount() != unread; };
    const auto wait = paster.services_.clipboard.desktopReadsEachCopy() ? TextInserter::desktopReadWait
                                                                        : std::chrono::milliseconds(0);
    paster.awaitRead(desktopRead, wait, paster.self_.guard([target, unread, written](Paster& paster) {
      Clipboard& clipboard = paster.services_.clipboard;
      const std::int64_t beforeKey = clipboard.desktopReadsEachCopy() ? clipboard.readCount() : unread;
      PasteKey key = pasteKey(target);
      paster.services_.keys.postKey(key.keyCode, key.flags);
      auto pasted = [beforeKey](Paster& paster) { return paster.services_.clipboard.readCount() != beforeKey; };
      paster.awaitRead(pasted, TextInserter::readWait, paster.self_.guard([target, written, beforeKey](Paster& paster) {
        Clipboard& clipboard = paster.services_.clipboard;
        // Nothing read the entry: it waits on the clipboard, and the user is told so until it is read.
        if (clipboard.readCount() == beforeKey && clipboard.holdsWrite(written)) paster.advice_.give(target, written);
      }));
    }));
  }));
}

void Paster::copy(const ClipboardItem& entry, bool plain) {
  services_.clipboard.ignorePasteboardChanges(services_.scheduler.now().adding(kCopyQuietWindow.count() / 1000.0));
  if (entry.kind == ClipboardKind::image && !plain && entry.imageFile) {
    if (auto file = services_.model.clipboardImageFile(entry)) {
      if (auto png = keptPicture(*file)) {
        services_.clipboard.writeImage(std::move(*png));
        return;
      }
    }
  }
  services_.clipboard.writeText(entry.text, false);
}

void Paster::copyText(const std::string& text) { services_.clipboard.writeText(text, false); }

void Paster::insertText(const std::string& text) {
  if (previousWindow_) services_.applications.activate(*previousWindow_);
  services_.snippets.insertText(text);
}

void Paster::pasteSnippet(const std::string& content, const std::string& name) {
  if (previousWindow_) services_.applications.activate(*previousWindow_);
  services_.snippets.pasteSnippet(content, name);
}

void Paster::returnToPreviousWindow(std::function<void()> then) {
  auto active = services_.applications.current();
  if (!previousWindow_ || (active && active->window == *previousWindow_)) return then();
  services_.applications.activate(*previousWindow_);
  awaitActivation(*previousWindow_, std::chrono::milliseconds(0), std::move(then));
}

void Paster::awaitRead(std::function<bool(Paster&)> done, std::chrono::milliseconds limit, std::function<void()> then) {
  if (done(*this) || limit <= std::chrono::milliseconds(0)) return then();
  services_.scheduler.after(kActivationPoll,
                            self_.guard([done = std::move(done), limit, then = std::move(then)](Paster& paster) {
                              paster.awaitRead(done, limit - kActivationPoll, then);
                            }));
}

void Paster::awaitActivation(WindowId window, std::chrono::milliseconds waited, std::function<void()> then) {
  auto active = services_.applications.current();
  if ((active && active->window == window) || waited >= kActivationWait) return then();
  services_.scheduler.after(kActivationPoll, self_.guard([window, waited, then = std::move(then)](Paster& paster) {
    paster.awaitActivation(window, waited + kActivationPoll, then);
  }));
}

}  // namespace vesk
