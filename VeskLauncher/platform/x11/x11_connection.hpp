#pragma once
// Qt's own connection to the X server, for the platform classes that work beside Qt's
// windows (grabs, window properties, focus requests). Main thread only; the property
// readers work on any connection, in the thread that owns it.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <xcb/xcb.h>

namespace vesk::x11 {

struct QtConnection {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
};

// Nothing unless the application runs on Qt's xcb platform.
std::optional<QtConnection> qtConnection();
// Sends the requests Qt has queued on its connection; nothing off the xcb platform.
void flushQtConnection();

xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name);
// Several atoms in one round trip, in the order named.
std::vector<xcb_atom_t> internAtoms(xcb_connection_t* connection, std::initializer_list<std::string_view> names);
// The bytes of a window property of any type; empty when it is not set.
std::string propertyBytes(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property);
// A property of 32-bit values (WINDOW, ATOM, CARDINAL); empty when it is not set.
std::vector<std::uint32_t> propertyValues(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property);

// A window's WM_CLASS: its instance and class names; nothing when the window does not set it.
struct WindowClass {
  std::string instanceName;
  std::string className;
};
std::optional<WindowClass> windowClass(xcb_connection_t* connection, xcb_window_t window);
// The id of the process that made a window (its _NET_WM_PID) when the window says it was made on
// this machine (its WM_CLIENT_MACHINE is this host's name); nothing for any other window.
std::optional<std::uint32_t> processOnThisMachine(xcb_connection_t* connection, xcb_window_t window);

// The X server's time now, asked on a connection of its own (Qt's answers its own events);
// 0 when the server cannot be reached.
std::uint32_t serverTime();

// Whether the window manager says it handles `hint` (in _NET_SUPPORTED on the root).
bool windowManagerSupports(const QtConnection& x, xcb_atom_t hint);
// A _NET_ACTIVE_WINDOW request for `window` to the window manager, with the source
// indication (1 application, 2 pager) and the user's time (0: none). Not flushed.
void sendActiveWindowRequest(const QtConnection& x, xcb_window_t window, std::uint32_t source, std::uint32_t time);

}  // namespace vesk::x11
