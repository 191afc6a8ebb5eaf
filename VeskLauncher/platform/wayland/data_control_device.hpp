#pragma once
// The clipboard of the compositor's seat as a clipboard manager follows it through data
// control: ext-data-control-v1 where the compositor offers it, else wlr-data-control-unstable-v1.
// Every program's copy is told as it is made, whichever window has focus. Main thread only;
// made and destroyed while its connection lives.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/change_observers.hpp"
#include "platform/wayland/wayland_connection.hpp"

namespace vesk::wayland {

class DataControlDevice {
 public:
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

 protected:
  // The protocol's events, as each form hands them on.
  void selected(std::vector<std::string> formats, bool told) {
    formats_ = std::move(formats);
    if (told) changes_.notify();
  }

 private:
  std::vector<std::string> formats_;
  ChangeObservers changes_;
};

}  // namespace vesk::wayland
