#pragma once
// The clipboard of a Wayland session whose compositor offers data control: changes, formats
// and the copied text or image come from the application's own Wayland connection, told as
// each copy is made whichever window has focus, and read through a pipe on the event loop, so
// that neither a slow nor a huge copy holds up the main thread. What the application writes,
// the primary selection and its own reads go through `writer` (Qt's clipboard). Main thread
// only; lives no longer than the connection and the writer.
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
  // How long the owner of a copy may go without writing a byte of it.
  static constexpr std::chrono::milliseconds ownerPatience{5000};

  DataControlClipboard(WaylandConnection& connection, std::unique_ptr<DataControlDevice> device, Clipboard& writer);

  std::string_view protocol() const { return device_->protocol(); }

  std::int64_t changeCount() const override { return writer_.changeCount(); }
  Subscription onChange(std::function<void()> observer) override { return device_->onChange(std::move(observer)); }
  std::vector<std::string> formats() const override { return device_->formats(); }
  std::optional<std::string> text() const override { return writer_.text(); }
  void readText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) override;
  void readImage(std::size_t maxBytes, std::function<void(std::optional<CopiedImage>)> done) override;
  void writeText(std::string_view text, bool transient) override { writer_.writeText(text, transient); }
  void writeImage(const QImage& image) override { writer_.writeImage(image); }
  ClipboardSnapshot snapshot() const override { return writer_.snapshot(); }
  void restore(const ClipboardSnapshot& snapshot) override { writer_.restore(snapshot); }
  std::string selectedText() const override { return writer_.selectedText(); }
  void writeSelectedText(std::string_view text) override { writer_.writeSelectedText(text); }
  std::int64_t selectionChangeCount() const override { return writer_.selectionChangeCount(); }
  bool holdsWrite(std::int64_t count) const override { return writer_.holdsWrite(count); }
  bool holdsSelectionWrite(std::int64_t count) const override { return writer_.holdsSelectionWrite(count); }
  std::int64_t readCount() const override { return writer_.readCount(); }

 private:
  // Asks the owner for `format` and reads at most `maxBytes` + 1 bytes of it; `done` gets
  // nothing when the clipboard is empty, the pipe fails or the owner gives up.
  void read(const std::string& format, std::size_t maxBytes, std::function<void(std::optional<std::string>)> done);

  WaylandConnection& connection_;
  std::unique_ptr<DataControlDevice> device_;
  Clipboard& writer_;
  QObject readers_;  // the reads under way; dropped, unanswered, with the clipboard
};

}  // namespace vesk::wayland
