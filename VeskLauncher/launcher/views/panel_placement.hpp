#pragma once
// Where the launcher panel goes on a screen, as plain geometry in Qt's screen coordinates
// (origin at the top left, y growing downwards): the default place at a fraction of the
// screen's height, a position the user dragged the panel to, and the clamps that keep the
// panel on the visible area. Pure functions; any thread.
#include <optional>
#include <vector>

#include <QPointF>
#include <QRectF>
#include <QVariant>

namespace vesk::launcher {

inline constexpr double kPanelHeight = 538;
inline constexpr double kMinimumPanelWidth = 760;

// The panel's width for a theme's width (already clamped by the theme library).
double panelWidth(double themeWidth);

struct ScreenArea {
  QRectF frame;    // the whole screen
  QRectF visible;  // without panels and docks
};

// The panel's frame: its top at `verticalPosition` of the screen's height below the screen's
// top and centred on the visible area, or at `saved` (its top-left corner) when the visible
// area holds the point 40 right of and 20 below that corner; then kept below the visible
// top, above the visible bottom (which wins) and inside the visible sides (the right one wins).
QRectF panelFrame(const ScreenArea& screen, double width, double verticalPosition, const std::optional<QPointF>& saved);

// The stored position's numbers: nothing unless it is a list whose every element is a number.
std::optional<std::vector<double>> decodeSavedPosition(const QVariant& stored);

}  // namespace vesk::launcher
