/*
 * Adds one label to a window's layout and ties its text and visibility to the published list, from
 * which both are worked out afresh.
 */
#include "ui/set_aside_notice.hpp"

#include <QBoxLayout>

#include "ui/follow_published.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/token_label.hpp"

namespace vesk {

TokenLabel* addSetAsideNotice(QBoxLayout& layout, Published<std::vector<SetAsideFile>>& files) {
  auto* label = new TokenLabel(QString(), &SettingsTokens::fg, kitFont(textSize::callout), TokenLabel::Lines::wrapped);
  label->setObjectName("setAsideNotice");
  label->setFixedColour(SettingsTokens::warning());
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout.addWidget(label);  // a label with a parent: showing it opens no window of its own
  // The text is rebuilt whole, so entries that leave the list vanish too: two files give two lines
  // with one line break between them, and none hides the label.
  followPublished(*label, files, [label, &files] {
    QStringList lines;
    for (const SetAsideFile& file : files.get()) lines << QString::fromStdString(file.message());
    label->setText(lines.join('\n'));
    label->setVisible(!lines.isEmpty());
  });
  return label;
}

}  // namespace vesk
