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
    paster.returnToPreviousWindow(paster.self_.guard([entry, plain](Paster& paster) {
      paster.copy(entry, plain);
      auto active = paster.services_.applications.current();
      const bool terminal = active && active->isTerminal;
      if (terminal && (entry.kind != ClipboardKind::image || plain))
        paster.services_.clipboard.writeSelectedText(entry.text);
      paster.services_.keys.whenReachable(paster.self_.guard([terminal](Paster& paster, bool reachable) {
        if (!reachable) return paster.services_.notifications.post(kPasteItYourself, "");
        PasteKey key = pasteKey(terminal);
        paster.services_.keys.postKey(key.keyCode, key.flags);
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

void Paster::awaitActivation(WindowId window, std::chrono::milliseconds waited, std::function<void()> then) {
  auto active = services_.applications.current();
  if ((active && active->window == window) || waited >= kActivationWait) return then();
  services_.scheduler.after(kActivationPoll, self_.guard([window, waited, then = std::move(then)](Paster& paster) {
    paster.awaitActivation(window, waited + kActivationPoll, then);
  }));
}

}  // namespace vesk
