#pragma once
// The owner of every kind of Windows handle both win32 layers open: the handle
// is closed, by the call that matches the one that made it, when its owner
// goes out of scope or takes another.

#include <cstddef>
#include <utility>

#include "platform/win32/WindowsApi.h"

namespace tonvex::win32 {

// Traits say which value means "no handle" (Invalid) and how a handle is given
// back (Close). The kinds of more than one file are below; the others keep
// their traits in the file that uses them.
template <typename Handle, typename Traits>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Detach()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(other.Detach());
    return *this;
  }
  ~UniqueHandle() { Reset(); }

  Handle Get() const { return handle_; }
  bool Valid() const { return handle_ != Traits::Invalid(); }
  explicit operator bool() const { return Valid(); }

  // Closes the handle held and keeps `handle` instead.
  void Reset(Handle handle = Traits::Invalid()) {
    if (handle == handle_) return;
    if (Valid()) Traits::Close(handle_);
    handle_ = handle;
  }
  // Gives the handle up, for calls that take it over (SetWindowRgn).
  Handle Detach() { return std::exchange(handle_, Traits::Invalid()); }
  // For calls that return a handle through a pointer: the one held is closed first.
  Handle* Put() {
    Reset();
    return &handle_;
  }

 private:
  Handle handle_ = Traits::Invalid();
};

// Files and devices: CreateFileW fails with INVALID_HANDLE_VALUE.
struct FileHandleTraits {
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { CloseHandle(handle); }
};
using FileHandle = UniqueHandle<HANDLE, FileHandleTraits>;

// Mutexes, events, processes: their create and open calls fail with null.
struct KernelHandleTraits {
  static constexpr std::nullptr_t Invalid() { return nullptr; }
  static void Close(HANDLE handle) { CloseHandle(handle); }
};
using KernelHandle = UniqueHandle<HANDLE, KernelHandleTraits>;

}  // namespace tonvex::win32
