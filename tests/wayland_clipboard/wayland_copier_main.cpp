// A native Wayland program that puts several formats on the clipboard at once, as KDE's
// password managers do (the text and its concealed marker), or one huge text, through data
// control: `vesk_test_wayland_copier --offer TYPE CONTENT...`, `vesk_test_wayland_copier
// --huge BYTES` (a text of that many letters) or `vesk_test_wayland_copier --stall` (a text in
// several formats, and a page, whose owner never sends a byte nor closes the pipe, as a hung
// program). Prints "copied" once
// the compositor has the copy, then sends it to whoever asks until another copy replaces it,
// printing "asked" each time a program asks for it. With `--hold` before the offers, each
// pipe is closed only when another copy has replaced this one: whoever asked is still
// reading it then.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <wayland-client.h>

#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace {

struct State {
  std::vector<std::pair<std::string, std::string>> offered;  // type, content
  std::size_t huge = 0;                                      // bytes of letters, when asked
  bool stall = false;
  bool hold = false;      // the pipes written stay open until the copy is replaced
  std::vector<int> held;  // the pipes a stalling or holding owner keeps open
  zwlr_data_control_manager_v1* manager = nullptr;
  wl_seat* seat = nullptr;
  bool cancelled = false;
};

void writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t wrote = ::write(fd, data, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;  // the reader has gone: it took what it wanted
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
}

void send(void* data, zwlr_data_control_source_v1*, const char* type, int fd) {
  auto* state = static_cast<State*>(data);
  std::puts("asked");
  std::fflush(stdout);
  if (state->stall) {
    state->held.push_back(fd);
    return;
  }
  if (state->huge > 0) {
    std::string block(1 << 20, ' ');
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>('a' + i % 26);
    for (std::size_t sent = 0; sent < state->huge; sent += block.size()) {
      writeAll(fd, block.data(), std::min(block.size(), state->huge - sent));
    }
  } else {
    for (const auto& [offered, content] : state->offered) {
      if (offered == type) writeAll(fd, content.data(), content.size());
    }
  }
  if (state->hold) {
    state->held.push_back(fd);  // closed once replaced
    return;
  }
  ::close(fd);
}

void cancelled(void* data, zwlr_data_control_source_v1*) { static_cast<State*>(data)->cancelled = true; }

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* state = static_cast<State*>(data);
  if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
    state->manager = static_cast<zwlr_data_control_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !state->seat) {
    state->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  }
}

void globalRemove(void*, wl_registry*, std::uint32_t) {}

}  // namespace

int main(int argc, char** argv) {
  ::signal(SIGPIPE, SIG_IGN);
  State state;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--huge" && i + 1 < argc) {
      state.huge = std::stoull(argv[++i]);
      for (const char* type : {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING"})
        state.offered.emplace_back(type, "");
    } else if (argument == "--hold") {
      state.hold = true;
    } else if (argument == "--stall") {
      state.stall = true;
      for (const char* type : {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "text/html"})
        state.offered.emplace_back(type, "");
    } else if (argument == "--offer" && i + 2 < argc) {
      state.offered.emplace_back(argv[i + 1], argv[i + 2]);
      i += 2;
    } else {
      std::fprintf(stderr, "usage: %s [--hold] --offer TYPE CONTENT... | --huge BYTES | --stall\n", argv[0]);
      return 2;
    }
  }
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "no Wayland compositor\n");
    return 1;
  }
  static const wl_registry_listener registryListener = {global, globalRemove};
  wl_registry_add_listener(wl_display_get_registry(display), &registryListener, &state);
  wl_display_roundtrip(display);
  if (!state.manager || !state.seat) {
    std::fprintf(stderr, "the compositor offers no wlr data control or no seat\n");
    return 1;
  }
  auto* device = zwlr_data_control_manager_v1_get_data_device(state.manager, state.seat);
  auto* source = zwlr_data_control_manager_v1_create_data_source(state.manager);
  static const zwlr_data_control_source_v1_listener sourceListener = {send, cancelled};
  zwlr_data_control_source_v1_add_listener(source, &sourceListener, &state);
  for (const auto& [type, content] : state.offered) zwlr_data_control_source_v1_offer(source, type.c_str());
  zwlr_data_control_device_v1_set_selection(device, source);
  wl_display_roundtrip(display);
  std::puts("copied");
  std::fflush(stdout);
  while (!state.cancelled && wl_display_dispatch(display) >= 0) {
  }
  // Replaced: whoever still reads a held pipe gets its end now, not after the program's own end
  // (which a checked build makes slow).
  for (int fd : state.held) ::close(fd);
  wl_display_disconnect(display);
  return 0;
}
