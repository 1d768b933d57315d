/*
 * Opens, creates and deletes registry keys below a chosen hive, and hands each opened key back as
 * an object that works on the values and subkeys under it. Hive and view become a predefined root
 * handle and access flags; the key object then owns the opened handle and remembers the view,
 * because deleting a subkey needs it again. Windows error codes are returned unchanged, and output
 * arguments are written only on success.
 */
#include "platform/win32/Win32Registry.h"

#include <vector>

#include "platform/win32/Handles.h"
#include "platform/win32/RuntimeLink.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"

namespace tonvex::win32 {
namespace {

struct RegKeyTraits {
  static constexpr std::nullptr_t Invalid() { return nullptr; }
  static void Close(HKEY key) { RegCloseKey(key); }
};
using RegKeyHandle = UniqueHandle<HKEY, RegKeyTraits>;

using RegDeleteKeyExFunction = LONG(WINAPI*)(HKEY, LPCWSTR, REGSAM, DWORD);

// Key names are at most 255 characters, value names at most 16383.
constexpr DWORD kKeyNameChars = 256;
constexpr DWORD kValueNameChars = 16384;

// The predefined roots are not opened here, so they go straight to the calls and are not put in a
// RegKeyHandle, which would close them.
HKEY HiveRoot(Hive hive) {
  switch (hive) {
    case Hive::LocalMachine: return HKEY_LOCAL_MACHINE;
    case Hive::CurrentUser: return HKEY_CURRENT_USER;
    case Hive::ClassesRoot: return HKEY_CLASSES_ROOT;
    case Hive::Users: return HKEY_USERS;
  }
  return HKEY_LOCAL_MACHINE;
}

REGSAM ViewFlag(RegView view) {
  switch (view) {
    case RegView::Default: return 0;
    case RegView::Force32: return KEY_WOW64_32KEY;
    case RegView::Force64: return KEY_WOW64_64KEY;
  }
  return 0;
}

// The view travels as a bit in the access mask, so it is given with each open: reading the 64-bit
// view asks for KEY_READ | KEY_WOW64_64KEY, while Default adds nothing.
REGSAM Access(RegAccess access, RegView view) {
  return (access == RegAccess::AllAccess ? KEY_ALL_ACCESS : KEY_READ) | ViewFlag(view);
}

// RegDeleteKeyW deletes in the view this process lands in; a forced view needs
// RegDeleteKeyExW, which Windows before Vista lacks. Such a Windows (32-bit) has
// one view only, where RegDeleteKeyW is the same thing.
LONG DeleteKeyInView(HKEY parent, const std::wstring& name, RegView view) {
  if (view != RegView::Default) {
    auto deleteKeyEx = FindSystemFunction<RegDeleteKeyExFunction>(L"advapi32.dll", "RegDeleteKeyExW");
    if (deleteKeyEx != nullptr) return deleteKeyEx(parent, name.c_str(), ViewFlag(view), 0);
  }
  // Windows refuses to delete a key that still has subkeys, so callers must remove those first.
  return RegDeleteKeyW(parent, name.c_str());
}

class Win32RegKey final : public RegKey {
 public:
  Win32RegKey(RegKeyHandle key, RegView view) : key_(std::move(key)), view_(view) {}

  int32_t QueryValue(std::u16string_view name, RegValue& out, uint32_t bufferBytes) override {
    const std::wstring wideName = ToWide(name);
    // Ask the size first, so the caller's buffer limit costs no allocation of that size.
    for (;;) {
      DWORD type = REG_NONE;
      DWORD size = 0;
      LONG result = RegQueryValueExW(key_.Get(), wideName.c_str(), nullptr, &type, nullptr, &size);
      if (result != ERROR_SUCCESS) return result;
      // A 10-byte value under a limit of 4 ends here with ERROR_MORE_DATA, and out keeps its old
      // content.
      if (size > bufferBytes) return ERROR_MORE_DATA;
      std::vector<uint8_t> data(size);
      result = RegQueryValueExW(key_.Get(), wideName.c_str(), nullptr, &type, data.data(), &size);
      // Grown between the two calls: ask again.
      if (result == ERROR_MORE_DATA) continue;
      if (result != ERROR_SUCCESS) return result;
      // The value may have shrunk since its size was asked, say from 10 bytes to 4; the second
      // size cuts off the unused tail.
      data.resize(size);
      out.Type = static_cast<RegType>(type);
      out.Data = std::move(data);
      return ERROR_SUCCESS;
    }
  }

  int32_t SetValue(std::u16string_view name, const RegValue& value) override {
    // The bytes are stored as given, so a text value must already carry its terminating null.
    return RegSetValueExW(key_.Get(), ToWide(name).c_str(), 0, static_cast<DWORD>(value.Type), value.Data.data(),
                          static_cast<DWORD>(value.Data.size()));
  }

  int32_t DeleteValue(std::u16string_view name) override {
    return RegDeleteValueW(key_.Get(), ToWide(name).c_str());
  }

  int32_t EnumSubKey(uint32_t index, std::u16string& name) override {
    wchar_t buffer[kKeyNameChars] = {};
    DWORD length = kKeyNameChars;
    // The length goes in as room including the terminator and comes back without it: a subkey
    // named Run gives 3.
    const LONG result = RegEnumKeyExW(key_.Get(), index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_SUCCESS) name = FromWide(std::wstring_view(buffer, length));
    return result;
  }

  int32_t EnumValue(uint32_t index, std::u16string& name) override {
    // The buffer takes 32 KB with two-byte characters, so it lives on the heap and not on the
    // stack.
    std::vector<wchar_t> buffer(kValueNameChars);
    DWORD length = kValueNameChars;
    const LONG result = RegEnumValueW(key_.Get(), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_SUCCESS) name = FromWide(std::wstring_view(buffer.data(), length));
    return result;
  }

  int32_t DeleteSubKey(std::u16string_view name) override { return DeleteKeyInView(key_.Get(), ToWide(name), view_); }

  int32_t Flush() override { return RegFlushKey(key_.Get()); }

 private:
  RegKeyHandle key_;
  RegView view_;
};

}  // namespace

RegOpenResult Win32Registry::CreateKey(Hive hive, std::u16string_view path, RegView view, RegAccess access) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  RegOpenResult opened;
  opened.Result = RegCreateKeyExW(HiveRoot(hive), ToWide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  Access(access, view), nullptr, &key, &disposition);
  if (opened.Result == ERROR_SUCCESS) {
    opened.Key = std::make_unique<Win32RegKey>(RegKeyHandle(key), view);
    // The call also succeeds on a key that already exists; only the disposition tells the two
    // cases apart.
    opened.Created = disposition == REG_CREATED_NEW_KEY;
  }
  return opened;
}

RegOpenResult Win32Registry::OpenKey(Hive hive, std::u16string_view path, RegView view, RegAccess access) {
  HKEY key = nullptr;
  RegOpenResult opened;
  opened.Result = RegOpenKeyExW(HiveRoot(hive), ToWide(path).c_str(), 0, Access(access, view), &key);
  if (opened.Result == ERROR_SUCCESS) opened.Key = std::make_unique<Win32RegKey>(RegKeyHandle(key), view);
  return opened;
}

int32_t Win32Registry::DeleteKey(Hive hive, std::u16string_view path, RegView view) {
  return DeleteKeyInView(HiveRoot(hive), ToWide(path), view);
}

}  // namespace tonvex::win32
