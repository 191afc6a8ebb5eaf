#include "services/snippet_expander.hpp"

#include <algorithm>
#include <utility>

#include "content/template_date_format.hpp"
#include "foundation/standard_error.hpp"
#include "foundation/text.hpp"
#include "model/pipeline.hpp"
#include "platform/excluded_applications.hpp"

namespace vesk {

using namespace pipeline;

namespace {

// A key that types no text ends a hold at once: a chord with Ctrl, Alt or Super (Alt+Tab and
// the window manager's other keys), Escape, the function and arrow keys. A modifier alone, a
// Backspace, Tab and Return are kept with the text around them.
bool endsHold(const TapEvent& event) {
  if (event.type == TapEvent::Type::mouseDown) return true;
  if (event.type != TapEvent::Type::keyDown) return false;
  if (event.flags & (EventFlags::command | EventFlags::control | EventFlags::option)) return true;
  if (!event.keyCode || event.keyCode == SnippetExpander::backspaceKey) return false;
  if (event.characters.empty()) return true;
  const auto first = static_cast<unsigned char>(event.characters.front());
  return first == 0x1b || first == 0x7f;
}

// Why an expansion is not inserted, as the user is told.
constexpr const char* kTypedAfterKeyword =
    "A key or a click came after the keyword before its text was in, so the keyword stays as typed.";
constexpr const char* kHoldEnded =
    "Its text could not go in before the keys typed after the keyword had to reach their window, so the keyword "
    "stays as typed. The program that holds the clipboard may be slow to hand over its content.";
constexpr const char* kCameBeforeHold =
    "A key or a click reached the window right after the keyword, before the keys after it could be held, so the "
    "keyword stays as typed.";
constexpr const char* kHoldNeverBegan =
    "The keys typed after the keyword could not be held in time, so the keyword stays as typed.";
constexpr const char* kChordHeld = "Ctrl, Alt or Super was held down, so the keyword stays as typed.";
constexpr const char* kOvertaken = "Another program copied to the clipboard meanwhile, so nothing was changed.";
constexpr const char* kEarlierLost =
    " The clipboard's earlier content could not be kept: the program that copied it did not answer, so the "
    "snippet's text is on the clipboard in its place.";
constexpr const char* kEarlierPartlyLost =
    " Part of the clipboard's earlier content could not be kept: the program that copied it did not send all of "
    "it in time.";

bool showsClipboard(const std::string& content) {
  return std::ranges::any_of(SnippetTemplate::tokenize(content), [](const SnippetTemplate::Token& token) {
    return token.kind == SnippetTemplate::Token::Kind::clipboard;
  });
}

// One line of printable characters, short enough to type.
bool typable(const std::string& text) {
  const std::vector<char32_t> scalars = text::scalars(text);
  if (scalars.empty() || scalars.size() > SnippetExpander::typedLengthLimit) return false;
  return std::ranges::none_of(scalars, [](char32_t scalar) {
    return scalar < 0x20 || (scalar >= 0x7f && scalar < 0xa0) || scalar == 0x2028 || scalar == 0x2029;
  });
}

// The characters of the snippets short enough to be typed as keys, each once.
std::u32string typedCharacters(const std::vector<ExpansionTrigger>& triggers) {
  std::u32string characters;
  for (const ExpansionTrigger& trigger : triggers) {
    if (!typable(trigger.snippet.content)) continue;
    for (char32_t scalar : text::scalars(trigger.snippet.content)) {
      if (characters.find(scalar) == std::u32string::npos) characters += scalar;
    }
  }
  return characters;
}

}  // namespace

SnippetExpander::SnippetExpander(SnippetExpanderServices services) : services_(services) {
  rebuild();
  AppModel& model = services_.model;
  cancellables_.push_back(model.snippetCollections.subscribe(
      dropFirst<std::vector<SnippetCollection>>([this](const std::vector<SnippetCollection>&) {
        later(std::chrono::milliseconds(0), [](SnippetExpander& self) { self.rebuild(); });
      })));
  cancellables_.push_back(model.settings.subscribe(changesOf<AppSettings, SnippetSettings>(
      [](const AppSettings& settings) { return settings.snippets; },
      [this](const SnippetSettings&) {
        later(std::chrono::milliseconds(0), [](SnippetExpander& self) { self.rebuild(); });
      })));
  cancellables_.push_back(model.accessibilityTrusted.subscribe(changes<bool>(
      [this](const bool&) { later(std::chrono::milliseconds(0), [](SnippetExpander& self) { self.updateTap(); }); })));
  // Characters typed in one application never join those typed in another, and an expansion
  // not yet begun would land in the other one.
  cancellables_.push_back(services_.applications.onChange([this] {
    active_ = services_.applications.current();
    matcher_.reset();
    dropPending();
  }));
}

SnippetExpander::~SnippetExpander() {
  self_.forget();
  cancellables_.clear();
  dropPending();
  endHold();
  if (services_.tap.isInstalled()) {
    services_.tap.remove();
    services_.secureFields.stop();
  }
}

void SnippetExpander::later(std::chrono::milliseconds delay, std::function<void(SnippetExpander&)> work) {
  services_.scheduler.after(delay, self_.guard(std::move(work)));
}

void SnippetExpander::rebuild() {
  const AppSettings& settings = services_.model.settings.get();
  const std::vector<ExpansionTrigger> triggers = ExpansionMatcher::triggers(services_.model.snippetCollections.get());
  matcher_ = ExpansionMatcher(triggers, settings.snippets.requireWordBoundary);
  // Keys for what the layout lacks are bound now, not by an expansion: a keymap change has the
  // window manager let go of its shortcuts for a moment.
  services_.keys.keepBound(settings.snippets.autoExpand ? typedCharacters(triggers) : std::u32string());
  updateTap();
}

void SnippetExpander::updateTap() {
  bool wanted = services_.model.settings->snippets.autoExpand && !matcher_.isEmpty() && services_.trust.isTrusted();
  bool wasInstalled = services_.tap.isInstalled();
  if (wanted && !wasInstalled) {
    active_ = services_.applications.current();
    if (services_.tap.install([this](const TapEvent& event) { handleTapEvent(event); })) {
      services_.secureFields.start([this] { secureFocusChanged(); });
    } else {
      printErrorLine("Vesk Launcher: keywords cannot expand: the keys typed into other windows cannot be read here");
    }
  } else if (!wanted && wasInstalled) {
    services_.tap.remove();
    services_.secureFields.stop();
    held_.clear();
    movedAfterHeldKeys_ = false;
    focusInputSinceMove_ = false;
    dropPending();
  }
  if (services_.tap.isInstalled() != wasInstalled) tapObservers_.notify();
}

void SnippetExpander::handleTapEvent(const TapEvent& event) {
  if (event.type == TapEvent::Type::mouseDown ||
      (event.keyCode && std::ranges::find(focusMovingKeyCodes, *event.keyCode) != std::end(focusMovingKeyCodes))) {
    focusInputSinceMove_ = true;
  }
  if (services_.secureFields.focus() != SecureFieldWatch::Focus::unsettled) {
    take(event);
    return;
  }
  movedAfterHeldKeys_ = false;
  if (held_.size() < heldKeyLimit) {
    held_.push_back(event);
  } else {
    held_.clear();
    matcher_.reset();
  }
}

void SnippetExpander::secureFocusChanged() {
  switch (services_.secureFields.focus()) {
    case SecureFieldWatch::Focus::unsettled:
      // The move a Tab or a click made, told after the keys typed into the new field: a
      // keyword typed since is where the focus is now.
      if (std::exchange(focusInputSinceMove_, false)) return;
      // A move no input made (the application's own, or a flood of them): an expansion not yet
      // begun would land in another field than its keyword, and so would one among the keys
      // held before it.
      dropPending();
      movedAfterHeldKeys_ = true;
      return;
    case SecureFieldWatch::Focus::password:
      // What was typed into the field, and whatever came before it, is forgotten.
      held_.clear();
      matcher_.reset();
      dropPending();
      movedAfterHeldKeys_ = false;
      return;
    case SecureFieldWatch::Focus::plain:
      // The held keys are taken as if they came now: a keyword among them expands only when it
      // is the last of them (take() drops it at the next key), and only when the focus did not
      // move again after it.
      for (const TapEvent& event : std::exchange(held_, {})) take(event);
      if (std::exchange(movedAfterHeldKeys_, false)) dropPending();
      return;
  }
}

void SnippetExpander::take(const TapEvent& event) {
  if (event.type == TapEvent::Type::holdBegan) {
    // Nothing came between the keyword and the hold: whatever is typed from here on waits.
    if (pending_ && pending_->held) expandPending();
    return;
  }
  // Whatever comes after a keyword before its expansion has begun stays as typed, and the
  // Backspaces would delete it. Where the keys after it were to be held, that is said.
  if (pending_ && pending_->held) {
    dropHeldPending(kCameBeforeHold);
  } else {
    dropPending();
  }
  if (holding_ && endsHold(event)) endHoldEarly();
  const bool keyOfItsOwn =
      event.characters.empty() && event.keyCode != backspaceKey &&
      (!event.keyCode || std::ranges::find(resetKeyCodes, *event.keyCode) == std::end(resetKeyCodes));
  if (isExpanding_ && !holding_ && (event.type == TapEvent::Type::mouseDown || !keyOfItsOwn)) {
    typedAfterKeyword_ = true;
  }
  if (event.type == TapEvent::Type::mouseDown) {
    matcher_.reset();
    return;
  }
  if (isExpanding_ || isOwnWindowKey_()) return;
  const bool secure = event.secureInput || services_.secureFields.focus() == SecureFieldWatch::Focus::password;
  if (secure || (event.flags & (EventFlags::command | EventFlags::control))) {
    matcher_.reset();
    return;
  }
  if (event.keyCode == backspaceKey) {
    matcher_.deleteBackward();
    return;
  }
  if (event.keyCode && std::ranges::find(resetKeyCodes, *event.keyCode) != std::end(resetKeyCodes)) {
    matcher_.reset();
    return;
  }
  if (event.characters.empty()) return;
  if (active_ && isExcludedApplication(active_->bundleID, services_.model.settings->snippets.excludedBundleIDs)) return;
  feed(event.characters);
}

void SnippetExpander::feed(const std::string& characters) {
  std::optional<std::string> bundleID;
  if (active_ && !active_->bundleID.empty()) bundleID = active_->bundleID;
  std::optional<ExpansionTrigger> trigger;
  // A mark typed on a key of its own (a combining accent, a skin tone) makes one character
  // with the one before it, as the application shows them.
  if (static_cast<unsigned char>(characters.front()) >= 0x80 && !matcher_.buffer().empty()) {
    std::string before = text::charText(matcher_.buffer().back());
    std::string joined = before + characters;
    if (text::characterCount(joined) == text::characterCount(characters)) {
      matcher_.deleteBackward();
      trigger = matcher_.feed(joined, bundleID);
    } else {
      trigger = matcher_.feed(characters, bundleID);
    }
  } else {
    trigger = matcher_.feed(characters, bundleID);
  }
  if (!trigger) return;
  matcher_.reset();
  pending_ = PendingExpansion{trigger->snippet.content, trigger->snippet.name, text::characterCount(trigger->text)};
  if (services_.keys.holdTypedKeys()) {
    pending_->held = true;
    holdEnd_ = services_.scheduler.now().adding(std::chrono::duration<double>(KeyPoster::holdLimit).count());
    later(holdStartWait, [hold = ++holdsTaken_](SnippetExpander& self) {
      if (self.pending_ && self.pending_->held && self.holdsTaken_ == hold) self.dropHeldPending(kHoldNeverBegan);
    });
    return;
  }
  later(std::chrono::milliseconds(0), [](SnippetExpander& self) { self.expandPending(); });
}

void SnippetExpander::expandPending() {
  if (auto expansion = std::exchange(pending_, std::nullopt)) {
    holding_ = expansion->held;
    typedAfterKeyword_ = false;
    expand(expansion->content, expansion->title, expansion->backspaces, true);
  }
}

void SnippetExpander::dropPending() {
  if (auto dropped = std::exchange(pending_, std::nullopt); dropped && dropped->held) {
    services_.keys.releaseTypedKeys();
  }
}

void SnippetExpander::dropHeldPending(const char* why) {
  title_ = pending_->title;
  dropPending();
  tellNotInserted(why);
}

void SnippetExpander::endHold() {
  if (std::exchange(holding_, false)) services_.keys.releaseTypedKeys();
}

void SnippetExpander::endHoldEarly() {
  if (std::exchange(awaitingClipboard_, false)) giveUp(kTypedAfterKeyword);
  endHold();
  // What was held has reached the window now, after the keyword.
  typedAfterKeyword_ = true;
}

void SnippetExpander::giveUp(const std::string& why) {
  isExpanding_ = false;
  endHold();
  tellNotInserted(why);
}

void SnippetExpander::tellNotInserted(const std::string& why) {
  services_.notifications.post(title_.empty() ? "The snippet was not inserted" : "“" + title_ + "” was not inserted",
                               why);
}

std::optional<std::string> SnippetExpander::eraseRefusal() const {
  // Nothing typed after the keyword may have reached the window since (the hold, while its
  // clock has not run out, sees to that).
  if (holding_) return services_.keys.isHolding() ? std::nullopt : std::optional<std::string>(kHoldEnded);
  return typedAfterKeyword_ ? std::optional<std::string>(kTypedAfterKeyword) : std::nullopt;
}

std::optional<std::string> SnippetExpander::pasteRefusal(std::chrono::milliseconds ahead) const {
  if (auto why = eraseRefusal()) return why;
  const double needed = std::chrono::duration<double>(ahead + pasteMargin).count();
  if (holding_ && services_.scheduler.now().adding(needed) > holdEnd_) return kHoldEnded;
  return std::nullopt;
}

void SnippetExpander::pasted(const Insertion& insertion) {
  std::string why;
  switch (insertion.end) {
    case Insertion::End::inserted:
      isExpanding_ = false;
      endHold();
      return;
    case Insertion::End::refused: why = pasteRefused_; break;
    case Insertion::End::holdEnded: why = kHoldEnded; break;
    case Insertion::End::overtaken: why = kOvertaken; break;
  }
  if (insertion.end != Insertion::End::overtaken && insertion.earlier == Insertion::Kept::none) why += kEarlierLost;
  if (insertion.end != Insertion::End::overtaken && insertion.earlier == Insertion::Kept::part) {
    why += kEarlierPartlyLost;
  }
  giveUp(why);
}

SnippetTemplate::Rendered SnippetExpander::render(const std::string& content, const std::string& clipboard,
                                                  std::map<std::string, std::string> fills) const {
  SnippetTemplate::Context context;
  context.date = services_.scheduler.now();
  context.clipboard = clipboard;
  context.fills = std::move(fills);
  context.locale = currentLocaleIdentifier();
  context.timeZone = currentTimeZoneIdentifier();
  return SnippetTemplate::render(content, context);
}

void SnippetExpander::expand(const std::string& content, const std::string& title, std::size_t backspaces, bool typed) {
  isExpanding_ = true;
  title_ = title;
  auto active = services_.applications.current();
  target_ = active ? std::optional<WindowId>(active->window) : std::nullopt;
  if (!showsClipboard(content)) {
    expandWith(content, title, backspaces, typed, "");
    return;
  }
  // The copy as the clipboard monitor read it: its owner is not asked again.
  if (auto copy = services_.clipboard.copyReadNow()) {
    expandWith(content, title, backspaces, typed, clippedText(copy->text, clipboardTextLimit));
    return;
  }
  // The clipboard's owner is another program, which may take its time or never answer: the
  // expansion (and the keys held for it) waits for it clipboardWait at most.
  const std::uint64_t read = ++clipboardReads_;
  awaitingClipboard_ = true;
  later(clipboardWait, [read](SnippetExpander& self) {
    if (!self.awaitingClipboard_ || self.clipboardReads_ != read) return;
    self.awaitingClipboard_ = false;
    self.giveUp(
        "The program that holds the clipboard did not hand over its text in time, so nothing was changed. Copy the "
        "text again and retry.");
  });
  services_.clipboard.readText(
      clipboardTextLimit,
      self_.guard([read, content, title, backspaces, typed](SnippetExpander& self, std::optional<std::string> text) {
        if (!self.awaitingClipboard_ || self.clipboardReads_ != read) return;
        self.awaitingClipboard_ = false;
        self.expandWith(content, title, backspaces, typed, text.value_or(""));
      }));
}

void SnippetExpander::expandWith(const std::string& content, const std::string& title, std::size_t backspaces,
                                 bool typed, const std::string& clipboard) {
  auto fields = SnippetTemplate::fillFields(content);
  if (fields.empty()) {
    insertRendered(render(content, clipboard, {}), backspaces, typed);
    return;
  }
  // The trigger goes before the prompt takes the focus, and the held keys after it; a cancelled
  // prompt leaves it deleted.
  if (backspaces > 0) {
    if (auto why = eraseRefusal()) return giveUp(*why);
    const std::vector<KeyStroke> erase(backspaces, KeyStroke{backspaceKey});
    if (services_.keys.postKeys(erase) == Posting::holdEnded) return giveUp(kHoldEnded);
  }
  endHold();
  prompt_ = services_.prompter.prompt(
      title, std::move(fields),
      self_.guard([content, clipboard, typed](SnippetExpander& expander, std::optional<FillValues> values) {
        expander.prompt_.reset();
        if (!values) {
          expander.isExpanding_ = false;  // the deleted trigger is not typed back
          return;
        }
        // The prompt had the focus; the window the text goes to gets it back meanwhile.
        if (expander.target_) expander.services_.applications.activate(*expander.target_);
        expander.later(caretDelay, [content, clipboard, typed, values = std::move(*values)](SnippetExpander& self) {
          self.insertRendered(self.render(content, clipboard, values), 0, typed);
        });
      }));
  prompt_->show();
}

void SnippetExpander::insertRendered(const SnippetTemplate::Rendered& rendered, std::size_t backspaces, bool typed) {
  // A cursor mark's arrows would go after the held keys: such a text is pasted.
  if (typed && !rendered.cursorOffsetFromEnd && typable(rendered.text)) {
    if (backspaces > 0) {
      if (auto why = eraseRefusal()) return giveUp(*why);
    }
    // Typed in one go with the Backspaces, the held keys after it: nothing can come between.
    // Where the hold's clock ran out or the user holds a chord's modifier, nothing is typed and
    // the keyword stays; the held keys (the chord among them) are given back.
    switch (services_.keys.typeText(rendered.text, backspaces)) {
      case Typing::typed:
        isExpanding_ = false;
        endHold();
        return;
      case Typing::holdEnded: return giveUp(kHoldEnded);
      case Typing::chordHeld: return giveUp(kChordHeld);
      case Typing::cannot: break;
    }
  }
  auto mayPaste = self_.guard([](SnippetExpander& self, std::optional<std::chrono::milliseconds> ahead) {
    auto why = ahead ? self.pasteRefusal(*ahead) : self.eraseRefusal();
    if (why) self.pasteRefused_ = *why;
    return !why;
  });
  services_.inserter.insert(rendered.text, services_.model.settings->snippets.restoreClipboard,
                            self_.guard([](SnippetExpander& self, Insertion insertion) { self.pasted(insertion); }),
                            target_, backspaces, mayPaste);
  if (rendered.cursorOffsetFromEnd && *rendered.cursorOffsetFromEnd >= 1) {
    later(caretDelay, [count = *rendered.cursorOffsetFromEnd](SnippetExpander& self) { self.moveCursorLeft(count); });
  }
}

void SnippetExpander::moveCursorLeft(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) services_.keys.postKey(leftArrowKey, 0);
}

void SnippetExpander::pasteSnippet(const std::string& content, const std::string& title) {
  later(launcherDelay, [content, title](SnippetExpander& self) { self.expand(content, title, 0, false); });
}

void SnippetExpander::insertText(const std::string& text) {
  later(launcherDelay, [text](SnippetExpander& self) {
    self.services_.inserter.insert(text, self.services_.model.settings->snippets.restoreClipboard);
  });
}

}  // namespace vesk
