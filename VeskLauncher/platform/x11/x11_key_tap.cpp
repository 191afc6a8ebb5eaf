/*
 * Turns the raw input a reader thread queues into tap events for one handler on the main thread.
 * install() starts the reader, then builds the decoder from the keymap and locks the reader
 * fetched. Each wake-up from the reader is posted to the main thread as a call of
 * deliverPending(), which drains the queue through the decoder.
 */
#include "platform/x11/x11_key_tap.hpp"

#include <QMetaObject>

namespace vesk {

namespace {

constexpr std::uint32_t leftButton = 1;
constexpr std::uint32_t rightButton = 3;

}  // namespace

X11KeyTap::X11KeyTap(ExpectedKeyEvents& expected) : expected_(expected) {}

X11KeyTap::~X11KeyTap() { remove(); }

bool X11KeyTap::install(Handler handler) {
  handler_ = std::move(handler);
  // A second install only replaces the handler; the running reader and its decoder stay.
  if (reader_) return true;
  reader_ = X11RawInputReader::start(expected_, [this] {
    QMetaObject::invokeMethod(
        &mainThread_, [this] { deliverPending(); }, Qt::QueuedConnection);
  });
  if (!reader_) return false;
  // A wake-up queued by now runs only once control is back in the event loop, so deliverPending()
  // finds a decoder wherever there is a reader.
  decoder_ = std::make_unique<XkbKeyDecoder>(reader_->initialKeymap(), reader_->initialLocks());
  return true;
}

void X11KeyTap::remove() {
  reader_.reset();  // joins the reader thread: no wake-up comes after this
  decoder_.reset();
}

void X11KeyTap::deliverPending() {
  if (!reader_) return;
  // The queue is taken whole; input pushed meanwhile finds it empty and brings a wake-up of its
  // own.
  for (RawInput& input : reader_->take()) {
    // The handler may remove the tap; what was read with it goes with it.
    if (!reader_) return;
    switch (input.kind) {
      case RawInput::Kind::keymap: decoder_->setKeymap(std::move(input.keymap)); break;
      case RawInput::Kind::keySymbols: decoder_->bindSymbols(input.detail, input.symbolsPerKey, input.symbols); break;
      case RawInput::Kind::keyPress:
      case RawInput::Kind::keyRelease: {
        bool press = input.kind == RawInput::Kind::keyPress;
        auto event = decoder_->key(input.detail, press);
        if (input.seen == ExpectedKeyEvents::Seen::holdBegan) {
          TapEvent began;
          began.type = TapEvent::Type::holdBegan;
          handler_(began);
          break;
        }
        if (input.seen == ExpectedKeyEvents::Seen::posted || !event) break;
        event->secureInput = input.focusIsPasswordPrompt;
        handler_(*event);
        break;
      }
      case RawInput::Kind::buttonPress:
        if (input.detail == leftButton || input.detail == rightButton) {
          TapEvent click;
          click.type = TapEvent::Type::mouseDown;
          handler_(click);
        }
        break;
    }
  }
}

}  // namespace vesk
