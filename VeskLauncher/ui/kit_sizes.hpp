#pragma once
// The kit's named sizes: the gaps that layouts leave between their items and the text sizes
// of its fonts, in points (device-independent pixels). A window spaces and sizes its text
// with these names, so that equal gaps and equal texts are visibly the same choice. Plain
// constants; any thread.
namespace vesk {

// Gaps between the items of a layout (QBoxLayout::setSpacing and the like).
namespace spacing {
constexpr int none = 0;
constexpr int hairline = 1;
constexpr int tight = 2;
constexpr int snug = 3;
constexpr int close = 4;
constexpr int compact = 5;
constexpr int regular = 6;
constexpr int roomy = 8;
constexpr int loose = 10;
constexpr int wide = 12;
constexpr int section = 14;
constexpr int group = 16;
constexpr int block = 20;
constexpr int page = 22;
}  // namespace spacing

// Text sizes for kitFont() and kitMonospacedFont(), from the canvas's smallest label to the
// About pane's name.
namespace textSize {
constexpr double micro = 8;
constexpr double badge = 10;
constexpr double fine = 10.5;
constexpr double caption = 11;
constexpr double footnote = 11.5;
constexpr double callout = 12;
constexpr double subhead = 12.5;
constexpr double body = 13;
constexpr double bodyLarge = 13.5;
constexpr double heading = 14;
constexpr double headingLarge = 14.5;
constexpr double title3 = 15;
constexpr double title2 = 18;
constexpr double title1 = 22;
constexpr double largeTitle = 26;
}  // namespace textSize

}  // namespace vesk
