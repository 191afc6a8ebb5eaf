/*
 * Wraps dlopen and keeps only the first failure: after a failed open every lookup gives null and
 * the loader's message stays.
 */
#include "platform/run_time_library.hpp"

#include <dlfcn.h>

namespace vesk {

// RTLD_NOW makes unresolved functions fail here rather than at a later call.
RunTimeLibrary::RunTimeLibrary(const char* fileName) : handle_(::dlopen(fileName, RTLD_NOW | RTLD_LOCAL)) {
  if (!handle_) failure_ = ::dlerror();
}

RunTimeLibrary::~RunTimeLibrary() {
  if (handle_ && !kept_) ::dlclose(handle_);
}

void* RunTimeLibrary::symbol(const char* name) {
  void* found = handle_ ? ::dlsym(handle_, name) : nullptr;
  if (!found && failure_.empty()) failure_ = std::string(name) + " is missing";
  return found;
}

}  // namespace vesk
