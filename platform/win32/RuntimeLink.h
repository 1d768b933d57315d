#pragma once
// Functions that older Windows versions lack are looked up by name at run time,
// so the programs still start where they are missing.

#include "platform/win32/WindowsApi.h"

namespace tonvex::win32 {

// The function `name` of an already loaded system module, or null.
template <typename Function>
Function FindSystemFunction(const wchar_t* module, const char* name) {
  HMODULE handle = GetModuleHandleW(module);
  if (handle == nullptr) return nullptr;
  FARPROC address = GetProcAddress(handle, name);
  if (address == nullptr) return nullptr;
  // Through the generic function pointer type, which the compiler accepts as a cast to any other.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

}  // namespace tonvex::win32
