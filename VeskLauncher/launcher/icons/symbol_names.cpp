/*
 * Maps symbol names to a desktop icon name and a bundled drawing through one table fixed at
 * compile time. symbolSource() finds the row by binary search, and drawingPath() turns the row's
 * drawing into a resource path, so a caller normally runs the two in that order. Nothing here
 * checks that the theme has the icon or that the drawing exists. The table is constant, so
 * concurrent look-ups need no locking.
 */
#include "launcher/icons/symbol_names.hpp"

#include <algorithm>
#include <array>

namespace vesk {

namespace {

// One table row. The views point at string literals, which live as long as the program, so a
// SymbolSource copied out of the table stays valid.
struct Entry {
  std::string_view symbol;
  SymbolSource source;
};

// Sorted by symbol name for the binary search below.
constexpr std::array kSymbols = std::to_array<Entry>({
    {"app", {"application-x-executable", "app"}},
    {"app.dashed", {"application-x-executable", "appdashed"}},
    {"arrow.clockwise", {"system-reboot", "reload"}},
    {"arrow.right", {"go-next", "arrowright"}},
    {"arrow.triangle.2.circlepath", {"view-refresh", "reload"}},
    {"arrow.triangle.branch", {"vcs-branch", "branch"}},
    {"arrow.up.forward.app", {"document-open", "open"}},
    {"arrow.up.right.square", {"document-open", "open"}},
    {"bell", {"preferences-system-notifications", "bell"}},
    {"bolt", {"system-run", "bolt"}},
    {"bolt.fill", {"system-run", "bolt"}},
    {"brain", {"edit-clear-history", "brain"}},
    {"checkmark", {"object-select", "checkmark"}},
    {"checkmark.circle.fill", {"emblem-ok", "check"}},
    {"circle", {"", "circle"}},  // the own ring: themes draw the nearest name, media-record, filled
    {"circle.lefthalf.filled", {"weather-clear-night", "contrast"}},
    {"display", {"video-display", "display"}},
    {"doc", {"text-x-generic", "doc"}},
    {"doc.on.clipboard", {"edit-paste", "clipboard"}},
    {"doc.on.doc", {"edit-copy", "copy"}},
    {"doc.text", {"text-x-generic", "doctext"}},
    {"doc.text.magnifyingglass", {"edit-find", "docsearch"}},
    {"eject", {"media-eject", "eject"}},
    {"eject.fill", {"media-eject", "eject"}},
    {"ellipsis", {"view-more-horizontal", "ellipsis"}},
    {"equal.square", {"accessories-calculator", "equal"}},
    {"exclamationmark.triangle", {"dialog-warning", "warningoutline"}},
    {"exclamationmark.triangle.fill", {"dialog-warning", "warning"}},
    {"eye", {"view-reveal", "eye"}},
    {"folder", {"folder", "folder"}},
    {"folder.badge.minus", {"folder", "folderminus"}},
    {"folder.fill", {"folder", "folder"}},
    {"gearshape", {"preferences-system", "gear"}},
    {"globe", {"web-browser", "globe"}},
    {"hourglass", {"content-loading", "hourglass"}},
    {"info.circle", {"dialog-information", "info"}},
    {"keyboard", {"input-keyboard", "keyboard"}},
    {"line.3.horizontal.decrease.circle", {"view-filter", "filter"}},
    {"link", {"insert-link", "link"}},
    {"list.bullet", {"view-list", "list"}},
    {"list.clipboard", {"edit-paste", "clipboard"}},
    {"lock", {"system-lock-screen", "lock"}},
    {"lock.fill", {"system-lock-screen", "lock"}},
    {"magnifyingglass", {"system-search", "search"}},
    {"minus", {"list-remove", "minus"}},
    {"minus.circle", {"list-remove", "minuscircle"}},
    {"moon.zzz.fill", {"system-suspend", "moon"}},
    {"paintpalette", {"preferences-desktop-theme", "palette"}},
    {"pause.circle.fill", {"media-playback-pause", "pause"}},
    {"pencil", {"document-edit", "pencil"}},
    {"photo", {"image-x-generic", "photo"}},
    {"pin", {"view-pin", "pin"}},
    {"pin.slash", {"view-unpin", "pinslash"}},
    {"play.fill", {"media-playback-start", "play"}},
    {"plus", {"list-add", "plus"}},
    {"plus.forwardslash.minus", {"accessories-calculator", "equal"}},
    {"plusminus.circle.fill", {"accessories-calculator", "plusminus"}},
    {"point.3.connected.trianglepath.dotted", {"network-workgroup", "graph"}},
    {"power", {"system-shutdown", "power"}},
    {"questionmark.square", {"dialog-question", "question"}},
    {"quote.opening", {"format-text-blockquote", "quote"}},
    {"rectangle.portrait.and.arrow.right", {"system-log-out", "logout"}},
    {"safari", {"web-browser", "compass"}},
    {"safari.fill", {"web-browser", "compass"}},
    {"sparkles", {"starred", "sparkles"}},
    {"sparkles.tv", {"preferences-desktop-screensaver", "display"}},
    {"square.grid.3x3", {"view-grid", "grid"}},
    {"terminal", {"utilities-terminal", "terminal"}},
    {"text.alignleft", {"format-justify-left", "alignleft"}},
    {"text.badge.plus", {"list-add", "textplus"}},
    {"text.quote", {"format-text-blockquote", "quote"}},
    {"textformat", {"format-text-bold", "textformat"}},
    {"textformat.size.larger", {"format-font-size-more", "textlarger"}},
    {"trash", {"user-trash", "trash"}},
    {"trash.fill", {"user-trash", "trash"}},
    {"tray", {"mail-inbox", "tray"}},
    {"x.squareroot", {"", "variable"}},
    {"xmark.circle", {"dialog-error", "xmarkcircle"}},
    {"xmark.circle.fill", {"dialog-error", "xmark"}},
});

// A row inserted out of order stops the build here instead of making look-ups miss. The order is
// by character code, so "." comes before letters: "plus.forwardslash.minus" stands before
// "plusminus.circle.fill", and "text.quote" before "textformat". Equal neighbours pass the check,
// and the search would then return the first of them.
static_assert(std::ranges::is_sorted(kSymbols, {}, &Entry::symbol));

}  // namespace

// Names match exactly, including case and every suffix; "bolt.fill" has its own row and is not
// derived from "bolt".
std::optional<SymbolSource> symbolSource(std::string_view symbolName) {
  // Yields the first row whose name is not less than the wanted one, which is not yet a match.
  auto found = std::ranges::lower_bound(kSymbols, symbolName, {}, &Entry::symbol);
  // The end test must come first, because a name sorting after "xmark.circle.fill" has no row to
  // read. The comparison rejects near misses: "bolt.fil" lands on "bolt.fill", and an empty name
  // lands on "app".
  if (found == kSymbols.end() || found->symbol != symbolName) return std::nullopt;
  return found->source;
}

// Plain joining without a look-up: "gear" gives ":/symbols/gear.svg". The view is copied into a
// string first because std::string has no + for a string_view here.
std::string drawingPath(std::string_view drawing) { return ":/symbols/" + std::string(drawing) + ".svg"; }

}  // namespace vesk
