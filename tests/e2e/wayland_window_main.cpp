// A native Wayland window for the Wayland tests: a plain toplevel that writes to standard
// output, one line each, what the compositor does to it, so that a test can wait on it:
//   mapped          the compositor configured it and it has shown its first frame
//   focus-in        it holds the keyboard (wl_keyboard.enter)
//   focus-out       it lost the keyboard
//   typed: TEXT     the text typed into it since the last Return, sent on Return
//   pasted: TEXT    the clipboard's text, read from its owner on Ctrl+V or Shift+Insert, as a
//                   text field pastes
// It ends on SIGTERM, when the compositor closes it, or when the connection goes.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "xdg-activation-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

// Fixed size in pixels. toplevelConfigure ignores the size the compositor suggests, so the single
// buffer made at start serves for the whole run.
constexpr int kWidth = 480;
constexpr int kHeight = 320;

// Everything the listeners share. main keeps it on its stack and hands its address to them as
// their data pointer, so it must outlive the dispatch loop. The callbacks run inside
// wl_display_roundtrip or wl_display_dispatch on the one thread, so nothing is locked.
struct Window {
  wl_display* display = nullptr;
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  wl_seat* seat = nullptr;
  wl_keyboard* keyboard = nullptr;
  xdg_wm_base* shell = nullptr;
  xdg_activation_v1* activation = nullptr;
  wl_surface* surface = nullptr;
  xdg_surface* shellSurface = nullptr;
  xdg_toplevel* toplevel = nullptr;
  wl_buffer* buffer = nullptr;
  xkb_context* keys = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_keymap* keymap = nullptr;
  // Null until a keymap arrives and compiles; key and modifiers do nothing while it is.
  xkb_state* keyState = nullptr;
  std::string typed;
  wl_data_device_manager* dataDevices = nullptr;
  wl_data_device* dataDevice = nullptr;
  wl_data_offer* selection = nullptr;       // the clipboard's offer, while there is one
  std::vector<std::string> selectionTypes;  // its MIME types
  std::vector<std::string> pendingTypes;    // those of the offer being introduced
  // Set by the first frame callback. From then on surfaceConfigure only acknowledges.
  bool mapped = false;
  bool closed = false;
};

void say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  // Standard output to a pipe is fully buffered, so without the flush a test waiting on the line
  // would not see it.
  std::fflush(stdout);
}

