// The launcher's key table: which key with which modifiers is a launcher command, a Ctrl
// shortcut, a numbered row, or only text editing.
#include <gtest/gtest.h>

#include "launcher/controller/key_table.hpp"

namespace vesk::launcher {
namespace {

// Runs launcherKey over a table of key and modifier pairs and compares each answer with the
// expected editing command, shortcut or numbered row. It needs no panel, because the answer
// depends on the two arguments alone. Neighbouring cases often differ by a single modifier, which
// pins down where a launcher key turns into text editing.
TEST(KeyTable, KeysAndModifiersToWhatTheyDo) {
  using M = Qt::KeyboardModifier;
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    // Empty means that the launcher does not claim the key and the field may use it. Return gives
    // insertNewline with Shift and Option too, so a caller that treats those differently must look
    // at the modifiers itself.
    std::optional<LauncherKey> does;
  } cases[] = {
      {Qt::Key_Up, M::NoModifier, EditingCommand::moveUp},
      {Qt::Key_Down, M::ShiftModifier, EditingCommand::moveDown},
      {Qt::Key_Enter, M::KeypadModifier, EditingCommand::insertNewline},
      {Qt::Key_Return, M::ShiftModifier | M::AltModifier, EditingCommand::insertNewline},
      {Qt::Key_Backtab, M::ShiftModifier, EditingCommand::insertTab},
      {Qt::Key_Right, M::NoModifier, EditingCommand::moveRight},
      {Qt::Key_Right, M::ShiftModifier, std::nullopt},  // selects text
      {Qt::Key_Left, M::MetaModifier, std::nullopt},
      {Qt::Key_Backspace, M::NoModifier, EditingCommand::deleteBackward},
      {Qt::Key_Backspace, M::ControlModifier, std::nullopt},  // the field deletes a word
      {Qt::Key_Return, M::ControlModifier | M::ShiftModifier, Shortcut::perform},
      {Qt::Key_Enter, M::ControlModifier | M::KeypadModifier, Shortcut::perform},
      {Qt::Key_Delete, M::ControlModifier | M::ShiftModifier, Shortcut::deleteItem},
      {Qt::Key_Delete, M::ControlModifier, std::nullopt},  // the field deletes the next word
      {Qt::Key_Delete, M::ShiftModifier, std::nullopt},
      {Qt::Key_Down, M::ControlModifier, Shortcut::openFolder},
      {Qt::Key_K, M::ControlModifier, Shortcut::toggleActions},
      {Qt::Key_W, M::ControlModifier, Shortcut::hide},
      {Qt::Key_Comma, M::ControlModifier, Shortcut::preferences},
      {Qt::Key_K, M::NoModifier, std::nullopt},
      {Qt::Key_Z, M::ControlModifier, std::nullopt},
      {Qt::Key_3, M::ControlModifier, NumberedRow{3}},
      {Qt::Key_9, M::ControlModifier | M::KeypadModifier, NumberedRow{9}},
      {Qt::Key_3, M::ControlModifier | M::ShiftModifier, std::nullopt},
      {Qt::Key_0, M::ControlModifier, std::nullopt},
      {Qt::Key_3, M::NoModifier, std::nullopt},
  };
  // The cases have no names, so a failure prints the numeric key and modifiers to identify the
  // row.
  for (const auto& c : cases)
    EXPECT_EQ(launcherKey(c.key, c.modifiers), c.does) << "key " << c.key << " with " << c.modifiers.toInt();
}

}  // namespace
}  // namespace vesk::launcher
