/*
 * Supplies the fixed sample texts of the miniature. The rows are built on the first call and then
 * shared by reference; their order matters, because the content painter shows the first one as
 * selected and uses its tile in the detail pane.
 */
#include "settings/panes/appearance/preview/sample_rows.hpp"

#include "foundation/key_combo.hpp"

namespace vesk {

const std::vector<SampleRow>& sampleRows() {
  static const std::vector<SampleRow> rows{
      {"Firefox ESR", "/usr/share/applications", "App", "safari", {0.12, 0.53, 0.90, 1}, 3},
      {"Firefox Notes.txt", "~/Documents", "Text", "doc.text", {0.55, 0.57, 0.62, 1}, 3},
      {"Firefox Profile Manager", "/usr/share/applications", "App", "safari.fill", {0.45, 0.30, 0.85, 1}, 3},
  };
  return rows;
}

std::string previewFooterRight() {
  return "Open " + keyText(KeyCode::returnKey) + "   Actions " + keyText(KeyCode::k, KeyCombo::Modifiers::command);
}

std::string trailingLabel(const Theme& theme, int index, const SampleRow& row) {
  // `index` counts from 0 while the shortcuts count from 1, so the first row looks up the key
  // named "1".
  if (!theme.showsShortcuts) return row.kind;
  // The digit keys' codes, read back from their names.
  return keyText(*KeyCode::code(std::to_string(index + 1)), KeyCombo::Modifiers::command);
}

}  // namespace vesk
