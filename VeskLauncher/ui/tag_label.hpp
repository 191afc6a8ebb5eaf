#pragma once
// Small accent texts on a soft accent fill: Pill (12 points, optionally fixed-pitch; the
// snippets' keywords) and NavBadge (10 points semibold; the sidebar's counts). Both keep
// their whole text on one line: a longer text widens them; one that a crowded row sets
// narrower cuts its text with "…". Main thread only.
#include <QWidget>

namespace vesk {

class TagLabel : public QWidget {
 public:
  const QString& text() const { return text_; }
  void setText(const QString& text);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  // The width that shows the text's first `characters` and "…"; the whole width where that is
  // no narrower.
  int cutWidth(int characters) const;

 protected:
  TagLabel(const QString& text, const QFont& font, QMargins inset, double radius, QWidget* parent);
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QMargins inset_;
  double radius_;
};

class Pill final : public TagLabel {
 public:
  Pill(const QString& text, bool monospaced, QWidget* parent = nullptr);
};

class NavBadge final : public TagLabel {
 public:
  explicit NavBadge(const QString& text, QWidget* parent = nullptr);
};

}  // namespace vesk
