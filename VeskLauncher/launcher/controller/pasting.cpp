// What the launcher puts into the window the user came from: clipboard entries pasted with
// a synthetic Ctrl+V (Shift+Insert in terminals, with a text also offered as the PRIMARY
// selection), text and snippets through the snippet expander, and plain copies. Every paste goes to the window that was active when the panel
// was shown, made active again first.
#include <QImage>

#include "launcher/controller/launcher_controller.hpp"
#include "platform/terminal_windows.hpp"

namespace vesk {

namespace {

// Each round adds this to the waited total, so the limit counts nominal pauses, not measured time.
constexpr std::chrono::milliseconds kActivationPoll{20};

}  // namespace

// The delayed callbacks hold copies of the entry and a weak pointer, so nothing is pasted if the
// controller is gone before they run. Activation is requested at once and checked again after the
// delay, when another window may have come forward.
void LauncherController::paste(const ClipboardItem& entry, bool plain) {
  std::weak_ptr<LauncherController*> weak = self_;
  if (previousWindow_) services_.applications.activate(*previousWindow_);
  services_.scheduler.after(kPasteDelay, [weak, entry, plain] {
    auto self = weak.lock();
    if (!self) return;
    (*self)->returnToPreviousWindow([weak, entry, plain] {
      auto self = weak.lock();
      if (!self) return;
      LauncherController& controller = **self;
      // The clipboard must hold the entry before the key goes out, since the receiving window
      // reads it in response.
      controller.copyToPasteboard(entry, plain);
      // Asked afresh because the wait can end by timeout with another window in front; the key
      // then suits the window that is active now.
      auto active = controller.services_.applications.current();
      const bool terminal = active && active->isTerminal;
      if (terminal && (entry.kind != ClipboardKind::image || plain)) controller.services_.clipboard.writeSelectedText(entry.text);
      PasteKey key = pasteKey(terminal);
      controller.services_.keys.postKey(key.keyCode, key.flags);
    });
  });
}

void LauncherController::copyToPasteboard(const ClipboardItem& entry, bool plain) {
  // Set before either write, so that the change made here falls inside the ignored period.
  services_.clipboard.ignorePasteboardChanges(services_.scheduler.now().adding(kCopyQuietWindow.count() / 1000.0));
  if (entry.kind == ClipboardKind::image && !plain && entry.imageFile) {
    if (auto file = services_.model.clipboardImageFile(entry)) {
      const QImage image(QString::fromStdString(file->string()));
      if (!image.isNull()) {
        services_.clipboard.writeImage(image);
        return;
      }
    }
  }
  // Also the fallback for an image entry without a file, or whose file cannot be found or decoded.
  services_.clipboard.writeText(entry.text, false);
}

void LauncherController::copyPlainText(const std::string& text) { services_.clipboard.writeText(text, false); }

void LauncherController::reveal(const std::string& path) { services_.workspace.reveal(path); }

void LauncherController::insertText(const std::string& text) {
  if (previousWindow_) services_.applications.activate(*previousWindow_);
  services_.snippets.insertText(text);
}

void LauncherController::pasteSnippet(const std::string& content, const std::string& name) {
  if (previousWindow_) services_.applications.activate(*previousWindow_);
  services_.snippets.pasteSnippet(content, name);
}

void LauncherController::returnToPreviousWindow(std::function<void()> then) {
  auto active = services_.applications.current();
  // With no remembered window, or with it already active, the continuation runs before this method
  // returns.
  if (!previousWindow_ || (active && active->window == *previousWindow_)) return then();
  services_.applications.activate(*previousWindow_);
  awaitActivation(*previousWindow_, std::chrono::milliseconds(0), std::move(then));
}

void LauncherController::awaitActivation(WindowId window, std::chrono::milliseconds waited, std::function<void()> then) {
  auto active = services_.applications.current();
  // Running out of time also continues, so the continuation cannot assume that the window is
  // active.
  if ((active && active->window == window) || waited >= kActivationWait) return then();
  std::weak_ptr<LauncherController*> weak = self_;
  services_.scheduler.after(kActivationPoll, [weak, window, waited, then = std::move(then)]() mutable {
    if (auto self = weak.lock()) (*self)->awaitActivation(window, waited + kActivationPoll, std::move(then));
  });
}

}  // namespace vesk
