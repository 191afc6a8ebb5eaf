#pragma once
// The real parts a snippet expander works over on an X server, for a test fixture to build its
// expander on with a key tap and a secure-field watch of its choosing: the model over a data
// folder of the test's own, Qt's scheduler and clipboard, XTest keys, the active window and
// text insertion. Construct after the QApplication; main thread only.
#include <memory>
#include <vector>

#include "model/app_model.hpp"
#include "platform/expected_key_events.hpp"
#include "platform/qt/qt_clipboard.hpp"
#include "platform/qt/qt_scheduler.hpp"
#include "platform/testing/fake_folder_watcher.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/x11/x11_active_application.hpp"
#include "platform/x11/x11_input_trust.hpp"
#include "platform/x11/x11_key_poster.hpp"
#include "services/text_inserter.hpp"
#include "support/file_bytes.hpp"
#include "support/temp_folder.hpp"
#include "ui/fill_in/fill_in_prompt.hpp"

namespace vesk::testing {

struct X11ExpanderParts {
  // Writes one collection of `snippets` with the prefix ";" and loads the model over it.
  void loadSnippets(std::vector<Snippet> snippets) {
    SnippetCollection collection;
    collection.prefix = ";";
    collection.snippets = std::move(snippets);
    put(folder / "snippets.json", nlohmann::json(std::vector<SnippetCollection>{collection}).dump());
    model = std::make_unique<AppModel>(AppModelServices{folder.path(), scheduler, watcher, trust});
  }

  TempFolder folder;
  QtScheduler scheduler;
  FakeFolderWatcher watcher;
  X11InputTrust trust;
  std::unique_ptr<AppModel> model;
  QtClipboard clipboard;
  ExpectedKeyEvents expected;
  X11KeyPoster keys{expected};
  X11ActiveApplicationTracker tracker;
  RecordingNotifications notifications;
  TextInserter inserter{TextInserterServices{clipboard, keys, tracker, scheduler, notifications}};
  WindowFillInPrompter prompter;
};

}  // namespace vesk::testing
