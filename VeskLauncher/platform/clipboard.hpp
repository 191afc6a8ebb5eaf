#pragma once
// The desktop's clipboard as the application uses it: text insertion, the clipboard
// monitor and the launcher's copies. Main thread only; nothing here waits for the event
// loop, and other programs read what we write from the main thread's event loop, so the
// main thread must never block while a paste is under way. Another program's copy is read
// only through the read… operations, which never wait on the main thread and give up on an
// owner that does not answer within a short bound (about half a second for the whole read).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QImage>

#include "base/published.hpp"
#include "foundation/date.hpp"

namespace vesk {

// Clipboard managers (our own monitor among them) skip content offered with this format.
inline constexpr std::string_view transientClipboardType = "org.nspasteboard.TransientType";

// One format of the clipboard's content and its bytes.
struct ClipboardFormat {
  std::string mimeType;
  QByteArray data;

  bool operator==(const ClipboardFormat&) const = default;
};

// Everything the clipboard offered, format by format in the order offered. The X11
// clipboard holds one item, so this is that item's formats; empty for an empty clipboard.
using ClipboardSnapshot = std::vector<ClipboardFormat>;

// A read of the whole clipboard: the formats that came and whether the owner answered every
// request in time. Unanswered with no formats: nothing could be read (the owner is hung, or
// the desktop could not be reached); unanswered with some: the owner stopped part way.
struct ClipboardReading {
  ClipboardSnapshot formats;
  bool answered = true;
};

// A copy as the clipboard monitor read it in full: the clipboard's change count when that read
// began and ended, the formats offered and the whole plain text (empty when none was offered).
struct CopyRead {
  std::int64_t changeCount = 0;
  std::vector<std::string> formats;
  std::string text;

