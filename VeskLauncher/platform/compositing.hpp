#pragma once
// Whether windows may be translucent: on X11 only while a compositing manager runs. Other
// Qt platforms (offscreen rendering included) always compose. Main thread only.
namespace vesk {

bool hasCompositingManager();

}  // namespace vesk
