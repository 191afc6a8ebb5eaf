/*
 * Sends key strokes through a virtual keyboard that the compositor provides. over() builds the US
 * keymap, binds the manager and a seat, creates the keyboard and uploads the keymap, so a keyboard
 * handed out is ready for postKey(). Each postKey() presses the modifiers, taps the key and
 * releases the modifiers again, leaving none down between calls. The connection is borrowed and
 * must outlive the keyboard, whose destructor still sends requests on it.
 */
#include "platform/wayland/wayland_virtual_keyboard.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <wayland-client.h>

#include "platform/wayland/us_keymap.hpp"
#include "platform/x11/x11_key_table.hpp"
#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace vesk {

namespace {

constexpr std::uint32_t keyReleased = 0, keyPressed = 1;  // wl_keyboard.key_state

// The keymap in a sealed memory file the compositor maps, with its terminating NUL as the
// protocol wants; -1 when none can be made.
int keymapFile(const std::string& text) {
  int fd = memfd_create("vesk-keymap", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  const char* data = text.c_str();
  std::size_t left = text.size() + 1;
  // write may take fewer bytes than asked, so the loop goes on from where it stopped; an error or
  // a write of nothing gives up and closes the file.
  while (left > 0) {
    ssize_t written = write(fd, data, left);
    if (written <= 0) {
      close(fd);
      return -1;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  // From here on the file can be neither resized nor rewritten, so the compositor's mapping of it
  // stays whole; the last seal forbids changing the seals.
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
  return fd;
}

// A steady clock keeps the timestamps from jumping when the system time is set. The 32 bits wrap
// after about 49.7 days.
std::uint32_t milliseconds() {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

std::unique_ptr<WaylandVirtualKeyboard> WaylandVirtualKeyboard::over(wayland::WaylandConnection& connection) {
  auto keymap = UsKeymap::make();
  if (!keymap) return nullptr;
  const std::string text = keymap->text();
  auto* manager = reinterpret_cast<zwp_virtual_keyboard_manager_v1*>(
      connection.bind(zwp_virtual_keyboard_manager_v1_interface, 1, 1));
  if (!manager) return nullptr;
  auto* seat = reinterpret_cast<wl_seat*>(connection.bind(wl_seat_interface, 1, 1));
  // Each failure from here on destroys what was bound before it, since no object owns the proxies
  // yet.
  if (!seat) {
    zwp_virtual_keyboard_manager_v1_destroy(manager);
    return nullptr;
  }
  int fd = keymapFile(text);
  if (fd < 0) {
    wl_seat_destroy(seat);
    zwp_virtual_keyboard_manager_v1_destroy(manager);
    return nullptr;
  }
  zwp_virtual_keyboard_v1* keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
  // The protocol refuses keys from a keyboard without a keymap, so this must precede the first
  // key. The size counts the NUL that keymapFile() wrote.
  zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                 static_cast<std::uint32_t>(text.size() + 1));
  close(fd);  // the request carries a copy
  connection.flush();
  return std::unique_ptr<WaylandVirtualKeyboard>(
      new WaylandVirtualKeyboard(connection, seat, manager, keyboard, keymap->modifierMasks()));
}

WaylandVirtualKeyboard::WaylandVirtualKeyboard(wayland::WaylandConnection& connection, wl_seat* seat,
                                               zwp_virtual_keyboard_manager_v1* manager,
                                               zwp_virtual_keyboard_v1* keyboard, UsKeymap::ModifierMasks masks)
    : connection_(connection), seat_(seat), manager_(manager), keyboard_(keyboard), masks_(masks) {}

WaylandVirtualKeyboard::~WaylandVirtualKeyboard() {
  zwp_virtual_keyboard_v1_destroy(keyboard_);
  zwp_virtual_keyboard_manager_v1_destroy(manager_);
  wl_seat_destroy(seat_);
  connection_.flush();
}

void WaylandVirtualKeyboard::key(std::uint32_t evdevCode, bool press) {
  zwp_virtual_keyboard_v1_key(keyboard_, milliseconds(), evdevCode, press ? keyPressed : keyReleased);
}

void WaylandVirtualKeyboard::postKey(std::uint16_t keyCode, std::uint64_t flags) {
  auto code = x11::evdevCode(keyCode);
  // A key code without an evdev counterpart sends nothing, not even its modifiers.
  if (!code || connection_.lost()) return;
  struct Held {
    std::uint32_t evdevCode;
    std::uint32_t mask;
  };
  std::vector<Held> held;
  // The command flag holds Ctrl and the control flag holds Super, so the two stay distinct.
  if (flags & EventFlags::command) held.push_back({evdev::leftControl, masks_.control});
  if (flags & EventFlags::option) held.push_back({evdev::leftAlt, masks_.alt});
  if (flags & EventFlags::control) held.push_back({evdev::leftSuper, masks_.super});
  if (flags & EventFlags::shift) held.push_back({evdev::leftShift, masks_.shift});
  // Each modifier key goes down with the state it makes, as a keyboard's would; the
  // compositor hands the state to the focused window with the key.
  std::uint32_t depressed = 0;
  for (const Held& modifier : held) {
    key(modifier.evdevCode, true);
    depressed |= modifier.mask;
    zwp_virtual_keyboard_v1_modifiers(keyboard_, depressed, 0, 0, 0);
  }
  // With command and shift set, and masks 4 for Ctrl and 1 for Shift, the state goes 4, then 5
  // before this press, and after the release 4, then 0.
  key(*code, true);
  key(*code, false);
  // Released in the reverse order of pressing; the last round leaves the state at 0, so the user's
  // own typing meets no modifier left down by this keyboard.
  for (auto it = held.rbegin(); it != held.rend(); ++it) {
    key(it->evdevCode, false);
    depressed &= ~it->mask;
    zwp_virtual_keyboard_v1_modifiers(keyboard_, depressed, 0, 0, 0);
  }
  // Sent now, so that a focus change the caller makes next cannot overtake them.
  connection_.flush();
}

// The answer is given before this returns, from the connection's state alone.
void WaylandVirtualKeyboard::whenReachable(std::function<void(bool)> answer) { answer(!connection_.lost()); }

}  // namespace vesk
