#pragma once
// Draws the large visual at the top of the detail pane, by its kind, centred in the hero
// box over a soft rounded plate. Main thread only.
#include <QRectF>

#include "launcher/chrome/detail_content.hpp"
#include "launcher/icons/icon_provider.hpp"
#include "ui/theme/launcher_style.hpp"

class QPainter;

namespace vesk {

// The point size of a calculation's value: 56, shrunk as far as 0.4 of it until `width`
// holds the text.
double calculationValueSize(const QString& value, const LauncherStyle& style, double width);

void paintHero(QPainter& painter, const DetailHero& hero, const QRectF& box, const LauncherStyle& style,
               IconProvider& icons);

}  // namespace vesk
