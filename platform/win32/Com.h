#pragma once
// Owners of what COM hands out: interface pointers (Release), task-allocator
// memory (CoTaskMemFree), PROPVARIANTs (PropVariantClear) and the calling
// thread's apartment (CoUninitialize), each given back when it goes out of scope.

#include <objbase.h>
#include <propidl.h>

#include <utility>

namespace tonvex::win32 {

template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }
  ~ComPtr() { Reset(); }

  Interface* get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // For the out parameter of a call; what was held is released first.
  Interface** Put() {
    Reset();
    return &pointer_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }
  void Reset() {
    if (pointer_) std::exchange(pointer_, nullptr)->Release();
  }

 private:
  Interface* pointer_ = nullptr;
};

// Memory a call allocated with the task allocator, such as an ID text.
template <typename T>
class CoTaskMem {
 public:
  CoTaskMem() = default;
  CoTaskMem(const CoTaskMem&) = delete;
  CoTaskMem& operator=(const CoTaskMem&) = delete;
  ~CoTaskMem() { CoTaskMemFree(pointer_); }

  T* get() const { return pointer_; }
  T** Put() {
    CoTaskMemFree(std::exchange(pointer_, nullptr));
    return &pointer_;
  }

 private:
  T* pointer_ = nullptr;
};

class PropVariant {
 public:
  PropVariant() { PropVariantInit(&value_); }
  PropVariant(const PropVariant&) = delete;
  PropVariant& operator=(const PropVariant&) = delete;
  ~PropVariant() { PropVariantClear(&value_); }

  const PROPVARIANT& get() const { return value_; }
  PROPVARIANT* Put() {
    PropVariantClear(&value_);
    return &value_;
  }

 private:
  PROPVARIANT value_;
};

// CoInitialize for the calling thread, undone when it succeeded (S_FALSE too:
// every successful call is balanced by one CoUninitialize).
class ComInitialization {
 public:
  ComInitialization() : status_(CoInitialize(nullptr)) {}
  ComInitialization(const ComInitialization&) = delete;
  ComInitialization& operator=(const ComInitialization&) = delete;
  ~ComInitialization() {
    if (SUCCEEDED(status_)) CoUninitialize();
  }

  HRESULT Status() const { return status_; }

 private:
  HRESULT status_;
};

}  // namespace tonvex::win32
