#pragma once
// "Import Alfred…": what the picker is asked (snippet exports, *.alfredsnippets or *.zip,
// several at once), and how the collections an import brought are added to the model. Main
// thread only; the import itself runs in a SnippetImportJob.
#include "model/app_model.hpp"
#include "platform/file_picker.hpp"
#include "settings/panes/snippets/snippet_files_import.hpp"
#include "settings/panes/snippets/snippets_pane_state.hpp"

namespace vesk {

PickRequest alfredImportRequest();

// Appends every imported collection to the model's collections as they are now (another
// program may have changed them while the import ran), selects the last one and leaves a
// failure in the state's importError.
void addImportedFiles(AppModel& model, SnippetsPaneState& state, ImportedFiles imported);

}  // namespace vesk
