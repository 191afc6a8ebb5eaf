/*
 * Follows and sets the clipboard through one template, instantiated for each of the two protocols
 * by way of a struct that names its types and calls. Incoming content arrives in steps: an offer
 * is introduced, its formats gather under it, and a selection event makes it current and hands the
 * formats to the base class, which tells the observers. Outgoing content goes the other way:
 * offer() registers a source and the base keeps the bytes, until a send event asks for one format
 * and a PipeWriter carries it into the pipe. Sources and held bytes change together, in the same
 * handlers.
 */
#include "platform/wayland/data_control_device.hpp"

#include <unistd.h>

#include <algorithm>
#include <map>

#include <wayland-client.h>

#include "ext-data-control-v1-client-protocol.h"
#include "foundation/standard_error.hpp"
#include "platform/wayland/pipe_writer.hpp"
#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace vesk::wayland {

namespace {

// No more formats of one copy are kept: a program that offers more is broken or hostile.
constexpr std::size_t kMaxFormats = 256;

// The two protocols differ in their names alone; each is told to the one form below by these.
struct ExtDataControl {
  using Manager = ext_data_control_manager_v1;
  using Device = ext_data_control_device_v1;
  using Offer = ext_data_control_offer_v1;
  using DeviceListener = ext_data_control_device_v1_listener;
  using OfferListener = ext_data_control_offer_v1_listener;
  using Source = ext_data_control_source_v1;
  using SourceListener = ext_data_control_source_v1_listener;
  static constexpr std::string_view name = "ext-data-control-v1";
  static constexpr std::uint32_t version = 1;
  // Equal to `version`, so canOffer() holds for the primary selection on any live device of this
  // protocol.
  static constexpr std::uint32_t primaryVersion = 1;
  static const wl_interface& manager() { return ext_data_control_manager_v1_interface; }
  static Device* deviceFor(Manager* manager, wl_seat* seat) {
    return ext_data_control_manager_v1_get_data_device(manager, seat);
  }
  static void listen(Device* device, const DeviceListener* listener, void* data) {
    ext_data_control_device_v1_add_listener(device, listener, data);
  }
  static void listen(Offer* offer, const OfferListener* listener, void* data) {
    ext_data_control_offer_v1_add_listener(offer, listener, data);
  }
  static void receive(Offer* offer, const char* format, int fd) {
    ext_data_control_offer_v1_receive(offer, format, fd);
  }
  static Source* sourceFor(Manager* manager) { return ext_data_control_manager_v1_create_data_source(manager); }
  static void listen(Source* source, const SourceListener* listener, void* data) {
    ext_data_control_source_v1_add_listener(source, listener, data);
  }
  static void offer(Source* source, const char* format) { ext_data_control_source_v1_offer(source, format); }
  static void select(Device* device, Source* source) { ext_data_control_device_v1_set_selection(device, source); }
  static void selectPrimary(Device* device, Source* source) {
    ext_data_control_device_v1_set_primary_selection(device, source);
  }
  static void destroy(Source* source) { ext_data_control_source_v1_destroy(source); }
  static void destroy(Manager* manager) { ext_data_control_manager_v1_destroy(manager); }
  static void destroy(Device* device) { ext_data_control_device_v1_destroy(device); }
  static void destroy(Offer* offer) { ext_data_control_offer_v1_destroy(offer); }
};

// Carries the same member names as ExtDataControl, because ProtocolDevice reaches both through
// `P`: a call the template comes to use is needed in both, or one instantiation does not compile.
struct WlrDataControl {
  using Manager = zwlr_data_control_manager_v1;
  using Device = zwlr_data_control_device_v1;
  using Offer = zwlr_data_control_offer_v1;
  using DeviceListener = zwlr_data_control_device_v1_listener;
  using OfferListener = zwlr_data_control_offer_v1_listener;
  using Source = zwlr_data_control_source_v1;
  using SourceListener = zwlr_data_control_source_v1_listener;
  static constexpr std::string_view name = "wlr-data-control-unstable-v1";
  static constexpr std::uint32_t version = 2;         // 2 tells of the primary selection too
  static constexpr std::uint32_t primaryVersion = 2;  // and offers it
  static const wl_interface& manager() { return zwlr_data_control_manager_v1_interface; }
  static Device* deviceFor(Manager* manager, wl_seat* seat) {
    return zwlr_data_control_manager_v1_get_data_device(manager, seat);
  }
  static void listen(Device* device, const DeviceListener* listener, void* data) {
    zwlr_data_control_device_v1_add_listener(device, listener, data);
  }
  static void listen(Offer* offer, const OfferListener* listener, void* data) {
    zwlr_data_control_offer_v1_add_listener(offer, listener, data);
  }
  static void receive(Offer* offer, const char* format, int fd) {
    zwlr_data_control_offer_v1_receive(offer, format, fd);
  }
  static Source* sourceFor(Manager* manager) { return zwlr_data_control_manager_v1_create_data_source(manager); }
  static void listen(Source* source, const SourceListener* listener, void* data) {
    zwlr_data_control_source_v1_add_listener(source, listener, data);
  }
  static void offer(Source* source, const char* format) { zwlr_data_control_source_v1_offer(source, format); }
  static void select(Device* device, Source* source) { zwlr_data_control_device_v1_set_selection(device, source); }
  static void selectPrimary(Device* device, Source* source) {
    zwlr_data_control_device_v1_set_primary_selection(device, source);
  }
  static void destroy(Source* source) { zwlr_data_control_source_v1_destroy(source); }
  static void destroy(Manager* manager) { zwlr_data_control_manager_v1_destroy(manager); }
  static void destroy(Device* device) { zwlr_data_control_device_v1_destroy(device); }
  static void destroy(Offer* offer) { zwlr_data_control_offer_v1_destroy(offer); }
};

template <class P>
class ProtocolDevice final : public DataControlDevice {
 public:
  using Manager = typename P::Manager;
  using Device = typename P::Device;
  using Offer = typename P::Offer;
  using Source = typename P::Source;

