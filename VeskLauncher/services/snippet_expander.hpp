#pragma once
// Expands snippets as the user types, in any application: watches the keyboard through the
// key tap, feeds what is typed to the expansion matcher and, on a trigger, deletes it with
// Backspaces and puts the rendered text in its place: typed as key events when it is one
// short line, else pasted (asking for fill-in values first when the template has any), then
// moves the caret to the template's cursor mark. What is typed after the trigger is never
// deleted or put before the expansion: where the key route can, the keys typed from the
// trigger on are held and given back once the expansion is in, at the latest when the hold's
// own clock runs out; the Backspaces go with the text or its paste key in one go, so the clock
// ends before all of them or after, and a paste starts only with time left on it (else it is
// given up before its first Backspace); a click or a key that types no text ends the hold at
// once. Elsewhere, and when a key came before the hold began, the expansion is given up before
// its first Backspace. Nothing that waits on another program runs while keys are held but
// what cannot be helped: the clipboard is read only for a template that shows it or to be put
// back after a paste, and only where the clipboard monitor has not read the copy whole. An
// expansion given up leaves the keyword as typed and the clipboard as it was (or says it is
// not), and the user is told once why. The launcher pastes snippets and text through it too. Owned by the application
// delegate; main thread only. The tap exists only while expansion is on, there are triggers
// and the session lets us watch the keyboard, and the secure-field watch runs only while the
// tap does: nothing typed into a password field (or a password prompt) is fed or kept.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/weak_self.hpp"
#include "content/expansion_matcher.hpp"
#include "content/snippet_template.hpp"
#include "model/app_model.hpp"
#include "platform/active_application.hpp"
#include "platform/change_observers.hpp"
#include "platform/clipboard.hpp"
#include "platform/fill_in_prompter.hpp"
#include "platform/input_trust.hpp"
#include "platform/key_poster.hpp"
#include "platform/key_tap.hpp"
#include "platform/notifications.hpp"
#include "platform/scheduler.hpp"
#include "platform/secure_fields.hpp"
#include "services/text_inserter.hpp"

namespace vesk {

// Stored key codes of the keys that move the caret or leave the line: each empties what the
// matcher has seen.
inline constexpr std::uint16_t resetKeyCodes[] = {123, 124, 126, 125, 115, 119, 116, 121, 53, 117, 36, 48};

// Stored key codes of the keys that may move the focus to another field: Tab, Return, Escape.
inline constexpr std::uint16_t focusMovingKeyCodes[] = {48, 36, 53};

struct SnippetExpanderServices {
  AppModel& model;
  KeyTap& tap;
  KeyPoster& keys;
  Clipboard& clipboard;
  ActiveApplicationTracker& applications;
  InputTrust& trust;
  TextInserter& inserter;
  Scheduler& scheduler;
  FillInPrompter& prompter;
  SecureFieldWatch& secureFields;
  Notifications& notifications;
};

class SnippetExpander {
 public:
  static constexpr std::chrono::milliseconds launcherDelay{80};  // before the launcher's pastes
  static constexpr std::chrono::milliseconds caretDelay{120};    // before the caret moves or a filled-in paste
  static constexpr std::uint16_t backspaceKey = 51;
  static constexpr std::uint16_t leftArrowKey = 123;
  // For the start of a hold of the typed keys to be told by the key tap; past it the hold is
  // given back and the expansion given up. The tap tells it within milliseconds.
  static constexpr std::chrono::milliseconds holdStartWait{1000};
  // Keys held while the secure-field watch has not settled where the focus went; beyond this
  // many they are dropped, and the matcher with them.
  static constexpr std::size_t heldKeyLimit = 64;
  // The clipboard's text for a template that shows it: waited for this long at most (the
  // hold's clock leaves time to type after it; the read's own bound of about half a second
  // comes after it, so an owner that does not answer is said, never taken for an empty
  // clipboard), and this much of it at most.
  static constexpr std::chrono::milliseconds clipboardWait{450};
  static constexpr std::size_t clipboardTextLimit = 1024 * 1024;
  // A paste under a hold starts only with this much of the hold's clock left: after the paste
  // key the window must ask for the text before the held keys go back to it, or they may come
  // first. A window handling its keys asks within a frame or two; this leaves room for a busy
  // machine and for our answer to go out, and still lets a paste start 550 ms into the hold.
  static constexpr std::chrono::milliseconds pasteMargin{250};
  // An expansion of one line of printable characters, no longer than this, is typed as key
  // events: it arrives in the order of the keys typed around it by construction.
  static constexpr std::size_t typedLengthLimit = 256;

  explicit SnippetExpander(SnippetExpanderServices services);
  ~SnippetExpander();
  SnippetExpander(const SnippetExpander&) = delete;
  SnippetExpander& operator=(const SnippetExpander&) = delete;

  // Asked for every typed key; true while the user types into one of the application's own
  // windows (the panel, Settings, the first-run window, the workflow editor), whose keys are
  // never fed. Until set, no key is the application's.
  void setIsOwnWindowKey(std::function<bool()> isOwnWindowKey) { isOwnWindowKey_ = std::move(isOwnWindowKey); }

  // Whether the keyboard is watched now, and a call after every change of it.
  bool isTapInstalled() const { return services_.tap.isInstalled(); }
  [[nodiscard]] Subscription onTapInstalledChange(std::function<void()> observer) {
    return tapObservers_.add(std::move(observer));
  }

