#pragma once
// Owners for what COM hands out: interface references, memory from the task
// allocator, property values, and the thread's membership of an apartment.
// Each gives back exactly what it took, on every path.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "platform/win32/Handles.h"
#include "platform/win32/WindowsApi.h"

namespace tonvex::win32 {

// One reference to a COM interface: copies add a reference, moves pass it on,
// the last owner releases it.
template <typename Interface>
class ComInterface {
 public:
  ComInterface() = default;
  ComInterface(const ComInterface& other) : pointer_(other.pointer_) {
    if (pointer_ != nullptr) pointer_->AddRef();
  }
  ComInterface(ComInterface&& other) noexcept : pointer_(other.Detach()) {}
  // By value: a copy or a move made first, so assigning an owner to itself keeps its reference.
  ComInterface& operator=(ComInterface other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~ComInterface() { Reset(); }

  Interface* Get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  void Reset() {
    // Taken out first: the object may call back into code that looks at this owner while it goes.
    if (Interface* pointer = std::exchange(pointer_, nullptr)) pointer->Release();
  }
  // Takes over a reference the caller holds, without adding one.
  void Attach(Interface* pointer) {
    Reset();
    pointer_ = pointer;
  }
  // Gives the reference to the caller, who releases it.
  Interface* Detach() { return std::exchange(pointer_, nullptr); }
  // For calls that return an interface through a pointer: the one held is released first.
  Interface** Put() {
    Reset();
    return &pointer_;
  }
  // The same, for calls that take the interface's ID and a void** (Activate, CoCreateInstance).
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

  // Asks the object for another of its interfaces; `out` is empty unless the result is S_OK.
  template <typename Other>
  HRESULT QueryInterface(ComInterface<Other>& out) const {
    void** slot = out.PutVoid();
    if (pointer_ == nullptr) return E_POINTER;
    return pointer_->QueryInterface(__uuidof(Other), slot);
  }

 private:
  Interface* pointer_ = nullptr;
};

// CoCreateInstance of `server`'s object for the interface of `out`.
template <typename Interface>
HRESULT CreateComInstance(REFCLSID server, DWORD context, ComInterface<Interface>& out) {
  return CoCreateInstance(server, nullptr, context, __uuidof(Interface), out.PutVoid());
}

// Memory a COM call allocated for its caller (an endpoint's ID, a GUID's text):
// CoTaskMemFree gives it back.
template <typename T>
struct CoTaskMemoryTraits {
  static constexpr std::nullptr_t Invalid() { return nullptr; }
  static void Close(T* memory) { CoTaskMemFree(memory); }
};
template <typename T>
using CoTaskMemory = UniqueHandle<T*, CoTaskMemoryTraits<T>>;

// A PROPVARIANT that is cleared (its strings and arrays freed) when it goes or
// is filled again.
class PropVariant {
 public:
  PropVariant();
  PropVariant(const PropVariant&) = delete;
  PropVariant& operator=(const PropVariant&) = delete;
  ~PropVariant();

  const PROPVARIANT& Get() const { return value_; }
  // For calls that fill a PROPVARIANT (IPropertyStore::GetValue): the value held is cleared first.
  PROPVARIANT* Put();
  void Clear();
  // The text of a VT_LPWSTR value; none for any other type.
  std::optional<std::u16string> Text() const;

 private:
  PROPVARIANT value_;
};

// The calling thread's membership of a COM apartment for the length of a
// scope. CoUninitialize balances only an initialisation that succeeded: S_OK,
// or S_FALSE when the thread was already in an apartment of the same model.
// A thread already in the other model gets RPC_E_CHANGED_MODE: the object is
// then not entered, and the thread stays in the apartment it had. Made and
// destroyed on the same thread.
class ComApartment {
 public:
  explicit ComApartment(DWORD model = COINIT_APARTMENTTHREADED);
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment();

  bool Entered() const { return SUCCEEDED(result_); }
  HRESULT Result() const { return result_; }

 private:
  HRESULT result_;
};

}  // namespace tonvex::win32
