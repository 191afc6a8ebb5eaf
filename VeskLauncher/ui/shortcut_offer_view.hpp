#pragma once
// What the user adds to the desktop so that the launcher's shortcut reaches the application,
// under the shortcut in the first-run window and in Settings › General: GNOME's button, or a
// line to copy with its Copy button, and the last failure of the button in the warning colour.
// Hidden while there is nothing to offer. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include <QWidget>

#include "ui/session_texts.hpp"

namespace vesk {

class ControlButton;
class CopyBox;
class TextClipboard;
class TokenLabel;

class ShortcutOfferView final : public QWidget {
 public:
  // `addToGnome` runs on a press of GNOME's button.
  ShortcutOfferView(TextClipboard& clipboard, std::function<void()> addToGnome, QWidget* parent = nullptr);

  // `gnomeAdded` turns the button into a done mark; `failure` is shown under it.
  void showOffer(const ShortcutOffer& offer, bool gnomeAdded, const std::optional<std::string>& failure);

  ControlButton* gnomeButton() const { return gnomeButton_; }
  CopyBox* copyBox() const { return copyBox_; }
  TokenLabel* failureLabel() const { return failure_; }

 private:
  TextClipboard& clipboard_;
  ShortcutOffer shown_;
  ControlButton* gnomeButton_ = nullptr;
  CopyBox* copyBox_ = nullptr;
  TokenLabel* failure_ = nullptr;
};

}  // namespace vesk
