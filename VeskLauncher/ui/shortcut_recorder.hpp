#pragma once
// The control that records a keyboard shortcut, and what the first-run window and Settings ›
// General say beside the launcher's shortcut when the system refused it. Main thread only; the
// texts are pure.
#include <memory>
#include <optional>
#include <string>

#include <QWidget>

#include "foundation/key_combo.hpp"
#include "ui/binding.hpp"

class QPushButton;

namespace vesk {

class Beeper;
class HotKeySuspension;
class RecorderKeyCatcher;
class SymbolButton;
class SymbolIcons;
class TokenLabel;

// The control that sets a keyboard shortcut: a button showing the combination ("Record
// Shortcut" without one) that, once clicked, shows "Type shortcut…" and records the next
// accepted key press (recorderOutcome), and a clear button where the shortcut may be
// removed. Global hot keys are suspended, and the keyboard taken for its window, exactly
// while it records: an accepted key, Escape, a second click, the recorder's hiding (its
// window closed, its pane left), its window's deactivation or its destruction resumes them.
// Main thread only.
struct ShortcutRecorderServices {
  HotKeySuspension& hotKeys;
  Beeper& beeper;
  SymbolIcons& symbols;
};

class ShortcutRecorder final : public QWidget {
 public:
  // A shortcut that must stay set uses requiredValue() over its binding, with clearing off.
  ShortcutRecorder(Binding<std::optional<KeyCombo>> combo, bool allowsClearing, ShortcutRecorderServices services,
                   QWidget* parent = nullptr);
  ~ShortcutRecorder() override;

  // Shows the binding's value without writing it.
  void refresh();
  bool isRecording() const { return catcher_ != nullptr; }

  QPushButton* recordButton() const { return record_; }
  SymbolButton* clearButton() const { return clear_; }

 protected:
  bool event(QEvent* event) override;

 private:
  // The record button takes the settings palette, so it matches the window in both schemes.
  void applyButtonColours();
  void toggleRecording();
  void handle(const PressedKey& key);
  void stopRecording();

  Binding<std::optional<KeyCombo>> combo_;
  bool allowsClearing_;
  ShortcutRecorderServices services_;
  std::unique_ptr<RecorderKeyCatcher> catcher_;
  QPushButton* record_ = nullptr;
  SymbolButton* clear_ = nullptr;
};

// What the first-run window and Settings › General say beside the launcher's shortcut when
// the system refused to register it, most often because another program (the desktop's
// window menu on Alt+Space) holds it. Main thread only (showShortcutState); the text is pure.

// "Another program uses Alt+Space. Choose another shortcut." while `refused` is the shortcut
// set now; nothing otherwise (a refusal of an earlier shortcut no longer counts).
std::optional<std::string> shortcutTakenMessage(const KeyCombo& hotkey, const std::optional<KeyCombo>& refused);

// Puts the message on `label` in the warning colour, or `usual` in the label's own colour.
void showShortcutState(TokenLabel& label, const std::optional<std::string>& taken, const std::string& usual);

}  // namespace vesk
