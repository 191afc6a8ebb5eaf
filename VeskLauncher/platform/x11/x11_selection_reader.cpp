#include "platform/x11/x11_selection_reader.hpp"

#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <xcb/xcb.h>

#include "platform/clipboard.hpp"
#include "platform/x11/x11_connection.hpp"

namespace vesk::x11 {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStopCheck = std::chrono::milliseconds(50);
// Whole chunk of a transfer per request: a property is deleted only when read to its end.
constexpr std::uint32_t kWholeProperty = UINT32_MAX / 4;
constexpr std::size_t kMaxTargetBytes = 64 * 1024;

template <class T>
using Owned = std::unique_ptr<T, decltype(&std::free)>;

class SelectionRequestor {
 public:
  // The owner of `selection` has `patience` from now on to answer every request made here.
  SelectionRequestor(const char* selection, Clock::duration patience)
      : patience_(patience), answerBy_(Clock::now() + patience) {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) return;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) return;
    window_ = xcb_generate_id(connection_);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    selection_ = internAtom(connection_, selection);
    targets_ = internAtom(connection_, "TARGETS");
    incremental_ = internAtom(connection_, "INCR");
    property_ = internAtom(connection_, "VESK_CLIPBOARD_TEXT");
  }
  ~SelectionRequestor() { xcb_disconnect(connection_); }
  SelectionRequestor(const SelectionRequestor&) = delete;
  SelectionRequestor& operator=(const SelectionRequestor&) = delete;

  bool isConnected() const { return window_ != 0 && !xcb_connection_has_error(connection_); }
  // Whether the owner let its time pass (or the read was stopped, or the connection broke):
  // nothing more is asked of it then.
  bool unanswered() const { return unanswered_; }
  xcb_atom_t atom(std::string_view name) const { return internAtom(connection_, name); }
  std::string nameOf(xcb_atom_t atom) const {
    auto cookie = xcb_get_atom_name(connection_, atom);
    Owned<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(connection_, cookie, nullptr), &std::free);
    if (!reply) return {};
    return std::string(xcb_get_atom_name_name(reply.get()),
                       static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
  }

  // The formats the owner offers; nothing when it does not say.
  std::optional<std::vector<xcb_atom_t>> offeredFormats(const std::stop_token& stop) {
    auto bytes = convert(targets_, kMaxTargetBytes, stop);
    if (!bytes) return std::nullopt;
    std::vector<xcb_atom_t> atoms(bytes->size() / sizeof(xcb_atom_t));
    std::memcpy(atoms.data(), bytes->data(), atoms.size() * sizeof(xcb_atom_t));
    return atoms;
  }

  // The selection converted to `target`: its first bytes, one more than `maxBytes` at most
  // (enough to tell whether a cut there would split a character). Nothing when the owner
  // refuses the target or does not answer.
  std::optional<std::string> convert(xcb_atom_t target, std::size_t maxBytes, const std::stop_token& stop) {
    if (unanswered_) return std::nullopt;
    xcb_convert_selection(connection_, window_, selection_, target, property_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    auto notify = nextEvent(answerBy_, stop, [this, target](const xcb_generic_event_t* event) {
      if ((event->response_type & ~0x80) != XCB_SELECTION_NOTIFY) return false;
      auto* answer = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
      return answer->requestor == window_ && answer->target == target;
    });
    if (!notify || reinterpret_cast<xcb_selection_notify_event_t*>(notify.get())->property == XCB_ATOM_NONE) {
      return std::nullopt;
    }
    auto first = property(false, 0);
    if (!first) return std::nullopt;
    if (first->type == incremental_) {
      xcb_delete_property(connection_, window_, property_);  // asks for the first chunk
      xcb_flush(connection_);
      return chunks(maxBytes, stop);
    }
    auto whole = property(false, static_cast<std::uint32_t>(maxBytes / 4 + 1));
    xcb_delete_property(connection_, window_, property_);
    xcb_flush(connection_);
    if (!whole) return std::nullopt;
    return valueOf(*whole);
  }

 private:
  // The chunks of an incremental transfer up to the empty one that ends it; bytes past the
  // first `maxBytes` + 1 are read (deleting each chunk lets the owner go on) and dropped.
  std::optional<std::string> chunks(std::size_t maxBytes, const std::stop_token& stop) {
    const std::size_t kept = maxBytes + 1;
    std::string bytes;
    for (;;) {
      auto event = nextEvent(Clock::now() + patience_, stop, [this](const xcb_generic_event_t* event) {
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return false;
        auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        return change->window == window_ && change->atom == property_ && change->state == XCB_PROPERTY_NEW_VALUE;
      });
      if (!event) return std::nullopt;
      auto chunk = property(true, kWholeProperty);
      xcb_flush(connection_);
      if (!chunk) return std::nullopt;
      int length = xcb_get_property_value_length(chunk.get());
      if (length == 0) return bytes;
      if (bytes.size() < kept) {
        auto* data = static_cast<const char*>(xcb_get_property_value(chunk.get()));
        bytes.append(data, std::min<std::size_t>(static_cast<std::size_t>(length), kept - bytes.size()));
      }
    }
  }

  Owned<xcb_get_property_reply_t> property(bool remove, std::uint32_t words) {
    auto cookie = xcb_get_property(connection_, remove, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, words);
    return Owned<xcb_get_property_reply_t>(xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
  }

  static std::string valueOf(xcb_get_property_reply_t& reply) {
    return std::string(static_cast<const char*>(xcb_get_property_value(&reply)),
                       static_cast<std::size_t>(xcb_get_property_value_length(&reply)));
  }

  // The next event `wanted` accepts; nothing when `deadline` passes first, `stop` is
  // requested or the connection breaks, each of which leaves the owner unanswered.
  Owned<xcb_generic_event_t> nextEvent(Clock::time_point deadline, const std::stop_token& stop,
                                       const std::function<bool(const xcb_generic_event_t*)>& wanted) {
    for (;;) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        Owned<xcb_generic_event_t> owned(event, &std::free);
        if (wanted(event)) return owned;
      }
      auto left = deadline - Clock::now();
      if (stop.stop_requested() || left <= Clock::duration::zero() || xcb_connection_has_error(connection_)) {
        unanswered_ = true;
        return Owned<xcb_generic_event_t>(nullptr, &std::free);
      }
      pollfd watched{xcb_get_file_descriptor(connection_), POLLIN, 0};
      auto slice = std::min<Clock::duration>(left, kStopCheck);
      ::poll(&watched, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(slice).count()));
    }
  }

  Clock::duration patience_;
  Clock::time_point answerBy_;
  bool unanswered_ = false;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t window_ = 0;
  xcb_atom_t selection_ = 0;
  xcb_atom_t targets_ = 0;
  xcb_atom_t incremental_ = 0;
  xcb_atom_t property_ = 0;
};