// A solid buffer in shared memory, the colour of a window nobody mistakes for the launcher.
wl_buffer* makeBuffer(wl_shm* shm) {
  // Four bytes a pixel: 480 * 4 = 1920 bytes a row, and 1920 * 320 = 614400 for the whole buffer.
  const int stride = kWidth * 4, size = stride * kHeight;
  const int fd = memfd_create("vesk-test-window", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
  auto* pixels = static_cast<uint32_t*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
  if (pixels == MAP_FAILED) return nullptr;
  for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = 0xff2e7d32;
  // The pixels stay in the memfd. Only this process's view of them goes, as nothing is drawn
  // again.
  munmap(pixels, size);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, stride, WL_SHM_FORMAT_ARGB8888);
  // The buffer keeps the pool's memory alive, so the pool can go at once. The descriptor can too,
  // since libwayland duplicates it when the request is made.
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

// Last step of askForFocus: the compositor answers the commit with the token's text, which is
// spent at once on this window's own surface. A token object serves one request, so it is
// destroyed here.
void activationDone(void* data, xdg_activation_token_v1* token, const char* text) {
  auto* window = static_cast<Window*>(data);
  xdg_activation_v1_activate(window->activation, text, window->surface);
  xdg_activation_token_v1_destroy(token);
}
const xdg_activation_token_v1_listener kActivationListener{activationDone};

// A window started from a launcher comes with a token that asks the compositor to focus it;
// this one asks for its own (mutter otherwise leaves a new window without the keyboard).
void askForFocus(Window* window) {
  // The activation protocol is optional: without it the window still runs and just does not ask
  // for focus.
  if (!window->activation) return;
  xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(window->activation);
  xdg_activation_token_v1_add_listener(token, &kActivationListener, window);
  xdg_activation_token_v1_set_surface(token, window->surface);
  xdg_activation_token_v1_set_app_id(token, "vesk-test-window");
  // The surface and app id must be set before this; the commit is what makes the compositor issue
  // the token.
  xdg_activation_token_v1_commit(token);
}

// The frame callback stands for "shown". Several configures may come before the first one fires,
// each requesting its own callback, so the mapped flag keeps "mapped" and the focus request to a
// single time. A callback fires once and is destroyed by its receiver.
void frameDone(void* data, wl_callback* callback, uint32_t) {
  wl_callback_destroy(callback);
  auto* window = static_cast<Window*>(data);
  if (!window->mapped) {
    window->mapped = true;
    say("mapped");
    askForFocus(window);
  }
}
const wl_callback_listener kFrameListener{frameDone};

// A client that leaves pings unanswered may be treated as hung.
void shellPing(void*, xdg_wm_base* shell, uint32_t serial) { xdg_wm_base_pong(shell, serial); }
const xdg_wm_base_listener kShellListener{shellPing};

// xdg-shell forbids attaching a buffer before the first configure is acknowledged, so the first
// frame is drawn here and not in main.
void surfaceConfigure(void* data, xdg_surface* shellSurface, uint32_t serial) {
  auto* window = static_cast<Window*>(data);
  xdg_surface_ack_configure(shellSurface, serial);
  if (window->mapped) return;
  wl_surface_attach(window->surface, window->buffer, 0, 0);
  wl_surface_damage(window->surface, 0, 0, kWidth, kHeight);
  // The frame request belongs to the state being committed, so it has to come before the commit.
  wl_callback_add_listener(wl_surface_frame(window->surface), &kFrameListener, window);
  wl_surface_commit(window->surface);
}
const xdg_surface_listener kSurfaceListener{surfaceConfigure};

void toplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
// Only raises the flag; main's loop sees it once the current dispatch returns.
void toplevelClose(void* data, xdg_toplevel*) { static_cast<Window*>(data)->closed = true; }
const xdg_toplevel_listener kToplevelListener{toplevelConfigure, toplevelClose};

// The clipboard's text as its owner sends it, read to the end (the owner closes its end).
void paste(Window* window, wl_display* display) {
  const char* type = nullptr;
  // The outer loop runs in order of preference and the first match sticks. An owner offering
  // "text/plain" and then "UTF8_STRING" is asked for "UTF8_STRING".
  for (const char* wanted : {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"}) {
    for (const std::string& offered : window->selectionTypes)
      if (!type && offered == wanted) type = wanted;
  }
  // With an empty clipboard, or one without text, the line is still printed, so a waiting test
  // sees an empty paste.
  if (!window->selection || !type) return say("pasted: ");
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  wl_data_offer_receive(window->selection, type, ends[1]);
  // Our copy of the write end must be closed, or the read below would never reach end of file.
  close(ends[1]);
  // The read below blocks outside the dispatch loop, so the request has to be sent now or the
  // owner would never hear of it.
  wl_display_flush(display);
  std::string text;
  char buffer[4096];
  for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, count);
  close(ends[0]);
  say("pasted: " + text);
}

void offerType(void* data, wl_data_offer*, const char* type) {
  static_cast<Window*>(data)->pendingTypes.emplace_back(type);
}
// Fills both action entries of the listener, whose signatures are alike.
void offerActions(void*, wl_data_offer*, uint32_t) {}
const wl_data_offer_listener kOfferListener{offerType, offerActions, offerActions};

// An offer is introduced first, its types follow through offerType, and only then does
// dataSelection or dataEnter say what it is for. Clearing here keeps the types of an earlier offer
// out of this one.
void dataOffer(void* data, wl_data_device*, wl_data_offer* offer) {
  auto* window = static_cast<Window*>(data);
  window->pendingTypes.clear();
  wl_data_offer_add_listener(offer, &kOfferListener, window);
}
// Drops are not taken, so a drag's offer is released at once. It is null when the drag carries no
// data.
void dataEnter(void*, wl_data_device*, uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t, wl_data_offer* offer) {
  if (offer) wl_data_offer_destroy(offer);
}
void dataLeave(void*, wl_data_device*) {}
void dataMotion(void*, wl_data_device*, uint32_t, wl_fixed_t, wl_fixed_t) {}
void dataDrop(void*, wl_data_device*) {}
// Each selection replaces the one before, whose offer is ours to destroy. A null offer means the
// clipboard is empty, and the types are emptied with it.
void dataSelection(void* data, wl_data_device*, wl_data_offer* offer) {
  auto* window = static_cast<Window*>(data);
  if (window->selection) wl_data_offer_destroy(window->selection);
  window->selection = offer;
  window->selectionTypes = offer ? window->pendingTypes : std::vector<std::string>();
}
const wl_data_device_listener kDataDeviceListener{dataOffer, dataEnter, dataLeave, dataMotion, dataDrop, dataSelection};

void keymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
  auto* window = static_cast<Window*>(data);
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (text != MAP_FAILED) {
      // A new keymap can come at any time, for instance on a layout change, so the old state and
      // keymap are released first. If the new one does not compile, keyState stays null and keys
      // are ignored until another arrives.
      if (window->keyState) xkb_state_unref(window->keyState);
      if (window->keymap) xkb_keymap_unref(window->keymap);
      window->keymap = xkb_keymap_new_from_string(window->keys, static_cast<const char*>(text),
                                                  XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
      window->keyState = window->keymap ? xkb_state_new(window->keymap) : nullptr;
      munmap(text, size);
    }
  }
  // The descriptor is ours whatever the format, and the mapping does not need it.
  close(fd);
}
void enter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) { say("focus-in"); }
void leave(void*, wl_keyboard*, uint32_t, wl_surface*) { say("focus-out"); }
// Acts on presses only. Repeating is left to clients and repeatInfo ignores it, so a key held down
// counts once.
void key(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t code, uint32_t state) {
  auto* window = static_cast<Window*>(data);
  if (state != WL_KEYBOARD_KEY_STATE_PRESSED || !window->keyState) return;
  const xkb_keycode_t keycode = code + 8;  // evdev codes are offset by 8 in xkb
  const xkb_keysym_t sym = xkb_state_key_get_one_sym(window->keyState, keycode);
  if (sym == XKB_KEY_Return) {
    say("typed: " + window->typed);
    window->typed.clear();
    return;
  }
  // The call returns -1 for a modifier the keymap lacks, hence the comparison with 0.
  const auto held = [&](const char* modifier) {
    return xkb_state_mod_name_is_active(window->keyState, modifier, XKB_STATE_MODS_EFFECTIVE) > 0;
  };
  // Checked before the text is taken, so a paste shortcut adds nothing to the typed line.
  if (((sym == XKB_KEY_v || sym == XKB_KEY_V) && held(XKB_MOD_NAME_CTRL)) ||
      (sym == XKB_KEY_Insert && held(XKB_MOD_NAME_SHIFT)))
    return paste(window, window->display);
  char text[64];
  // Drops control characters: Tab (0x09) and BackSpace (0x08) add nothing, and BackSpace erases
  // nothing. The cast matters where char is signed: the first byte of "é", 0xC3, would be negative
  // and fail the test.
  if (xkb_state_key_get_utf8(window->keyState, keycode, text, sizeof text) > 0 &&
      static_cast<unsigned char>(text[0]) >= 0x20)
    window->typed += text;
}
void modifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
               uint32_t group) {
  auto* window = static_cast<Window*>(data);
  // The compositor sends the modifier state ready made, so key never updates keyState itself. The
  // group is already the effective layout and goes in the last, locked, slot, with the other two
  // at 0.
  if (window->keyState) xkb_state_update_mask(window->keyState, depressed, latched, locked, 0, 0, group);
}
void repeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}
const wl_keyboard_listener kKeyboardListener{keymap, enter, leave, key, modifiers, repeatInfo};