  // Takes over `manager` and `seat`, which the destructor releases; `connection` is borrowed and
  // must outlive the device.
  ProtocolDevice(WaylandConnection& connection, Manager* manager, wl_seat* seat)
      : connection_(connection), manager_(manager), seat_(seat) {
    // Static because libwayland keeps the pointer to the listener, not a copy of it: a local one
    // would dangle once the constructor returns.
    static const typename P::DeviceListener listener = {
        .data_offer = &ProtocolDevice::introduced,
        .selection = &ProtocolDevice::selection,
        .finished = &ProtocolDevice::finished,
        .primary_selection = &ProtocolDevice::primarySelection,
    };
    device_ = P::deviceFor(manager_, seat_);
    P::listen(device_, &listener, this);
    // The compositor tells the content at hand at once; what it tells after that is a change.
    connection_.sync([this, alive = std::weak_ptr<bool>(alive_)] {
      // The callback may run after the device is gone. `alive_` dies with the device, so lock()
      // then fails and `this` is not touched.
      if (alive.lock()) settled_ = true;
    });
  }

  // What was made from the manager goes before the manager itself. finished() may already have
  // nulled the sources, the current offer and the device, hence the tests for null.
  ~ProtocolDevice() override {
    for (Source*& source : sources_) drop(source);
    for (auto& [offer, formats] : introduced_) P::destroy(offer);
    if (current_) P::destroy(current_);
    if (device_) P::destroy(device_);
    P::destroy(manager_);
    wl_seat_destroy(seat_);
  }

  std::string_view protocol() const override { return P::name; }

  // Takes over `fd` on both paths, so the caller must not close it again. True means the request
  // was made, not that the owner will answer it.
  bool receive(const std::string& format, int fd) override {
    if (!current_) {
      ::close(fd);
      return false;
    }
    P::receive(current_, format.c_str(), fd);
    ::close(fd);  // libwayland sends a duplicate when the request goes out
    return true;
  }

