#pragma once
// The open and save dialogs, and message-box flags and answers.

#include <cstdint>
#include <string>

#include "gui/Component.h"

namespace tonvex::gui {

// A file dialog as the backend shows it.
struct CFileDialogRequest {
  bool Save = false;
  std::u16string Title;
  // "Text|*.txt|All|*.*": pairs of description and pattern separated by "|".
  std::u16string Filter;
  int32_t FilterIndex = 1;  // 1-based
  std::u16string InitialDir;
  std::u16string FileName;  // proposed name (or path)
  std::u16string DefaultExt;  // without the dot
  bool OverwritePrompt = false;
  bool FileMustExist = false;
};

class TOpenDialog : public TComponent {
 public:
  std::u16string Title;
  std::u16string Filter;
  int32_t FilterIndex = 1;
  std::u16string InitialDir;
  // The proposed name before Execute, the chosen path after a confirmed one;
  // it stays set for the next use.
  std::u16string FileName;
  std::u16string DefaultExt;
  bool FileMustExist = false;

  // Shows the dialog (modal); true when the user chose a file.
  bool Execute();

 protected:
  virtual void FillRequest(CFileDialogRequest& request) const { (void)request; }
};

class TSaveDialog : public TOpenDialog {
 public:
  bool OverwritePrompt = false;

 protected:
  void FillRequest(CFileDialogRequest& request) const override {
    request.Save = true;
    request.OverwritePrompt = OverwritePrompt;
  }
};

// MessageBox flags and answers (the platform's MB_* and ID* values).
namespace MessageBoxFlag {
inline constexpr uint32_t MB_OK = 0x0;
inline constexpr uint32_t MB_OKCANCEL = 0x1;
inline constexpr uint32_t MB_ABORTRETRYIGNORE = 0x2;
inline constexpr uint32_t MB_YESNOCANCEL = 0x3;
inline constexpr uint32_t MB_YESNO = 0x4;
inline constexpr uint32_t MB_RETRYCANCEL = 0x5;
inline constexpr uint32_t MB_ICONERROR = 0x10;
inline constexpr uint32_t MB_ICONQUESTION = 0x20;
inline constexpr uint32_t MB_ICONWARNING = 0x30;
inline constexpr uint32_t MB_ICONINFORMATION = 0x40;
inline constexpr uint32_t MB_DEFBUTTON2 = 0x100;
inline constexpr uint32_t MB_APPLMODAL = 0x0;
inline constexpr uint32_t MB_SYSTEMMODAL = 0x1000;
inline constexpr uint32_t MB_TASKMODAL = 0x2000;
inline constexpr uint32_t MB_TOPMOST = 0x40000;
}  // namespace MessageBoxFlag

namespace MessageBoxResult {
inline constexpr int32_t IDOK = 1;
inline constexpr int32_t IDCANCEL = 2;
inline constexpr int32_t IDABORT = 3;
inline constexpr int32_t IDRETRY = 4;
inline constexpr int32_t IDIGNORE = 5;
inline constexpr int32_t IDYES = 6;
inline constexpr int32_t IDNO = 7;
}  // namespace MessageBoxResult

}  // namespace tonvex::gui