std::string latin1ToUTF8(std::string_view latin1) {
  std::string out;
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// Target names that describe the selection or ask the owner to act, rather than hold content.
bool isBookkeeping(std::string_view target) {
  static const std::string_view names[] = {"TARGETS",
                                           "MULTIPLE",
                                           "TIMESTAMP",
                                           "SAVE_TARGETS",
                                           "DELETE",
                                           "INSERT_SELECTION",
                                           "INSERT_PROPERTY",
                                           "LENGTH",
                                           "CLIENT_WINDOW",
                                           "HOST_NAME",
                                           "USER",
                                           "PROCESS",
                                           "TASK",
                                           "OWNER_OS",
                                           "NAME",
                                           "CLASS"};
  return std::find(std::begin(names), std::end(names), target) != std::end(names) ||
         target.starts_with("application/x-qt-image");
}

// X11's names of plain text, each of which a new owner of the text offers again from it.
bool isTextName(std::string_view target) {
  return target == "UTF8_STRING" || target == "STRING" || target == "TEXT" || target == "COMPOUND_TEXT" ||
         target == "text/plain" || target == "text/plain;charset=utf-8";
}

const char* nameOf(SelectionName selection) { return selection == SelectionName::primary ? "PRIMARY" : "CLIPBOARD"; }

}  // namespace