  bool canOffer(Selection which) const override {
    // Asks the proxy for the version really bound, which can be lower than P::version: a wlr
    // device at version 1 gives 1 >= 2, so the primary selection is refused while the clipboard
    // still works.
    return device_ && (which == Selection::clipboard ||
                       wl_proxy_get_version(reinterpret_cast<wl_proxy*>(device_)) >= P::primaryVersion);
  }

  bool offer(Selection which, ClipboardSnapshot content) override {
    if (!canOffer(which)) return false;
    static const typename P::SourceListener listener = {
        .send = &ProtocolDevice::send,
        .cancelled = &ProtocolDevice::cancelled,
    };
    // Stays null for empty content: selecting a null source is how the protocols clear a
    // selection.
    Source* source = nullptr;
    if (!content.empty()) {
      source = P::sourceFor(manager_);
      P::listen(source, &listener, this);
      // Formats are announced before the source is selected, as the protocols treat an offer made
      // after that as an error. The loop also has to read `content` before it is moved into
      // hold().
      for (const ClipboardFormat& format : content) P::offer(source, format.mimeType.c_str());
    }
    if (which == Selection::clipboard) {
      P::select(device_, source);
    } else {
      P::selectPrimary(device_, source);
    }
    // The content replaced is ours no longer, whoever asked for it last.
    Source*& held = sources_[which == Selection::clipboard ? 0 : 1];
    // The old source goes after the new one is selected, so that the selection is not left without
    // a source between the two requests.
    drop(held);
    held = source;
    // The bytes are stored before control returns to the event loop, so a send event for the new
    // source finds them.
    hold(which, source ? std::optional(std::move(content)) : std::nullopt);
    connection_.flush();  // other programs get the content at once, not on the loop's next sleep
    return true;
  }

 private:
  static void introduced(void* data, Device*, Offer* offer) {
    auto* self = static_cast<ProtocolDevice*>(data);
    static const typename P::OfferListener listener = {.offer = &ProtocolDevice::offered};
    self->introduced_.emplace(offer, std::vector<std::string>{});
    // The listener is attached within this handler because the format events follow it, and
    // libwayland drops events for an object that has no listener.
    P::listen(offer, &listener, self);
  }

  static void offered(void* data, Offer* offer, const char* format) {
    auto* self = static_cast<ProtocolDevice*>(data);
    auto found = self->introduced_.find(offer);
    // With 256 formats kept, the 257th and later ones are ignored; the offer itself stays usable.
    if (found == self->introduced_.end() || found->second.size() >= kMaxFormats) return;
    found->second.emplace_back(format);
  }

  static void selection(void* data, Device*, Offer* offer) {
    auto* self = static_cast<ProtocolDevice*>(data);
    // The previous offer is destroyed here, since `current_` is its one owner once it has left
    // `introduced_`.
    if (self->current_) P::destroy(self->current_);
    self->current_ = offer;
    std::vector<std::string> formats;
    // A null `offer` means an empty clipboard: `formats` then stays empty, and receive() refuses
    // until the next selection.
    if (auto found = self->introduced_.find(offer); offer && found != self->introduced_.end()) {
      formats = std::move(found->second);
      self->introduced_.erase(found);
    }
    // Comes last, since observers run inside this call: one that calls receive() at once already
    // reaches the new offer.
    self->selected(std::move(formats), self->settled_);
  }

  // The primary selection is not followed: its offer is let go at once.
  static void primarySelection(void* data, Device*, Offer* offer) {
    auto* self = static_cast<ProtocolDevice*>(data);
    if (!offer) return;
    // Forgotten before it is destroyed, or the destructor would destroy the same offer again.
    self->introduced_.erase(offer);
    P::destroy(offer);
  }

  // Which of the selections `source` is offered as; nothing for a source no longer held.
  std::optional<Selection> offeredAs(Source* source) const {
    // The test for null matters because an unused slot is null too, and a null `source` would
    // match it.
    if (source && source == sources_[0]) return Selection::clipboard;
    if (source && source == sources_[1]) return Selection::primary;
    return std::nullopt;
  }

