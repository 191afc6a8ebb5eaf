#pragma once
// The clipboard of a Wayland session whose compositor offers data control: changes, formats
// and the copied text or image come from the application's own Wayland connection, told as
// each copy is made whichever window has focus, and read through a pipe on the event loop, so
// that neither a slow nor a huge copy holds up the main thread; an owner that does not answer
// costs one wait of `ownerPatience` for a whole read, whatever the number of formats asked
// for. What the application writes goes through data control too, so that native windows have
// it at once; `writer` (Qt's clipboard) serves what data control cannot: another program's
// content read at once, the primary selection where the compositor does not offer it, and
// everything once the compositor has ended data control. Main thread only; lives no longer
// than the connection and the writer.
#include <chrono>
#include <memory>

#include <QObject>

#include "platform/clipboard.hpp"
#include "platform/wayland/data_control_device.hpp"
#include "platform/wayland/wayland_connection.hpp"

namespace vesk::wayland {

// The text format to ask for, best first (UTF-8 before the others); nothing when none is
// offered. `latin1` says the format's bytes are Latin-1.
struct TextFormat {
  std::string name;
  bool latin1 = false;
};
std::optional<TextFormat> textFormatAmong(const std::vector<std::string>& formats);
// The image format to ask for: PNG when offered, else the first offered that Qt reads.
std::optional<std::string> imageFormatAmong(const std::vector<std::string>& formats);

class DataControlClipboard final : public Clipboard {
 public:
  // How long the owner of a copy has from the start of a read to begin answering every format
  // it asks for, and then to go without writing a byte of one, as on X11.
  static constexpr std::chrono::milliseconds ownerPatience{500};

  DataControlClipboard(WaylandConnection& connection, std::unique_ptr<DataControlDevice> device, Clipboard& writer);

  std::string_view protocol() const { return device_->protocol(); }

  std::int64_t changeCount() const override;
  Subscription onChange(std::function<void()> observer) override { return device_->onChange(std::move(observer)); }
  void readFormats(std::function<void(std::optional<std::vector<std::string>>)> done) override {
    done(device_->formats());
  }
  std::optional<std::string> text() const override;
  void readText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) override;
  void readImage(std::size_t maxBytes, std::function<void(std::optional<CopiedImage>)> done) override;
  void writeText(std::string_view text, bool transient) override;
  void writeImage(QByteArray png) override;
  // Another program's content is read format by format through data control: Xwayland's
  // copy of it may hold nothing while a native window has the keyboard.
  void readSnapshot(std::size_t maxBytes, std::function<void(ClipboardReading)> done) override;
  void restore(const ClipboardSnapshot& snapshot) override;
  void readSelectedText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) override;
  void writeSelectedText(std::string_view text) override;
  std::int64_t selectionChangeCount() const override;
  bool holdsWrite(std::int64_t count) const override;
  bool holdsOwnContent() const override;
  bool holdsSelectionWrite(std::int64_t count) const override;
  std::int64_t readCount() const override { return writer_.readCount() + device_->sends(); }

 private:
  using Clock = std::chrono::steady_clock;
  // Asks the owner for `format` and reads at most `maxBytes` + 1 bytes of it; `done` gets
  // nothing when the clipboard is empty, the pipe fails, the owner has not begun by `answerBy`
  // or stops for longer than its patience.
  void read(const std::string& format, std::size_t maxBytes, Clock::time_point answerBy,
            std::function<void(std::optional<std::string>)> done);

  using Selection = DataControlDevice::Selection;
  // One selection's changes as this process counts them: every change told and every write of
  // ours moves `count`; `written` is its value at our last write.
  struct Changes {
    std::int64_t count = 0;
    std::int64_t written = -1;
  };
  // Offers `content` through data control; false when it cannot be, and `writer_` must.
  bool offer(Selection which, ClipboardSnapshot content);
  bool holds(Selection which, std::int64_t count) const;
  // Reads `formats` from the `next`, adding each to `taken` while `room` bytes last, each begun
  // by `answerBy`; stops at the first that cannot be read, and the reading is then unanswered.
  void readEach(std::shared_ptr<std::vector<std::string>> formats, std::size_t next, std::size_t room,
                Clock::time_point answerBy, ClipboardSnapshot taken, std::function<void(ClipboardReading)> done);

  WaylandConnection& connection_;
  std::unique_ptr<DataControlDevice> device_;
  Subscription counted_;
  Changes clipboard_;
  Changes primary_;
  Clipboard& writer_;
  QObject readers_;  // the reads under way; dropped, unanswered, with the clipboard
};

}  // namespace vesk::wayland
