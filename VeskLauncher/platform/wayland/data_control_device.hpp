#pragma once
// The clipboard of the compositor's seat as a clipboard manager follows it through data
// control: ext-data-control-v1 where the compositor offers it, else wlr-data-control-unstable-v1.
// Every program's copy is told as it is made, whichever window has focus, and what this
// process offers reaches every program at once: each that asks gets it through a write that
// never waits for it. Main thread only; made and destroyed while its connection lives.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>

#include "platform/change_observers.hpp"
#include "platform/clipboard.hpp"
#include "platform/wayland/wayland_connection.hpp"

namespace vesk::wayland {

class DataControlDevice {
 public:
  enum class Selection { clipboard, primary };
  // How long a program that asked for what this process offers may go without taking a byte.
  static constexpr std::chrono::milliseconds readerPatience{5000};

  // Nothing when the compositor offers neither protocol or no seat.
  static std::unique_ptr<DataControlDevice> create(WaylandConnection& connection);
  virtual ~DataControlDevice() = default;

  // The protocol spoken: "ext-data-control-v1" or "wlr-data-control-unstable-v1".
  virtual std::string_view protocol() const = 0;
  // The formats (MIME types) of the clipboard's content, in the order its owner offered them;
  // empty for an empty clipboard, and until the compositor has told the content at hand.
  const std::vector<std::string>& formats() const { return formats_; }
  // Asks the clipboard's owner to write its content in `format` into `fd`, and closes `fd`
  // (the owner has its own copy once the request is sent: flush the connection). False when
  // the clipboard is empty or the device is gone.
  virtual bool receive(const std::string& format, int fd) = 0;
  // Called after each change of the clipboard, not for the content at hand when the device was
  // made.
  [[nodiscard]] Subscription onChange(std::function<void()> observer) { return changes_.add(std::move(observer)); }

  // Whether `which` can be offered: the device lives and, for the primary selection, the
  // compositor speaks a version of the protocol that has it.
  virtual bool canOffer(Selection which) const = 0;
  // Makes `content` the clipboard's (or the primary selection's) content, each format with its
  // bytes, in place of whatever was there; empty content empties it. False, changing nothing,
  // when `which` cannot be offered.
  virtual bool offer(Selection which, ClipboardSnapshot content) = 0;
  // The content this process offers as `which` and still holds (no program has replaced it
  // since); nothing otherwise.
  const ClipboardSnapshot* offered(Selection which) const {
    const auto& held = held_[index(which)];
    return held ? &*held : nullptr;
  }
  // Moves each time a program asks for content this process offers.
  std::int64_t sends() const { return sends_; }

 protected:
  // The protocol's events, as each form hands them on.
  void selected(std::vector<std::string> formats, bool told) {
    formats_ = std::move(formats);
    if (told) changes_.notify();
  }
  // What this process offers as `which` now; nothing once replaced.
  void hold(Selection which, std::optional<ClipboardSnapshot> content) { held_[index(which)] = std::move(content); }
  // A program asked for `format` of what this process offers as `which`: its bytes go into
  // `fd`, which is closed once they are written or the reader is gone.
  void send(Selection which, const std::string& format, int fd);

 private:
  static std::size_t index(Selection which) { return which == Selection::clipboard ? 0 : 1; }

  std::optional<ClipboardSnapshot> held_[2];
  std::int64_t sends_ = 0;
  QObject writers_;  // the writes under way; stopped with the device
  std::vector<std::string> formats_;
  ChangeObservers changes_;
};

}  // namespace vesk::wayland
