/*
 * Supports working with program files: it reads a file's version data, hands out resources
 * embedded in the running program, creates a restricted folder and new files, and starts programs
 * through the shell. The methods do not call each other. CreateAdminFolder and CreateNewFile both
 * refuse a name that already exists, so success means that the call itself made the item.
 */
#include "platform/win32/Win32Programs.h"

#include <algorithm>
#include <vector>

#include "platform/win32/Handles.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"

namespace tonvex::win32 {
namespace {

// Protected (no inherited entries): the system and administrators full
// control, users read and run, for the folder and what is made in it.
constexpr wchar_t kAdminFolderSddl[] = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;GRGX;;;BU)";

// ConvertStringSecurityDescriptorToSecurityDescriptorW allocates its result with LocalAlloc, so it
// has to be freed with LocalFree.
struct LocalMemoryTraits {
  static PSECURITY_DESCRIPTOR Invalid() { return nullptr; }
  static void Close(PSECURITY_DESCRIPTOR memory) { LocalFree(memory); }
};
using LocalSecurityDescriptor = UniqueHandle<PSECURITY_DESCRIPTOR, LocalMemoryTraits>;

}  // namespace

FileVersionRead Win32Programs::ReadFileVersion(std::u16string_view path) {
  FileVersionRead read;
  const std::wstring file = ToWide(path);
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
  // No version data, or no such file: the result goes back with its initial Step.
  if (size == 0) return read;
  // The size is in bytes but the elements are wchar_t, so the buffer is more than large enough:
  // 1000 bytes give 1001 elements, or 2002 bytes.
  std::vector<wchar_t> buffer(size + 1);
  if (!GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(buffer.size() * sizeof(wchar_t)), buffer.data())) {
    read.Step = VersionReadStep::Unreadable;
    return read;
  }
  void* root = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(buffer.data(), L"\\", &root, &length)) {
    read.Step = VersionReadStep::NoRoot;
    return read;
  }
  if (length == 0 || root == nullptr) {
    read.Step = VersionReadStep::EmptyRoot;
    return read;
  }
  // This points into buffer, which ends with the method, so the fields are copied out. The
  // signature is handed on without being compared here.
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(root);
  read.Step = VersionReadStep::Read;
  read.Signature = fixed->dwSignature;
  read.FileVersionMS = fixed->dwFileVersionMS;
  read.FileVersionLS = fixed->dwFileVersionLS;
  return read;
}

std::optional<std::span<const uint8_t>> Win32Programs::LoadEmbeddedResource(uint16_t id, std::u16string_view type) {
  const std::wstring typeName = ToWide(type);
  HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(id), typeName.c_str());
  if (resource == nullptr) return std::nullopt;
  const DWORD size = SizeofResource(nullptr, resource);
  if (size == 0) return std::nullopt;
  HGLOBAL loaded = LoadResource(nullptr, resource);
  if (loaded == nullptr) return std::nullopt;
  const void* bytes = LockResource(loaded);
  if (bytes == nullptr) return std::nullopt;
  // The span refers to the program's own loaded image: nothing is copied, nothing has to be freed,
  // and the bytes stay valid while the program runs.
  return std::span<const uint8_t>(static_cast<const uint8_t*>(bytes), size);
}

bool Win32Programs::CreateAdminFolder(std::u16string_view path) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kAdminFolderSddl, SDDL_REVISION_1, &descriptor,
                                                            nullptr)) {
    return false;
  }
  LocalSecurityDescriptor owned(descriptor);
  SECURITY_ATTRIBUTES attributes{};
  attributes.nLength = sizeof(attributes);
  // Given at creation, so the folder never exists with inherited permissions in between.
  attributes.lpSecurityDescriptor = owned.Get();
  attributes.bInheritHandle = FALSE;
  // CreateDirectoryW fails on any existing name, a link included.
  return CreateDirectoryW(ToWide(path).c_str(), &attributes) != FALSE;
}

bool Win32Programs::CreateNewFile(std::u16string_view path, std::span<const uint8_t> bytes) {
  const std::wstring file = ToWide(path);
  FileHandle handle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!handle) return false;
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    // At most 1 MiB a call: 2621440 bytes go out as 1048576, 1048576 and 524288. An empty span
    // skips the loop and leaves an empty file.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(handle.Get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      ok = false;
      break;
    }
    done += written;
  }
  // Closed before the delete: the file was opened without sharing, so DeleteFileW would fail while
  // this handle is open. The delete can only hit the file made above, because CREATE_NEW does not
  // open an existing one.
  handle.Reset();
  if (!ok) DeleteFileW(file.c_str());
  return ok;
}

bool Win32Programs::ShellExecute(const ShellExecuteRequest& request) {
  // The request structure below holds bare pointers, so these strings must live until
  // ShellExecuteExW returns.
  const std::wstring file = ToWide(request.File);
  const std::wstring parameters = ToWide(request.Parameters);
  const std::wstring directory = ToWide(request.Directory);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = request.Mask;
  info.hwnd = nullptr;
  info.lpVerb = nullptr;
  info.lpFile = file.c_str();
  info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  info.lpDirectory = directory.empty() ? nullptr : directory.c_str();
  info.nShow = request.Show;
  const bool started = ShellExecuteExW(&info) != FALSE;
  // A process handle comes back only if the mask asks for one, and may be null even after success.
  // The caller learns just whether the start worked, so the handle is closed here; that does not
  // end the process.
  if (info.hProcess != nullptr) CloseHandle(info.hProcess);
  return started;
}

}  // namespace tonvex::win32