  // The launcher's snippet: after launcherDelay, rendered (asking for fill-in values first)
  // and pasted with nothing deleted before it.
  void pasteSnippet(const std::string& content, const std::string& title);
  // The launcher's plain text: pasted after launcherDelay.
  void insertText(const std::string& text);

  // From a match until the paste is complete or the fill-in prompt is cancelled; typed keys
  // are not fed meanwhile once the expansion has begun.
  bool isExpanding() const { return pending_.has_value() || isExpanding_; }
  // The fill-in prompt while it is open.
  FillInQuestion* prompt() const { return prompt_.get(); }

 private:
  void rebuild();
  void updateTap();
  void handleTapEvent(const TapEvent& event);
  void take(const TapEvent& event);
  // The secure-field watch settled (or unsettled) where the focus is.
  void secureFocusChanged();
  void feed(const std::string& characters);
  // A matched keyword's expansion, on its turn (or once the hold of the keys typed after it
  // began): made unless something dropped it meanwhile.
  void expandPending();
  // Drops the expansion not yet begun, giving back the keys held for it.
  void dropPending();
  // Drops the expansion not yet begun whose following keys were to be held, and says why.
  void dropHeldPending(const char* why);
  // Gives back the keys held for the expansion under way.
  void endHold();
  // A click or a key that types no text while keys are held: they go back at once, and an
  // expansion whose Backspaces have not gone is given up.
  void endHoldEarly();
  // `typed`: the keyword's expansion, which may be typed; else the launcher's, always pasted.
  void expand(const std::string& content, const std::string& title, std::size_t backspaces, bool typed);
  // The rest of expand() once the clipboard's text is at hand (when the template shows it).
  void expandWith(const std::string& content, const std::string& title, std::size_t backspaces, bool typed,
                  const std::string& clipboard);
  // Ends the expansion under way without inserting anything, telling the user why.
  void giveUp(const std::string& why);
  void tellNotInserted(const std::string& why);
  // Why the expansion under way may not delete its keyword now; nothing when it may.
  std::optional<std::string> eraseRefusal() const;
  // Why its Backspaces and paste key may not go `ahead` from now; nothing when they may.
  std::optional<std::string> pasteRefusal(std::chrono::milliseconds ahead) const;
  // Ends a paste of the expansion under way as the inserter tells.
  void pasted(const Insertion& insertion);
  // Types or pastes, deleting `backspaces` characters just before.
  void insertRendered(const SnippetTemplate::Rendered& rendered, std::size_t backspaces, bool typed);
  void moveCursorLeft(std::size_t count);
  SnippetTemplate::Rendered render(const std::string& content, const std::string& clipboard,
                                   std::map<std::string, std::string> fills) const;
  void later(std::chrono::milliseconds delay, std::function<void(SnippetExpander&)> work);

  SnippetExpanderServices services_;
  std::function<bool()> isOwnWindowKey_ = [] { return false; };
  ExpansionMatcher matcher_;
  bool isExpanding_ = false;
  std::string title_;  // the snippet's under way, for what the user is told
  std::unique_ptr<FillInQuestion> prompt_;
  // The application keys go to, looked at when it changes rather than on every key.
  std::optional<ActiveApplication> active_;
  // Where the current expansion pastes: the window the trigger was typed in.
  std::optional<WindowId> target_;
  // Events that came while the focus was unsettled, in their order.
  std::vector<TapEvent> held_;
  // The focus moved to another object after the last held key came: the keys held before it
  // went to a field that no longer has the focus, so a keyword among them does not expand.
  bool movedAfterHeldKeys_ = false;
  // A Tab, Return, Escape or click came after the last move of the focus the watch told of.
  // Applications may tell of the move such an input makes only after the keys typed into the
  // new field (Qt's do): the next move told is taken for that one, and drops nothing.
  bool focusInputSinceMove_ = false;
  // A matched keyword whose expansion waits for its turn in the event loop. Whatever comes
  // before then (another key, a click, a focus move, another window) drops it: the Backspaces
  // would delete what was typed after the keyword, or land where the keyword is not.
  struct PendingExpansion {
    std::string content;
    std::string title;
    std::size_t backspaces = 0;
    // The keys typed from the match on are held: the expansion waits for the tap to tell where
    // the hold began, and any key before that one drops it.
    bool held = false;
  };
  std::optional<PendingExpansion> pending_;
  std::uint64_t holdsTaken_ = 0;  // tells a hold's wait for its start from a later hold's
  // The keys typed since the expansion's keyword are held, to be given back when it ends, by
  // holdEnd_ at the latest (as the scheduler's clock tells it).
  bool holding_ = false;
  Date holdEnd_;
  // Why the inserter's last question about the paste was answered no.
  std::string pasteRefused_;
  // Without a hold: a key or a click came after the expansion's keyword, and reached the window
  // after it; the Backspaces would delete it.
  bool typedAfterKeyword_ = false;
  // The expansion under way waits for the clipboard's text; clipboardReads_ tells that read's
  // answer and deadline from an earlier one's.
  bool awaitingClipboard_ = false;
  std::uint64_t clipboardReads_ = 0;
  std::vector<Subscription> cancellables_;
  ChangeObservers tapObservers_;
  WeakSelf<SnippetExpander> self_{this};  // delayed work finds the expander gone through this
};

}  // namespace vesk
