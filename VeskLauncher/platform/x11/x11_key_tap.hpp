#pragma once
// The key tap on X11: key and button presses read by X11RawInputReader on its own
// connections and thread, decoded here on the main thread in the order they happened, with
// the modifier state the decoder keeps. Keys this program posted (announced to the shared
// ExpectedKeyEvents, and told by the reader as the server reports them) are not reported, yet
// still move the modifier state; the mark of a hold the poster took is reported as
// TapEvent::Type::holdBegan, in its place.
// Construct after QCoreApplication; main thread only.
#include <memory>

#include <QObject>

#include "platform/expected_key_events.hpp"
#include "platform/key_tap.hpp"
#include "platform/x11/x11_raw_input_reader.hpp"

namespace vesk {

class X11KeyTap final : public KeyTap {
 public:
  explicit X11KeyTap(ExpectedKeyEvents& expected);
  ~X11KeyTap() override;
  X11KeyTap(const X11KeyTap&) = delete;
  X11KeyTap& operator=(const X11KeyTap&) = delete;

  bool install(Handler handler) override;
  void remove() override;
  bool isInstalled() const override { return reader_ != nullptr; }

 private:
  void deliverPending();

  ExpectedKeyEvents& expected_;
  Handler handler_;
  std::unique_ptr<X11RawInputReader> reader_;
  std::unique_ptr<XkbKeyDecoder> decoder_;
  QObject mainThread_;  // receives the reader's wake-ups; queued ones die with it
};

}  // namespace vesk
