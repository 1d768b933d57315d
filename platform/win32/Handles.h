#pragma once
// Owners of the Windows handles the ports open, closed when they go out of scope.

#include <utility>

#include "platform/win32/WindowsApi.h"

namespace tonvex::win32 {

// A handle with its invalid value and its closing function.
template <typename Handle, typename Traits>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Traits::Invalid())) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, Traits::Invalid());
    }
    return *this;
  }
  ~UniqueHandle() { Reset(); }

  Handle get() const { return handle_; }
  bool valid() const { return handle_ != Traits::Invalid(); }
  void Reset() {
    if (valid()) Traits::Close(handle_);
    handle_ = Traits::Invalid();
  }

 private:
  Handle handle_ = Traits::Invalid();
};

struct FileHandleTraits {
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { CloseHandle(handle); }
};
using FileHandle = UniqueHandle<HANDLE, FileHandleTraits>;

struct FindHandleTraits {
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { FindClose(handle); }
};
using FindHandle = UniqueHandle<HANDLE, FindHandleTraits>;

struct RegKeyTraits {
  static HKEY Invalid() { return nullptr; }
  static void Close(HKEY key) { RegCloseKey(key); }
};
using RegKeyHandle = UniqueHandle<HKEY, RegKeyTraits>;

struct CryptProviderTraits {
  static HCRYPTPROV Invalid() { return 0; }
  static void Close(HCRYPTPROV provider) { CryptReleaseContext(provider, 0); }
};
using CryptProviderHandle = UniqueHandle<HCRYPTPROV, CryptProviderTraits>;

struct CryptKeyTraits {
  static HCRYPTKEY Invalid() { return 0; }
  static void Close(HCRYPTKEY key) { CryptDestroyKey(key); }
};
using CryptKeyHandle = UniqueHandle<HCRYPTKEY, CryptKeyTraits>;

}  // namespace tonvex::win32
