/*
 * Tries the open with O_NOATIME first and repeats it without that flag only after EPERM.
 */
#include "platform/file_index/open_without_access_time.hpp"

#include <fcntl.h>

#include <cerrno>

namespace vesk::fileindex {

int openWithoutAccessTime(const char* path, int flags) {
  const int descriptor = ::open(path, flags | O_NOATIME);
  return descriptor >= 0 || errno != EPERM ? descriptor : ::open(path, flags);
}

}  // namespace vesk::fileindex