std::optional<SelectionBytes> readClipboardFormat(const std::vector<std::string>& formats, std::size_t maxBytes,
                                                  std::chrono::milliseconds patience, std::stop_token stop) {
  SelectionRequestor requestor("CLIPBOARD", patience);
  if (formats.empty() || !requestor.isConnected()) return std::nullopt;
  auto offered = requestor.offeredFormats(stop);
  for (const std::string& format : formats) {
    xcb_atom_t atom = requestor.atom(format);
    if (offered && std::find(offered->begin(), offered->end(), atom) == offered->end()) continue;
    if (auto bytes = requestor.convert(atom, maxBytes, stop)) return SelectionBytes{format, std::move(*bytes)};
    if (!offered || requestor.unanswered()) break;
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> readClipboardTargets(std::chrono::milliseconds patience, std::stop_token stop) {
  SelectionRequestor requestor("CLIPBOARD", patience);
  if (!requestor.isConnected()) return std::nullopt;
  auto offered = requestor.offeredFormats(stop);
  if (!offered) {
    if (requestor.unanswered()) return std::nullopt;
    return std::vector<std::string>{};  // no owner, or one that lists nothing
  }
  std::vector<std::string> names;
  for (xcb_atom_t atom : *offered) names.push_back(requestor.nameOf(atom));
  return names;
}

SelectionText readSelectionText(SelectionName selection, std::size_t maxBytes, std::chrono::milliseconds patience,
                                std::stop_token stop) {
  SelectionRequestor requestor(nameOf(selection), patience);
  if (!requestor.isConnected()) return {std::nullopt, false};
  // Only a text format the owner offers is asked for: some owners answer any request with
  // the one thing they hold, a picture as readily as a text.
  auto offered = requestor.offeredFormats(stop);
  if (requestor.unanswered()) return {std::nullopt, false};
  auto isOffered = [&offered](xcb_atom_t format) {
    return !offered || std::find(offered->begin(), offered->end(), format) != offered->end();
  };
  for (const char* utf8 : {"UTF8_STRING", "text/plain;charset=utf-8"}) {
    xcb_atom_t format = requestor.atom(utf8);
    if (!isOffered(format)) continue;
    if (auto text = requestor.convert(format, maxBytes, stop)) return {clippedText(std::move(*text), maxBytes)};
    if (requestor.unanswered()) return {std::nullopt, false};
  }
  if (isOffered(XCB_ATOM_STRING)) {
    if (auto latin1 = requestor.convert(XCB_ATOM_STRING, maxBytes, stop)) {
      return {clippedText(latin1ToUTF8(*latin1), maxBytes)};
    }
  }
  return {std::nullopt, !requestor.unanswered()};
}

SelectionContent readClipboardContent(std::size_t maxBytes, std::chrono::milliseconds patience, std::stop_token stop) {
  SelectionRequestor requestor("CLIPBOARD", patience);
  if (!requestor.isConnected()) return {{}, false};
  auto offered = requestor.offeredFormats(stop);
  if (requestor.unanswered()) return {{}, false};
  std::vector<std::pair<xcb_atom_t, std::string>> named;
  if (!offered) {
    named.emplace_back(requestor.atom("UTF8_STRING"), "UTF8_STRING");  // an owner that lists nothing: its text
  } else {
    for (xcb_atom_t atom : *offered) named.emplace_back(atom, requestor.nameOf(atom));
  }
  // The text is taken once, in the best of its names the owner lists.
  std::string textName;
  for (const char* name : {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING"}) {
    if (std::any_of(named.begin(), named.end(), [name](const auto& offered) { return offered.second == name; })) {
      textName = name;
      break;
    }
  }
  SelectionContent content;
  std::size_t room = maxBytes;
  for (const auto& [atom, name] : named) {
    if (isBookkeeping(name)) continue;
    const bool text = name == textName;
    if (!text && isTextName(name)) continue;
    auto bytes = requestor.convert(atom, room, stop);
    if (requestor.unanswered()) {
      content.complete = false;
      break;
    }
    if (!bytes || bytes->size() > room) continue;  // refused, or more than is left of the limit
    room -= bytes->size();
    if (text) {
      content.formats.push_back({"text/plain", name == "STRING" ? latin1ToUTF8(*bytes) : std::move(*bytes)});
    } else {
      content.formats.push_back({name, std::move(*bytes)});
    }
  }
  return content;
}

}  // namespace vesk::x11
