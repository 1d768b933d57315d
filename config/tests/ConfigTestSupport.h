#pragma once
// Fixtures shared by the configuration store's tests: files in each encoding,
// catalogue entries made with the real codec, and an environment that records
// the debugger output and can stand in for a shell folder.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Environment.h"
#include "platform/Platform.h"

namespace tonvex::config::test {

std::vector<uint8_t> Bytes(std::string_view text);
// The ASCII/UTF-16 text in one of the six encodings, with its byte-order mark.
std::vector<uint8_t> EncodeUtf16Le(std::u16string_view text, bool mark = true);
std::vector<uint8_t> EncodeUtf16Be(std::u16string_view text);
std::vector<uint8_t> EncodeUtf32Le(std::u16string_view text);
std::vector<uint8_t> EncodeUtf32Be(std::u16string_view text);
std::vector<uint8_t> WithUtf8Mark(std::string_view text);

// "name,code" with the code made by the catalogue's own codec and password.
std::u16string MakeEntry(Crypto& crypto, std::u16string_view name);
// The code of `plaintext` under the catalogue password, as base64.
std::u16string MakeCode(Crypto& crypto, std::u16string_view plaintext);

// Forwards to the machine's environment; records OutputDebugString and lets a
// test replace the answer for one shell folder.
class RecordingEnvironment : public Environment {
 public:
  explicit RecordingEnvironment(Environment& inner) : inner_(inner) {}

  std::vector<std::u16string> DebugOutput;
  int RedirectionsDisabled = 0;
  int RedirectionsReverted = 0;
  std::map<ShellFolder, std::optional<std::u16string>> FolderOverrides;

  std::optional<std::u16string> GetVariable(std::u16string_view name) override { return inner_.GetVariable(name); }
  std::u16string ProgramPath() override { return inner_.ProgramPath(); }
  std::u16string CommandLine() override { return inner_.CommandLine(); }
  OsVersion GetOsVersion() override { return inner_.GetOsVersion(); }
  std::optional<VersionInfo> QueryVersion(VersionStructure structure) override {
    return inner_.QueryVersion(structure);
  }
  bool IsWow64() override { return inner_.IsWow64(); }
  bool DisableFsRedirection(FsRedirectionState& old) override {
    const bool done = inner_.DisableFsRedirection(old);
    RedirectionsDisabled += done ? 1 : 0;
    return done;
  }
  bool RevertFsRedirection(FsRedirectionState old) override {
    const bool done = inner_.RevertFsRedirection(old);
    RedirectionsReverted += done ? 1 : 0;
    return done;
  }
  std::optional<std::u16string> GetShellFolder(ShellFolder folder, bool create) override {
    if (auto found = FolderOverrides.find(folder); found != FolderOverrides.end()) return found->second;
    return inner_.GetShellFolder(folder, create);
  }
  std::u16string GetSystemDirectory(uint32_t bufferChars) override { return inner_.GetSystemDirectory(bufferChars); }
  std::u16string GetTempFolder() override { return inner_.GetTempFolder(); }
  void Sleep(uint32_t milliseconds) override { inner_.Sleep(milliseconds); }
  uint32_t TickCount() override { return inner_.TickCount(); }
  void Beep(uint32_t frequency, uint32_t milliseconds) override { inner_.Beep(frequency, milliseconds); }
  void OutputDebugString(std::u16string_view text) override {
    DebugOutput.emplace_back(text);
    inner_.OutputDebugString(text);
  }

 private:
  Environment& inner_;
};

}  // namespace tonvex::config::test