  // The copy as a snapshot to restore, where every format it offered is a form of its plain
  // text (so that its text is all of it); nothing otherwise.
  std::optional<ClipboardSnapshot> snapshot() const {
    constexpr std::string_view textFormats[] = {"UTF8_STRING",   "STRING",     "TEXT",
                                                "COMPOUND_TEXT", "text/plain", "text/plain;charset=utf-8"};
    if (formats.empty() || !std::ranges::all_of(formats, [&](const std::string& format) {
          return std::ranges::find(textFormats, format) != std::end(textFormats);
        })) {
      return std::nullopt;
    }
    return ClipboardSnapshot{{"text/plain", QByteArray::fromStdString(text)}};
  }
};

// The image on the clipboard as it was fetched, not yet decoded: another program's copy as
// the bytes of the format it sent, a picture this process holds as that picture. `tooLarge`
// says that an image was offered but its bytes passed the limit asked for, so none were kept.
struct CopiedImage {
  ClipboardFormat encoded;
  QImage picture;
  bool tooLarge = false;
};

// `text` cut to at most `maxBytes` bytes, never inside a UTF-8 sequence.
inline std::string clippedText(std::string text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // back to a character's start
  text.resize(end);
  return text;
}

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // Moves on every change of the clipboard's content, whoever made it, our own writes
  // included. Only its movement means anything.
  virtual std::int64_t changeCount() const = 0;
  // Called on the main thread after each change of the clipboard's content, whoever made it,
  // as soon as the desktop tells of it (our own writes maybe within the call that wrote);
  // never for the content at hand when the clipboard was made. Nobody needs to look again
  // later: no change goes untold.
  [[nodiscard]] virtual Subscription onChange(std::function<void()> observer) = 0;
  // The formats (MIME types) offered, without X11's bookkeeping targets (TARGETS, MULTIPLE,
  // TIMESTAMP, SAVE_TARGETS), fetched as readText fetches text; nothing when the owner did
  // not answer.
  virtual void readFormats(std::function<void(std::optional<std::vector<std::string>>)> done) = 0;
  // The plain text offered, or nothing when there is none. On X11 another program's copy is
  // waited for on the calling thread, without a bound: the main thread reads with readText.
  virtual std::optional<std::string> text() const = 0;
  // The plain text offered, its first `maxBytes` bytes at most (never ending inside a
  // character), or nothing. `done` runs on the main thread: at once when the text is at
  // hand, later when another program must send it; the main thread never waits for it.
  virtual void readText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) = 0;
  // The image offered, fetched as readText fetches text (`done` on the main thread, at once
  // or later; the main thread never waits for it): in the first image format offered that
  // Qt can read, PNG before the others. Nothing when no image is offered or it cannot be had.
  virtual void readImage(std::size_t maxBytes, std::function<void(std::optional<CopiedImage>)> done) = 0;
  // Replaces the content by `text`; `transient` also offers the transient marker.
  virtual void writeText(std::string_view text, bool transient) = 0;
  // Replaces the content by a picture, the bytes of a PNG file, offered as image/png as they
  // are, and in Qt's other image formats where this clipboard offers them, decoded only when a
  // reader asks for one of those.
  virtual void writeImage(QByteArray png) = 0;
  // Everything the clipboard offers, fetched as readText fetches text (`done` on the main
  // thread, at once for this process's own content, later for another program's; the main
  // thread never waits for it); formats that would take it past `maxBytes` in all are left
  // out. An owner that does not answer costs one short wait for the whole read, and the
  // reading says so.
  virtual void readSnapshot(std::size_t maxBytes, std::function<void(ClipboardReading)> done) = 0;
  // Replaces the content by the snapshot's formats plus the transient marker; an empty
  // snapshot empties the clipboard.
  virtual void restore(const ClipboardSnapshot& snapshot) = 0;
  // The PRIMARY selection: the text selected last anywhere on the desktop, its first
  // `maxBytes` bytes at most, fetched as readText fetches text; empty when none, nothing when
  // its owner did not answer.
  virtual void readSelectedText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) = 0;
  // Offers `text` as the PRIMARY selection, which terminals paste on Shift+Insert; an empty
  // text gives the selection up.
  virtual void writeSelectedText(std::string_view text) = 0;
  // Moves on every change of the PRIMARY selection, as changeCount() does for the clipboard.
  virtual std::int64_t selectionChangeCount() const = 0;
  // Whether what this process wrote at change count `count` (of the clipboard, or of the
  // selection) is still there. The desktop is asked, so another program's copy made a moment
  // ago counts even before its change notice has come round.
  virtual bool holdsWrite(std::int64_t count) const = 0;
  virtual bool holdsSelectionWrite(std::int64_t count) const = 0;
  // Whether the clipboard's content is what this process offered last, whatever notices of
  // it have come since: no program has replaced it.
  virtual bool holdsOwnContent() const = 0;
  // Moves each time another program reads what this process offered on the clipboard or as
  // the selection: the sign that a paste got its text. This process's own reads of it (the
  // clipboard monitor's) do not move it.
  virtual std::int64_t readCount() const = 0;

  // The quiet window: until this date the clipboard monitor consumes changes without
  // recording them. Whoever writes the clipboard on the application's behalf opens it
  // first; it never moves back.
  Date ignorePasteboardChangesUntil() const { return quietUntil_; }
  void ignorePasteboardChanges(Date until) { quietUntil_ = std::max(quietUntil_, until); }

  // The copy the clipboard monitor read last, while the clipboard has not changed since: an
  // insertion takes what it needs of another program's copy from here rather than ask that
  // program again while the typed keys wait. Set by the monitor only.
  std::optional<CopyRead> copyReadNow() const {
    if (copyRead_ && copyRead_->changeCount == changeCount()) return copyRead_;
    return std::nullopt;
  }
  void rememberCopyRead(CopyRead read) { copyRead_ = std::move(read); }

  // Whether the desktop itself reads each new content of the clipboard as soon as it is offered
  // (GNOME's mutter keeps a copy of the text so that it outlives its owner): that one read of
  // a text this process offers says nothing of a paste. Set once at start.
  bool desktopReadsEachCopy() const { return desktopReadsEachCopy_; }
  void setDesktopReadsEachCopy(bool reads) { desktopReadsEachCopy_ = reads; }

 private:
  Date quietUntil_;  // 1970: long past
  std::optional<CopyRead> copyRead_;
  bool desktopReadsEachCopy_ = false;
};

}  // namespace vesk
