/*
 * Finds the split by stepping over grapheme boundaries, so neither part starts inside a visible
 * character.
 */
#include "settings/panes/appearance/preview/highlight_runs.hpp"

#include <QTextBoundaryFinder>

namespace vesk {

HighlightRuns highlightRuns(const QString& title, int count) {
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, title);
  qsizetype end = 0;
  for (int taken = 0; taken < count && end < title.size(); ++taken) {
    characters.setPosition(end);
    const qsizetype next = characters.toNextBoundary();
    // toNextBoundary gives -1 when no boundary is left; `end` then keeps its last good value.
    if (next < 0) break;
    end = next;
  }
  return {title.left(end), title.mid(end)};
}

}  // namespace vesk
