#pragma once
// Programs port: the running program's own module (its version resource and the
// resources embedded in it) and the hand-over to another program: a folder made
// for it that only administrators and the system can write, its file created
// there anew, and the start of exactly that file.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tonvex {

// VS_FIXEDFILEINFO's signature.
inline constexpr uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

// The steps of a version read (GetFileVersionInfoSizeW, GetFileVersionInfoW,
// VerQueryValueW of "\") and how far they came.
enum class VersionReadStep {
  NoResource,  // the size query gave 0
  Unreadable,  // GetFileVersionInfoW failed
  NoRoot,      // the root block cannot be queried
  EmptyRoot,   // the root block has length 0
  Read,        // the fixed block below holds the file's values
};

struct FileVersionRead {
  VersionReadStep Step = VersionReadStep::NoResource;
  uint32_t Signature = 0;
  uint32_t FileVersionMS = 0;
  uint32_t FileVersionLS = 0;
};

// SHELLEXECUTEINFOW as the programs fill it: no owner, no verb.
struct ShellExecuteRequest {
  uint32_t Mask = 0;
  std::u16string File;
  std::u16string Parameters;
  std::u16string Directory;  // the started program's current folder; empty: the caller's
  int32_t Show = 0;  // SW_HIDE
};

namespace ShellExecuteMask {
inline constexpr uint32_t NoCloseProcess = 0x40;  // SEE_MASK_NOCLOSEPROCESS
inline constexpr uint32_t FlagNoUi = 0x400;       // SEE_MASK_FLAG_NO_UI
}  // namespace ShellExecuteMask

class Programs {
 public:
  virtual ~Programs() = default;

  // The version resource of a file.
  virtual FileVersionRead ReadFileVersion(std::u16string_view path) = 0;
  // FindResourceW, SizeofResource, LoadResource and LockResource in the
  // program's own module; nullopt where one fails or the size is 0. The bytes
  // belong to the module.
  virtual std::optional<std::span<const uint8_t>> LoadEmbeddedResource(uint16_t id, std::u16string_view type) = 0;
  // CreateDirectoryW with a security descriptor that lets administrators and
  // the system do everything and everyone else read and run; fails when
  // anything of that name exists already.
  virtual bool CreateAdminFolder(std::u16string_view path) = 0;
  // CREATE_NEW and no link followed: fails when anything of that name exists.
  // A file only partly written is removed again.
  virtual bool CreateNewFile(std::u16string_view path, std::span<const uint8_t> bytes) = 0;
  // ShellExecuteExW; its process handle is closed at once. False when it failed.
  virtual bool ShellExecute(const ShellExecuteRequest& request) = 0;
};

}  // namespace tonvex
