/*
 * Carries out the handler calls that need more than a one-line forward. They reach the
 * controller's session, view and presenter, so a handler can change the query, the mode or the
 * selection without knowing any of them. Work that runs later gets a context of its own.
 */
#include "launcher/controller/handler_context.hpp"

#include "launcher/controller/launcher_presenter.hpp"
#include "launcher/views/launcher_view.hpp"

namespace vesk {

std::optional<ClipboardItem> LauncherController::HandlerContext::clipboardItem(const SearchItem& item) const {
  return controller_.describer_.clipboardItem(item);
}

std::string LauncherController::HandlerContext::home() const { return controller_.services_.model.engine().home(); }

void LauncherController::HandlerContext::showQuery(const std::string& text) {
  controller_.setFieldText(text);
  controller_.refresh();
}

// Entering a mode updates the session before the presenter paints it. No search is started on that
// path, so a handler wanting new rows asks for them, for instance with showQuery.
void LauncherController::HandlerContext::setMode(std::optional<LauncherMode> mode) {
  if (mode) {
    controller_.session_.modeEntered(*mode);
    controller_.presenter_->paintMode();
  } else {
    controller_.clearMode();
  }
}

void LauncherController::HandlerContext::showToast(const std::string& text) {
  controller_.view_->chrome().showToast(text);
}

void LauncherController::HandlerContext::activate(const std::string& id) {
  // A negative line means the item isn't among the rows, and nothing happens. Otherwise it runs as
  // if chosen with no modifier held.
  if (const int line = controller_.session_.lineOfItem(id); line >= 0) controller_.activate(line, 0);
}

LauncherAction LauncherController::HandlerContext::action(std::string title, std::string symbol,
                                                          std::optional<std::string> shortcut, bool hidesFirst,
                                                          std::function<void(KindContext&)> work) {
  // The work runs when the entry is chosen, long after this context has left the stack. It
  // therefore captures only the handler's function and builds a new context around the controller
  // it is given then.
  return controller_.action(std::move(title), std::move(symbol), std::move(shortcut), hidesFirst,
                            [work = std::move(work)](LauncherController& self) {
                              HandlerContext context(self);
                              work(context);
                            });
}

}  // namespace vesk
