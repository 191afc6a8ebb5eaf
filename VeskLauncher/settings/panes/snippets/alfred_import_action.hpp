#pragma once
// "Import Alfred…": lets the user choose snippet exports (*.alfredsnippets, *.zip, several
// at once), imports each into the model's collections and selects the last one imported;
// a failure is left in the state's importError. A cancelled picker changes nothing. Main
// thread only; the picker is modal.
#include <filesystem>

#include "model/app_model.hpp"
#include "platform/file_picker.hpp"
#include "settings/panes/snippets/snippets_pane_state.hpp"

namespace vesk {

// What the picker is asked.
PickRequest alfredImportRequest();

void importAlfredSnippets(FilePicker& picker, AppModel& model, SnippetsPaneState& state,
                          const std::filesystem::path& temporaryFolder);

}  // namespace vesk
