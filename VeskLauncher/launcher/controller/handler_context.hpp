/*
 * Gives the handlers of the result kinds a narrow way into the launcher controller. One object
 * plays three roles: the general context, the control of the panel and the control of the
 * clipboard. A handler asks the context for the role it needs and calls that, and the controller
 * does the work. The object has no state beyond its reference to the controller, so making one for
 * each call costs next to nothing.
 */
#pragma once
// The launcher controller as the result kinds' handlers see it: each call forwards to the
// controller. Made on the stack for one call into a handler; main thread only.
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/kinds/kind_context.hpp"

namespace vesk {

// Nested in the controller, which is what lets it use the controller's private members; the
// handlers see only the three interfaces.
class LauncherController::HandlerContext final : public launcher::KindContext,
                                                 public launcher::PanelControl,
                                                 public launcher::ClipboardControl {
 public:
  // Explicit, so that a controller is never turned into a context by accident.
  explicit HandlerContext(LauncherController& controller) : controller_(controller) {}

  // Both roles are this same object, so the references returned here live no longer than the
  // context does.
  launcher::PanelControl& panel() override { return *this; }
  launcher::ClipboardControl& clipboard() override { return *this; }
  // What the desktop opens takes the keyboard: the panel's hiding leaves it alone.
  ItemActions& desktop() override {
    // Runs on each call to desktop(), not when something is opened. A handler should therefore ask
    // for it only when it is about to open something.
    controller_.handKeyboardOn();
    return controller_.itemActions_;
  }
  std::string home() const override;

  std::optional<LauncherMode> mode() const override { return controller_.session_.mode(); }
  void hide() override { controller_.hide(); }
  // Always puts the query back in the field, unlike the controller's own method, which lets its
  // caller choose.
  void closeActions() override { controller_.closeActions(true); }
  void showQuery(const std::string& text) override;
  void setMode(std::optional<LauncherMode> mode) override;
  void showToast(const std::string& text) override;
  void reloadKeepingSelection() override { controller_.reloadKeepingSelection(); }
  void openPreferences() override { controller_.openPreferences(); }
  void activate(const std::string& id) override;

  std::optional<ClipboardItem> clipboardItem(const SearchItem& item) const override;
  void copyPlainText(const std::string& text) override { controller_.paster_.copyText(text); }
  void insertText(const std::string& text) override { controller_.paster_.insertText(text); }
  void pasteSnippet(const std::string& content, const std::string& name) override {
    controller_.paster_.pasteSnippet(content, name);
  }
  void paste(const ClipboardItem& entry, bool plain) override { controller_.paste(entry, plain); }
  void copyToPasteboard(const ClipboardItem& entry, bool plain) override { controller_.copyToPasteboard(entry, plain); }
  void togglePin(const ClipboardItem& entry) override { controller_.togglePin(entry); }
  void deleteFromHistory(const ClipboardItem& entry) override { controller_.deleteFromHistory(entry); }
  void saveAsSnippet(const ClipboardItem& entry) override { controller_.saveAsSnippet(entry); }

  void reveal(const std::string& path) override {
    // Goes through the workspace and not desktop(), so it has to hand the keyboard on itself, and
    // before the other window appears.
    controller_.handKeyboardOn();
    controller_.services_.workspace.reveal(path);
  }
  std::vector<ApplicationChoice> openWithApplications(const std::string& path) override {
    return controller_.openWithApplications(path);
  }
  // The whole row is passed, not just its item, because workflowStart decides from the row
  // together with the current results.
  void runWorkflow(const Row& row, int modifier) override { controller_.runWorkflow(row, modifier); }

  // The one call whose work outlives the context. The function given must use the context it
  // receives when run, and must not capture this one.
  LauncherAction action(std::string title, std::string symbol, std::optional<std::string> shortcut, bool hidesFirst,
                        std::function<void(KindContext&)> work) override;

 private:
  // Not owned: the controller must outlive the context, which holds as long as the context stays
  // on the stack of a controller's call.
  LauncherController& controller_;
};

}  // namespace vesk
