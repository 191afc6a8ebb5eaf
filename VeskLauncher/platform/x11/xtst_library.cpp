#include "platform/x11/xtst_library.hpp"

#include <dlfcn.h>

#include <optional>

namespace vesk {
namespace {

std::optional<XtstLibrary> openLibrary() {
  void* library = ::dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!library) return std::nullopt;
  bool complete = true;
  auto find = [&]<class Function>(Function& function, const char* name) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    complete = complete && function != nullptr;
  };
  XtstLibrary functions{};
  find(functions.testQueryExtension, "XTestQueryExtension");
  find(functions.testFakeKeyEvent, "XTestFakeKeyEvent");
  find(functions.recordQueryVersion, "XRecordQueryVersion");
  find(functions.recordAllocRange, "XRecordAllocRange");
  find(functions.recordCreateContext, "XRecordCreateContext");
  find(functions.recordEnableContextAsync, "XRecordEnableContextAsync");
  find(functions.recordProcessReplies, "XRecordProcessReplies");
  find(functions.recordDisableContext, "XRecordDisableContext");
  find(functions.recordFreeContext, "XRecordFreeContext");
  find(functions.recordFreeData, "XRecordFreeData");
  if (complete) return functions;
  ::dlclose(library);
  return std::nullopt;
}

}  // namespace

const XtstLibrary* xtstLibrary() {
  static const std::optional<XtstLibrary> functions = openLibrary();  // thread-safe, once
  return functions ? &*functions : nullptr;
}

}  // namespace vesk
