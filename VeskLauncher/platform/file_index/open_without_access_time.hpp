#pragma once
// Opens a file for the index without marking it accessed, so that reading through the index
// never makes a file look recently used. Any thread.
namespace vesk::fileindex {

// open(2) with O_NOATIME added; the kernel allows that flag on the user's own files only, so
// other files are opened without it. -1 with errno set on failure.
int openWithoutAccessTime(const char* path, int flags);

}  // namespace vesk::fileindex
