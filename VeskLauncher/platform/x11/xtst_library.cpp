/*
 * Loads the XTest and XRecord entry points at run time and hands out one shared table of them. The
 * table is all or nothing: callers get either every function or a null pointer, so they need not
 * test single members.
 */
#include "platform/x11/xtst_library.hpp"

#include <optional>

#include "platform/run_time_library.hpp"

namespace vesk {
namespace {

std::optional<XtstLibrary> openLibrary() {
  RunTimeLibrary library("libXtst.so.6");
  XtstLibrary functions{};
  library.find(functions.testQueryExtension, "XTestQueryExtension");
  library.find(functions.testFakeKeyEvent, "XTestFakeKeyEvent");
  library.find(functions.recordQueryVersion, "XRecordQueryVersion");
  library.find(functions.recordAllocRange, "XRecordAllocRange");
  library.find(functions.recordCreateContext, "XRecordCreateContext");
  library.find(functions.recordEnableContextAsync, "XRecordEnableContextAsync");
  library.find(functions.recordProcessReplies, "XRecordProcessReplies");
  library.find(functions.recordDisableContext, "XRecordDisableContext");
  library.find(functions.recordFreeContext, "XRecordFreeContext");
  library.find(functions.recordFreeData, "XRecordFreeData");
  if (!library.complete()) return std::nullopt;
  // The pointers outlive the local library object, so this must come before they are returned.
  library.keep();
  return functions;
}

}  // namespace

const XtstLibrary* xtstLibrary() {
  // A failure is remembered too: later calls return null without trying again.
  static const std::optional<XtstLibrary> functions = openLibrary();  // thread-safe, once
  return functions ? &*functions : nullptr;
}

}  // namespace vesk
