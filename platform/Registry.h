#pragma once
// Registry port: keys in a hive and a view, values with their Windows types.
// Results are the Windows error codes (RegResult), compared as the numbers they are.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvex {

enum class Hive { LocalMachine, CurrentUser, ClassesRoot, Users };

// The view flag of the open: none (a 32-bit program on 64-bit Windows then lands
// in the 32-bit view, WOW6432Node), or KEY_WOW64_32KEY / KEY_WOW64_64KEY.
enum class RegView { Default, Force32, Force64 };

// Access asked for at open; KEY_READ or KEY_ALL_ACCESS is all the programs use.
enum class RegAccess { Read, AllAccess };

// REG_* value types.
enum class RegType : uint32_t {
  None = 0,
  String = 1,        // REG_SZ
  ExpandString = 2,  // REG_EXPAND_SZ
  Binary = 3,        // REG_BINARY
  Dword = 4,         // REG_DWORD
  MultiString = 7,   // REG_MULTI_SZ
};

// The Windows error codes a registry call returns.
namespace RegResult {
inline constexpr int32_t Success = 0;         // ERROR_SUCCESS
inline constexpr int32_t NotFound = 2;        // ERROR_FILE_NOT_FOUND
inline constexpr int32_t AccessDenied = 5;    // ERROR_ACCESS_DENIED
inline constexpr int32_t InvalidParameter = 87;
inline constexpr int32_t BadPathname = 161;   // ERROR_BAD_PATHNAME: a key path starting with a backslash
inline constexpr int32_t MoreData = 234;      // ERROR_MORE_DATA
inline constexpr int32_t NoMoreItems = 259;   // ERROR_NO_MORE_ITEMS
inline constexpr int32_t KeyDeleted = 1018;   // ERROR_KEY_DELETED: the key behind an open handle was deleted
}  // namespace RegResult

// A value as Windows stores it: its type and raw bytes (strings as UTF-16LE,
// normally with their terminating NUL).
struct RegValue {
  RegType Type = RegType::None;
  std::vector<uint8_t> Data;

  static RegValue FromString(std::u16string_view text, RegType type = RegType::String);
  static RegValue FromMultiString(const std::vector<std::u16string>& strings);
  static RegValue FromDword(uint32_t value);
  static RegValue FromBinary(std::vector<uint8_t> bytes);

  // The text up to the first NUL or the end of the data (any type read as string).
  std::u16string AsString() const;
  // The strings of a multi-string, up to the empty string that ends the list.
  std::vector<std::u16string> AsMultiString() const;
  // The first four bytes, little-endian; nullopt when shorter.
  std::optional<uint32_t> AsDword() const;
};

// An open key; closing is the destructor (RegCloseKey).
class RegKey {
 public:
  virtual ~RegKey() = default;

  // RegQueryValueExW with a buffer of `bufferBytes`: MoreData (and nothing in
  // `out`) when the value is longer; the empty name is the default value.
  virtual int32_t QueryValue(std::u16string_view name, RegValue& out, uint32_t bufferBytes = 0x100000) = 0;
  // RegSetValueExW.
  virtual int32_t SetValue(std::u16string_view name, const RegValue& value) = 0;
  // RegDeleteValueW.
  virtual int32_t DeleteValue(std::u16string_view name) = 0;
  // RegEnumKeyExW at `index`: NoMoreItems past the last subkey.
  virtual int32_t EnumSubKey(uint32_t index, std::u16string& name) = 0;
  // RegEnumValueW at `index` (name only): NoMoreItems past the last value.
  virtual int32_t EnumValue(uint32_t index, std::u16string& name) = 0;
  // RegDeleteKeyW of a key below this one (a path; the empty one is this key itself),
  // which must have no subkeys of its own.
  virtual int32_t DeleteSubKey(std::u16string_view name) = 0;
  // RegFlushKey.
  virtual int32_t Flush() = 0;
};

struct RegOpenResult {
  int32_t Result = RegResult::NotFound;
  std::unique_ptr<RegKey> Key;  // set when Result is Success
  bool Created = false;         // RegCreateKeyExW's REG_CREATED_NEW_KEY
};

class Registry {
 public:
  virtual ~Registry() = default;

  // RegCreateKeyExW (non-volatile): opens the key, creating it and its missing parents.
  virtual RegOpenResult CreateKey(Hive hive, std::u16string_view path, RegView view = RegView::Default,
                                  RegAccess access = RegAccess::AllAccess) = 0;
  // RegOpenKeyExW.
  virtual RegOpenResult OpenKey(Hive hive, std::u16string_view path, RegView view = RegView::Default,
                                RegAccess access = RegAccess::Read) = 0;
  // RegDeleteKeyExW (RegDeleteKeyW for the default view): the key must have no subkeys.
  virtual int32_t DeleteKey(Hive hive, std::u16string_view path, RegView view = RegView::Default) = 0;
};

}  // namespace tonvex
