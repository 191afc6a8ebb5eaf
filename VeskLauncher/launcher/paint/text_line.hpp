#pragma once
// One line of text drawn into a frame, cut with an ellipsis where it does not fit: plain
// lines cut at the tail, head or middle, and titles with highlighted character runs. Main
// thread only.
#include <vector>

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace vesk {

struct TextRange;

// The text's width in `font`, in points.
double textWidth(const QString& text, const QFont& font);

// Vertically centred in `frame`; `alignment` places it across when it fits.
void drawTextLine(QPainter& painter, const QString& text, const QFont& font, const QColor& colour, const QRectF& frame,
                  Qt::TextElideMode elide = Qt::ElideRight, Qt::Alignment alignment = Qt::AlignLeft);

// The ranges in `highlightFont` and `highlightColour`, the rest in `font` and `colour`;
// cut at the tail.
void drawHighlightedLine(QPainter& painter, const QString& text, const QFont& font, const QColor& colour,
                         const QFont& highlightFont, const QColor& highlightColour,
                         const std::vector<TextRange>& highlights, const QRectF& frame);

}  // namespace vesk
