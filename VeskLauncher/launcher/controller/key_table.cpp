/*
 * Turns a key press and its modifiers into at most one launcher command. The keypad flag is
 * dropped first, then the digits are tried, then the table is walked in order and the first entry
 * whose key and modifier rule both match wins. Keys listed twice, such as Return or Down, have
 * rules that cannot both hold (noCtrl and ctrl), so their order in the table is free. An empty
 * result means that nothing is bound.
 */
#include "launcher/controller/key_table.hpp"

namespace vesk::launcher {

namespace {

// Which modifiers a binding accepts.
enum class Held {
  noCtrl,     // anything but Ctrl
  nothing,    // none of Ctrl, Shift, Alt and Super
  ctrl,       // Ctrl, with anything else
  onlyCtrl,   // Ctrl alone
  ctrlShift,  // Ctrl and Shift, with anything else
};

struct Binding {
  int key;
  Held held;
  LauncherKey does;
};

const Binding kBindings[] = {
    {Qt::Key_Up, Held::noCtrl, EditingCommand::moveUp},
    {Qt::Key_Down, Held::noCtrl, EditingCommand::moveDown},
    {Qt::Key_PageUp, Held::noCtrl, EditingCommand::pageUp},
    {Qt::Key_PageDown, Held::noCtrl, EditingCommand::pageDown},
    {Qt::Key_Return, Held::noCtrl, EditingCommand::insertNewline},
    {Qt::Key_Enter, Held::noCtrl, EditingCommand::insertNewline},
    {Qt::Key_Tab, Held::noCtrl, EditingCommand::insertTab},
    {Qt::Key_Backtab, Held::noCtrl, EditingCommand::insertTab},
    {Qt::Key_Escape, Held::noCtrl, EditingCommand::cancel},
    {Qt::Key_Right, Held::nothing, EditingCommand::moveRight},
    {Qt::Key_Left, Held::nothing, EditingCommand::moveLeft},
    {Qt::Key_Backspace, Held::noCtrl, EditingCommand::deleteBackward},

    {Qt::Key_Return, Held::ctrl, Shortcut::perform},
    {Qt::Key_Enter, Held::ctrl, Shortcut::perform},
    {Qt::Key_Delete, Held::ctrlShift, Shortcut::deleteItem},
    {Qt::Key_Down, Held::ctrl, Shortcut::openFolder},
    {Qt::Key_Up, Held::ctrl, Shortcut::folderUp},
    {Qt::Key_K, Held::ctrl, Shortcut::toggleActions},
    {Qt::Key_Y, Held::ctrl, Shortcut::preview},
    {Qt::Key_I, Held::ctrl, Shortcut::properties},
    {Qt::Key_P, Held::ctrl, Shortcut::togglePin},
    {Qt::Key_E, Held::ctrl, Shortcut::editSnippet},
    {Qt::Key_C, Held::ctrl, Shortcut::copy},
    {Qt::Key_Comma, Held::ctrl, Shortcut::preferences},
    {Qt::Key_Q, Held::ctrl, Shortcut::hide},
    {Qt::Key_W, Held::ctrl, Shortcut::hide},
    {Qt::Key_H, Held::ctrl, Shortcut::hide},
};

bool accepts(Held held, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  switch (held) {
    case Held::noCtrl: return !ctrl;
    case Held::nothing:
      return !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier));
    case Held::ctrl: return ctrl;
    // Compares the whole set, so one extra flag refuses the key; the ctrl rule above would let it
    // pass.
    case Held::onlyCtrl: return modifiers == Qt::ControlModifier;
    case Held::ctrlShift: return ctrl && modifiers.testFlag(Qt::ShiftModifier);
  }
  return false;
}

}  // namespace

std::optional<LauncherKey> launcherKey(int key, Qt::KeyboardModifiers modifiers) {
  // Without this, Ctrl with a keypad digit would carry two flags and fail the onlyCtrl test.
  modifiers &= ~Qt::KeypadModifier;
  // Qt numbers the digit keys consecutively, so Key_3 - Key_0 is 3. Key_0 is left out, and
  // Ctrl+Shift+3 finds nothing here or in the table.
  if (key >= Qt::Key_1 && key <= Qt::Key_9 && accepts(Held::onlyCtrl, modifiers)) return NumberedRow{key - Qt::Key_0};
  for (const Binding& binding : kBindings)
    if (binding.key == key && accepts(binding.held, modifiers)) return binding.does;
  return std::nullopt;
}

}  // namespace vesk::launcher
