/*
 * Builds a fixed-pitch font in steps: the platform's choice, a check of the matched face, then
 * size and weight.
 */
#include "launcher/theme/monospaced_font.hpp"

#include <QFontDatabase>
#include <QFontInfo>

#include "launcher/theme/launcher_style.hpp"

namespace vesk {

QFont monospacedFont(std::optional<double> size, QFont::Weight weight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  // QFontInfo describes the face actually matched; the QFont itself would only repeat the request
  // above.
  if (!QFontInfo(font).fixedPitch()) font.setFamilies({QStringLiteral("monospace")});
  if (size) font.setPointSizeF(systemFont(*size).pointSizeF());
  font.setWeight(weight);
  return font;
}

}  // namespace vesk
