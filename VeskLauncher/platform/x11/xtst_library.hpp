#pragma once
// The XTest and XRecord functions of libXtst, opened the first time one is needed instead of
// when the application starts: synthetic keys and the key tap come after the tray icon, and
// the start does not wait for libXtst and libXext. Any thread; the library is opened once.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>

namespace vesk {

struct XtstLibrary {
  decltype(&XTestQueryExtension) testQueryExtension;
  decltype(&XTestFakeKeyEvent) testFakeKeyEvent;
  decltype(&XRecordQueryVersion) recordQueryVersion;
  decltype(&XRecordAllocRange) recordAllocRange;
  decltype(&XRecordCreateContext) recordCreateContext;
  decltype(&XRecordEnableContextAsync) recordEnableContextAsync;
  decltype(&XRecordProcessReplies) recordProcessReplies;
  decltype(&XRecordDisableContext) recordDisableContext;
  decltype(&XRecordFreeContext) recordFreeContext;
  decltype(&XRecordFreeData) recordFreeData;
};

// The functions, or null when the library or one of them cannot be found: then no key is
// posted or tapped, as on a server without the extensions.
const XtstLibrary* xtstLibrary();

}  // namespace vesk
