#pragma once
// What the launcher puts into the window the user came from: clipboard entries pasted with
// a synthetic Ctrl+V (Shift+Insert in terminals and where the application cannot be known,
// with a text also offered as the PRIMARY selection), text and snippets through the snippet
// expander, and plain copies. Every paste goes to the window that was active when the panel
// was shown, made active again first. Where no synthetic key reaches that window, or nothing
// reads the entry after the key, the entry stays on the clipboard and the user is told how to
// paste it, told no more once it is read after all. Main thread only; the controller owns one.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/weak_self.hpp"
#include "model/app_model.hpp"
#include "platform/active_application.hpp"
#include "platform/clipboard.hpp"
#include "platform/key_poster.hpp"
#include "platform/notifications.hpp"
#include "platform/scheduler.hpp"
#include "services/paste_advice.hpp"
#include "services/snippet_expander.hpp"

namespace vesk {

struct PasterServices {
  AppModel& model;
  Scheduler& scheduler;
  Clipboard& clipboard;
  KeyPoster& keys;
  ActiveApplicationTracker& applications;
  SnippetExpander& snippets;
  Notifications& notifications;
};

class Paster final {
 public:
  static constexpr std::chrono::milliseconds kPasteDelay{80};
  static constexpr std::chrono::milliseconds kActivationWait{300};
  static constexpr std::chrono::milliseconds kCopyQuietWindow{1000};

  explicit Paster(PasterServices services);
  ~Paster();
  Paster(const Paster&) = delete;
  Paster& operator=(const Paster&) = delete;

  // The panel is being shown: the active window is where pastes will go.
  void rememberActiveWindow();
  // The panel has gone: the window it was shown over gets the keyboard back, unless it has it.
  void returnKeyboard();

  void paste(const ClipboardItem& entry, bool plain);
  // Puts the entry on the clipboard (a picture as one unless `plain`); the clipboard monitor
  // does not take it back into the history.
  void copy(const ClipboardItem& entry, bool plain);
  void copyText(const std::string& text);
  void insertText(const std::string& text);
  void pasteSnippet(const std::string& content, const std::string& name);

 private:
  // Returns the focus to the window that was active when the panel was shown, then runs
  // `then` once it is active again (or after kActivationWait).
  void returnToPreviousWindow(std::function<void()> then);
  void awaitActivation(WindowId window, std::chrono::milliseconds waited, std::function<void()> then);
  void pasteIntoActiveWindow(const ClipboardItem& entry, bool plain);
  // Runs `then` at the first look at which `done` holds, looking now and then every
  // kActivationPoll, or once `limit` has passed.
  void awaitRead(std::function<bool(Paster&)> done, std::chrono::milliseconds limit, std::function<void()> then);

  PasterServices services_;
  PasteAdvice advice_{services_.clipboard, services_.scheduler, services_.notifications};
  std::optional<WindowId> previousWindow_;
  WeakSelf<Paster> self_{this};  // delayed work finds the paster gone through this
};

}  // namespace vesk
