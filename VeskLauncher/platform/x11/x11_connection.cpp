/*
 * Finds Qt's xcb connection and the first screen's root, then asks the X server about atoms,
 * window properties and its clock on behalf of classes that work beside Qt. The property readers
 * share one bounded fetch, and the class, process and window-manager queries are built on them.
 * Failed requests and unset properties come back as empty results or XCB_ATOM_NONE. Functions that
 * need a reply block until the server answers.
 */
#include "platform/x11/x11_connection.hpp"

#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <memory>

#include <QGuiApplication>

namespace vesk::x11 {

std::optional<QtConnection> qtConnection() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  // The cast gives null both without an application and for a plain QCoreApplication, so those
  // cases end here as well.
  if (!app || QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
  auto* native = app->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = native ? native->connection() : nullptr;
  if (!connection) return std::nullopt;
  const xcb_setup_t* setup = xcb_get_setup(connection);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  if (!screens.rem) return std::nullopt;
  return QtConnection{connection, screens.data->root};
}

void flushQtConnection() {
  if (const std::optional<QtConnection> x = qtConnection()) xcb_flush(x->connection);
}

xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name) {
  return internAtoms(connection, {name})[0];
}

std::vector<xcb_atom_t> internAtoms(xcb_connection_t* connection, std::initializer_list<std::string_view> names) {
  std::vector<xcb_intern_atom_cookie_t> cookies;
  // Every request is queued before a reply is awaited; waiting inside this loop would cost a round
  // trip per name. The 0 has the server create an atom that does not exist yet.
  for (std::string_view name : names)
    cookies.push_back(xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()));
  std::vector<xcb_atom_t> atoms;
  for (auto cookie : cookies) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    // A failed reply still adds an entry, so that positions keep matching the names and callers
    // can index the result.
    atoms.push_back(reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE));
  }
  return atoms;
}

namespace {

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

PropertyReply readProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  // The length counts 32-bit units: 4096 reads at most 16384 bytes, and a longer value is cut
  // there.
  auto cookie = xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
  return PropertyReply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
}

}  // namespace

std::string propertyBytes(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  if (!window || property == XCB_ATOM_NONE) return {};
  PropertyReply reply = readProperty(connection, window, property);
  // The server answers for an unset property with format 0, so this test turns it away along with
  // 16-bit and 32-bit data.
  if (!reply || reply->format != 8) return {};
  const char* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return std::string(data, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

std::vector<std::uint32_t> propertyValues(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  if (!window || property == XCB_ATOM_NONE) return {};
  PropertyReply reply = readProperty(connection, window, property);
  if (!reply || reply->format != 32) return {};
  const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes: three atoms report 12, and 12 / 4 gives the 3 values to copy.
  return std::vector<std::uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

std::optional<WindowClass> windowClass(xcb_connection_t* connection, xcb_window_t window) {
  const std::string value = propertyBytes(connection, window, XCB_ATOM_WM_CLASS);
  if (value.empty()) return std::nullopt;
  const auto split = value.find('\0');
  WindowClass names{value.substr(0, split), {}};
  // For "xterm\0XTerm\0" split is 5 and the next NUL is at 11, so 11 - 5 - 1 takes the 5
  // characters of "XTerm". Without a second NUL the count is huge and substr stops at the end.
  if (split != std::string::npos) names.className = value.substr(split + 1, value.find('\0', split + 1) - split - 1);
  return names;
}

std::optional<std::uint32_t> processOnThisMachine(xcb_connection_t* connection, xcb_window_t window) {
  char host[256] = {};
  // The last byte of the zeroed buffer is held back, so a name that fills the rest still ends in a
  // NUL.
  if (::gethostname(host, sizeof host - 1) != 0) return std::nullopt;
  // The property is a string of the machine's name; Xlib ends it with no NUL, some toolkits with one.
  std::string machine = propertyBytes(connection, window, XCB_ATOM_WM_CLIENT_MACHINE);
  if (const auto end = machine.find('\0'); end != std::string::npos) machine.resize(end);
  // A process id means something only on the machine that gave it out, so the host must match
  // before the id is read.
  if (machine.empty() || machine != host) return std::nullopt;
  const auto pid = propertyValues(connection, window, internAtom(connection, "_NET_WM_PID"));
  if (pid.size() != 1 || pid[0] == 0) return std::nullopt;
  return pid[0];
}

bool windowManagerSupports(const QtConnection& x, xcb_atom_t hint) {
  // Read afresh on each call, so a change of window manager is noticed; an empty list supports
  // nothing.
  const auto supported = propertyValues(x.connection, x.root, internAtom(x.connection, "_NET_SUPPORTED"));
  return std::find(supported.begin(), supported.end(), hint) != supported.end();
}

void sendActiveWindowRequest(const QtConnection& x, xcb_window_t window, std::uint32_t source, std::uint32_t time) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = internAtom(x.connection, "_NET_ACTIVE_WINDOW");
  message.data.data32[0] = source;
  message.data.data32[1] = time;
  // With these masks on the root, the event reaches the window manager, which selects substructure
  // redirection there; message.window names the window to activate.
  xcb_send_event(x.connection, 0, x.root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
}

std::uint32_t serverTime() {
  // xcb_connect returns an object even when it fails, so the error has to be asked for, and
  // xcb_disconnect runs on both paths.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  std::uint32_t time = XCB_CURRENT_TIME;
  if (!xcb_connection_has_error(connection)) {
    // A property change on a window of this connection's own reports the server's time.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    // Appending zero bytes leaves the property's contents alone but still raises PropertyNotify,
    // which the mask given at creation already selects.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
    // The wait returns null when the connection breaks, which ends the loop with the time still 0.
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
      const bool found = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
      if (found) time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
      std::free(event);
      if (found) break;
    }
  }
  xcb_disconnect(connection);
  return time;
}

}  // namespace vesk::x11
