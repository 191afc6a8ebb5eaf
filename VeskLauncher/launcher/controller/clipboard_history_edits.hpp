#pragma once
// The action list's changes to clipboard history: pinning, deleting and saving an entry as a
// snippet, each written through the model and answered with the toast that confirms it. Main
// thread only, as the model's writers are.
#include <optional>
#include <string>

#include "model/app_model.hpp"

namespace vesk::launcher {

// "Pinned to top" or "Unpinned".
std::string togglePin(AppModel& model, const ClipboardItem& entry);
// "Deleted from history"; the entry's picture goes with it.
std::string deleteFromHistory(AppModel& model, const ClipboardItem& entry);
// "Saved to snippets": a snippet of the entry's text in the "Saved from Clipboard"
// collection, made when missing. Nothing, and nothing saved, for a picture.
std::optional<std::string> saveAsSnippet(AppModel& model, const ClipboardItem& entry);

}  // namespace vesk::launcher
