/*
 * Builds fonts from the platform's general and fixed families, with pixel-like sizes turned into
 * points in setFontSize().
 */
#include "ui/system_fonts.hpp"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

namespace vesk {

void setFontSize(QFont& font, double size) {
  double dpi = 96;
  if (auto* screen = QGuiApplication::primaryScreen()) dpi = screen->logicalDotsPerInchY();
  // Qt multiplies points by dpi / 72 when it draws, so the resolution cancels out: 14.5 at 96 dpi
  // is stored as 10.875 points.
  font.setPointSizeF(size * 72.0 / (dpi > 0 ? dpi : 96));
}

QFont systemFont(double size, QFont::Weight weight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  setFontSize(font, size);
  font.setWeight(weight);
  return font;
}

QFont monospacedFont(std::optional<double> size, QFont::Weight weight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  // QFontInfo describes the face that was matched, whereas the QFont only holds the request.
  if (!QFontInfo(font).fixedPitch()) font.setFamilies({QStringLiteral("monospace")});
  if (size) font.setPointSizeF(systemFont(*size).pointSizeF());
  font.setWeight(weight);
  return font;
}

}  // namespace vesk
