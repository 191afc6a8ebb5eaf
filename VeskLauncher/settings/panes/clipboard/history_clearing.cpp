/*
 * Asks before emptying the clipboard history and words the question by what will happen to pinned
 * items. One reading of the setting feeds both the question and the clearing, so the two agree
 * even if the setting changes while the question is open.
 */
#include "settings/panes/clipboard/history_clearing.hpp"

#include "model/app_model.hpp"

namespace vesk {

Question clearHistoryQuestion(bool keepPinned) {
  return Question{"Clear clipboard history?",
                  keepPinned
                      ? "Everything you've copied will be removed, except pinned items. This can't be undone."
                      : "Everything you've copied will be removed, including pinned items. This can't be undone.",
                  Question::Style::warning,
                  {"Clear", "Cancel"},
                  0};
}

bool clearHistory(Confirmer& confirmer, AppModel& model) {
  const bool keepPinned = model.settings->clipboard.keepPinnedForever;
  // The answer is a position in the question's buttons: 0 is "Clear", and anything else leaves the
  // history untouched. Reordering the buttons means changing this test.
  if (confirmer.ask(clearHistoryQuestion(keepPinned)) != 0) return false;
  model.clearClipboardHistory(keepPinned);
  return true;
}

}  // namespace vesk