void seatCapabilities(void* data, wl_seat* seat, uint32_t capabilities) {
  auto* window = static_cast<Window*>(data);
  // Capabilities can be announced again, so the keyboard is taken only once.
  if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !window->keyboard) {
    window->keyboard = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(window->keyboard, &kKeyboardListener, window);
  }
}
void seatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeatListener{seatCapabilities, seatName};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  auto* window = static_cast<Window*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    window->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    window->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    window->shell = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    xdg_wm_base_add_listener(window->shell, &kShellListener, window);
  } else if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0) {
    window->activation =
        static_cast<xdg_activation_v1*>(wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
  } else if (std::strcmp(interface, wl_data_device_manager_interface.name) == 0) {
    window->dataDevices =
        static_cast<wl_data_device_manager*>(wl_registry_bind(registry, name, &wl_data_device_manager_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !window->seat) {
    window->seat =
        static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, version < 5 ? version : 5));
    wl_seat_add_listener(window->seat, &kSeatListener, window);
  }
}
void globalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener{global, globalRemove};

}  // namespace

int main(int argc, char** argv) {
  // _exit may be called from a signal handler and also ends a paste still waiting on its owner. No
  // output is lost, as say flushes each line.
  signal(SIGTERM, [](int) { _exit(0); });
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "vesk_test_wayland_window: no Wayland compositor at WAYLAND_DISPLAY.\n");
    return 1;
  }
  Window window;
  window.display = display;
  wl_registry_add_listener(wl_display_get_registry(display), &kRegistryListener, &window);
  // The registry announces its globals before the roundtrip's reply, so those on offer are bound
  // when this returns.
  wl_display_roundtrip(display);
  // Needs both globals, which may be announced in either order, so it waits until the roundtrip is
  // over.
  if (window.dataDevices && window.seat) {
    window.dataDevice = wl_data_device_manager_get_data_device(window.dataDevices, window.seat);
    wl_data_device_add_listener(window.dataDevice, &kDataDeviceListener, &window);
  }
  if (!window.compositor || !window.shm || !window.shell) {
    std::fprintf(stderr, "vesk_test_wayland_window: the compositor offers no xdg_wm_base or wl_shm.\n");
    return 1;
  }
  window.buffer = makeBuffer(window.shm);
  window.surface = wl_compositor_create_surface(window.compositor);
  window.shellSurface = xdg_wm_base_get_xdg_surface(window.shell, window.surface);
  xdg_surface_add_listener(window.shellSurface, &kSurfaceListener, &window);
  window.toplevel = xdg_surface_get_toplevel(window.shellSurface);
  xdg_toplevel_add_listener(window.toplevel, &kToplevelListener, &window);
  xdg_toplevel_set_title(window.toplevel, argc > 1 ? argv[1] : "Vesk test window");
  xdg_toplevel_set_app_id(window.toplevel, "vesk-test-window");
  // A first commit without a buffer asks for the initial configure. From there surfaceConfigure
  // draws, frameDone reports and askForFocus runs, all from the loop below.
  wl_surface_commit(window.surface);
  // Dispatch sleeps until events come and returns -1 once the connection fails; that and a close
  // both end with status 0.
  while (!window.closed && wl_display_dispatch(display) != -1) {
  }
  wl_display_disconnect(display);
  return 0;
}