  static void send(void* data, Source* source, const char* format, int fd) {
    auto* self = static_cast<ProtocolDevice*>(data);
    if (auto which = self->offeredAs(source)) {
      // The class name is needed because the static send() here hides the one of the base, which
      // takes over `fd`.
      self->DataControlDevice::send(*which, format, fd);
    } else {
      ::close(fd);
    }
  }

  static void cancelled(void* data, Source* source) {
    auto* self = static_cast<ProtocolDevice*>(data);
    if (auto which = self->offeredAs(source)) {
      // `which` is a copy taken beforehand, so it still names the selection after drop() has
      // nulled the slot.
      self->drop(self->sources_[*which == Selection::clipboard ? 0 : 1]);
      self->hold(*which, std::nullopt);
    } else {
      P::destroy(source);
    }
  }

  // Takes the slot by reference so that it is null afterwards, which keeps a later drop() or the
  // destructor from destroying the source twice.
  static void drop(Source*& source) {
    if (source) P::destroy(source);
    source = nullptr;
  }

  // Leaves the object alive but inert: with `device_` and `current_` null, canOffer(), offer() and
  // receive() return false. The manager and the seat stay until the destructor.
  static void finished(void* data, Device*) {
    auto* self = static_cast<ProtocolDevice*>(data);
    for (Source*& source : self->sources_) drop(source);
    self->hold(Selection::clipboard, std::nullopt);
    self->hold(Selection::primary, std::nullopt);
    printErrorLine(std::string("Vesk Launcher: the compositor ended the clipboard's data control (") +
                   std::string(P::name) + "): copies are no longer recorded");
    if (self->current_) P::destroy(self->current_);
    self->current_ = nullptr;
    P::destroy(self->device_);
    self->device_ = nullptr;
    // Empties the formats without telling observers, as the loss of the device is not a copy.
    self->selected({}, false);
  }

  WaylandConnection& connection_;
  Manager* manager_;
  wl_seat* seat_;
  Device* device_ = nullptr;
  Offer* current_ = nullptr;                               // the clipboard's content
  Source* sources_[2] = {nullptr, nullptr};                // what this process offers, by selection
  std::map<Offer*, std::vector<std::string>> introduced_;  // offers whose role is not told yet
  // While false, selection() records formats without notifying; set once the sync begun in the
  // constructor completes.
  bool settled_ = false;
  // Its lifetime is what counts; the bool inside is not read.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class P>
std::unique_ptr<DataControlDevice> deviceOver(WaylandConnection& connection) {
  auto* manager = reinterpret_cast<typename P::Manager*>(connection.bind(P::manager(), 1, P::version));
  if (!manager) return nullptr;
  auto* seat = reinterpret_cast<wl_seat*>(connection.bind(wl_seat_interface, 1, 1));
  if (!seat) {
    // No ProtocolDevice exists yet to own the manager, so it is released here.
    P::destroy(manager);
    return nullptr;
  }
  return std::make_unique<ProtocolDevice<P>>(connection, manager, seat);
}

}  // namespace

// Owns `fd`: either the PipeWriter takes it or it is closed, so that the requester sees the end of
// the pipe instead of waiting. The format must match exactly, and the first match is used if one
// is listed twice.
void DataControlDevice::send(Selection which, const std::string& format, int fd) {
  if (const ClipboardSnapshot* held = offered(which)) {
    auto found = std::find_if(held->begin(), held->end(),
                              [&](const ClipboardFormat& offered) { return offered.mimeType == format; });
    if (found != held->end()) {
      ++sends_;
      // The writer takes the bytes by value, so a write under way finishes with the old content
      // even if hold() replaces it meanwhile.
      PipeWriter::start(fd, found->data, readerPatience, writers_);
      return;
    }
  }
  ::close(fd);
}

// The second protocol is tried whenever the first gives nothing, be it for want of a manager or of
// a seat; without a seat both attempts fail and the result is null.
std::unique_ptr<DataControlDevice> DataControlDevice::create(WaylandConnection& connection) {
  if (auto device = deviceOver<ExtDataControl>(connection)) return device;
  return deviceOver<WlrDataControl>(connection);
}

}  // namespace vesk::wayland
