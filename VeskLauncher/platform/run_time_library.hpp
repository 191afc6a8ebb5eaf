#pragma once
// A shared library opened while the program runs rather than linked, so that the start does
// not wait for it: its functions are looked up by name into a table of the caller's. The
// library is closed again when the object goes, unless keep() was called.
#include <string>

namespace vesk {

class RunTimeLibrary {
 public:
  explicit RunTimeLibrary(const char* fileName);
  ~RunTimeLibrary();
  RunTimeLibrary(const RunTimeLibrary&) = delete;
  RunTimeLibrary& operator=(const RunTimeLibrary&) = delete;

  // Sets `function` to the library's function `name`, or to null when it has none.
  template <class Function>
  void find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(symbol(name));
  }
  // Whether the library opened and every find() found its function.
  bool complete() const { return failure_.empty(); }
  // What went wrong first, in a sentence's words: the loader's message or the missing name.
  const std::string& failure() const { return failure_; }
  // Leaves the library open for the rest of the process.
  void keep() { kept_ = true; }

 private:
  void* symbol(const char* name);

  void* handle_ = nullptr;
  std::string failure_;
  bool kept_ = false;
};

}  // namespace vesk
