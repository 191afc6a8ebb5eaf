// A keyboard of a given layout for sway's seat, as a user's own keyboard types, for the Wayland
// tests: `vesk_test_layout_keyboard LAYOUT` makes one virtual keyboard (zwp_virtual_keyboard_v1)
// with that XKB layout's keymap, prints "ready", then for each line "DELAY TEXT" on its standard
// input types TEXT key by key and then Return, Shift and AltGr pressed around each character
// that needs them, with DELAY milliseconds between one key event and the next, and prints "typed". One keyboard
// for the whole run: at each new one the focused window would see its keyboard leave.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <thread>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace {

struct Globals {
  zwp_virtual_keyboard_manager_v1* manager = nullptr;
  wl_seat* seat = nullptr;
};

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
    globals->manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat) {
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  }
}
void globalRemove(void*, wl_registry*, std::uint32_t) {}

// Where a character is in the keymap: its key and the modifiers of its level.
struct Place {
  xkb_keycode_t key;
  xkb_mod_mask_t mods;
};

std::uint32_t now() {
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// The characters of a UTF-8 text.
std::u32string decoded(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
    out.push_back(code);
    i += length;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s LAYOUT\n", argv[0]);
    return 2;
  }
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_rule_names names{"evdev", "pc105", argv[1], "", ""};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) {
    std::fprintf(stderr, "no keymap for layout %s\n", argv[1]);
    return 1;
  }
  // Each character at its lowest level of the first group.
  std::map<xkb_keysym_t, Place> places;
  for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap); ++key) {
    for (xkb_level_index_t level = 0; level < xkb_keymap_num_levels_for_key(keymap, key, 0); ++level) {
      const xkb_keysym_t* symbols = nullptr;
      if (xkb_keymap_key_get_syms_by_level(keymap, key, 0, level, &symbols) != 1) continue;
      xkb_mod_mask_t masks[4];
      if (xkb_keymap_key_get_mods_for_level(keymap, key, 0, level, masks, 4) < 1) continue;
      places.try_emplace(symbols[0], Place{key, masks[0]});
    }
  }
  const xkb_mod_mask_t shift = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
  const xkb_mod_mask_t level3 = 1u << xkb_keymap_mod_get_index(keymap, "Mod5");
  const xkb_keycode_t shiftKey = xkb_keymap_key_by_name(keymap, "LFSH");
  const xkb_keycode_t altGrKey = xkb_keymap_key_by_name(keymap, "RALT");

  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "no Wayland compositor\n");
    return 1;
  }
  Globals globals;
  static const wl_registry_listener listener = {global, globalRemove};
  wl_registry_add_listener(wl_display_get_registry(display), &listener, &globals);
  wl_display_roundtrip(display);
  if (!globals.manager || !globals.seat) {
    std::fprintf(stderr, "the compositor offers no virtual keyboard\n");
    return 1;
  }
  auto* keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.manager, globals.seat);
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  const std::size_t size = std::strlen(text) + 1;
  int fd = memfd_create("keymap", MFD_CLOEXEC);
  if (fd < 0 || write(fd, text, size) != static_cast<ssize_t>(size)) return 1;
  zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, static_cast<std::uint32_t>(size));
  wl_display_roundtrip(display);
  std::puts("ready");
  std::fflush(stdout);

  for (std::string line; std::getline(std::cin, line);) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    const auto delay = std::chrono::milliseconds(std::stoi(line.substr(0, space)));
    xkb_mod_mask_t held = 0;
    // One key event (or a change of the modifiers held with it), then the pause.
    auto event = [&](xkb_keycode_t key, bool press, xkb_mod_mask_t mods) {
      zwp_virtual_keyboard_v1_key(keyboard, now(), key - 8, press ? 1 : 0);
      if (mods != held) zwp_virtual_keyboard_v1_modifiers(keyboard, mods, 0, 0, 0);
      held = mods;
      wl_display_flush(display);
      std::this_thread::sleep_for(delay);
    };
    for (char32_t character : decoded(line.substr(space + 1)) + U"\r") {
      auto found = places.find(xkb_utf32_to_keysym(character));
      if (found == places.end()) {
        std::fprintf(stderr, "the layout has no U+%04X\n", static_cast<unsigned>(character));
        continue;
      }
      const Place& place = found->second;
      if (place.mods & shift) event(shiftKey, true, held | shift);
      if (place.mods & level3) event(altGrKey, true, held | level3);
      event(place.key, true, held);
      event(place.key, false, held);
      if (place.mods & level3) event(altGrKey, false, held & ~level3);
      if (place.mods & shift) event(shiftKey, false, held & ~shift);
    }
    wl_display_roundtrip(display);
    std::puts("typed");
    std::fflush(stdout);
  }
  wl_display_disconnect(display);
  return 0;
}
