#pragma once
// TMainForm: the uninstaller's one window. Its constructor reads the install
// configuration beside the program and takes the icon and title from it;
// showing the window loads the two device-ID catalogues (either missing ends
// the program) and the texts of the user's language. Uninstall disables the
// window and runs the steps on one worker thread, which reports its progress,
// the restart message and its end to the window by messages.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "config/DeviceIdMgr.h"
#include "config/InstallConfig.h"
#include "gui/BitBtn.h"
#include "gui/Form.h"
#include "gui/Icon.h"
#include "gui/Image.h"
#include "gui/Label.h"
#include "gui/Messages.h"
#include "gui/ProgressBar.h"
#include "platform/Platform.h"
#include "platform/Programs.h"
#include "uninstaller/LanguageText.h"

namespace tonvex::uninstaller {

// Messages of the worker thread to the window.
namespace RemoveMsg {
inline constexpr uint32_t Progress = gui::Msg::WM_USER + 1;  // wParam: the position
inline constexpr uint32_t Restart = gui::Msg::WM_USER + 2;   // sent: returns once the box is dismissed
inline constexpr uint32_t Finished = gui::Msg::WM_USER + 3;  // the program ends
}  // namespace RemoveMsg

inline constexpr std::u16string_view kRestartCaption = u"Uninstall";
// The version text holds at most this many characters.
inline constexpr size_t kVersionChars = 33;

namespace FileVersionResult {
inline constexpr int32_t Done = 0;
inline constexpr int32_t NoResource = 1;
inline constexpr int32_t Unreadable = 2;
inline constexpr int32_t NoRoot = 3;
inline constexpr int32_t EmptyRoot = 4;
}  // namespace FileVersionResult

// major.minor.build.revision of the file's version resource into `out` (left
// as it is unless the fixed block's signature is right).
int32_t GetFileVersionString(Programs& programs, std::u16string_view path, std::u16string& out);

class TMainForm : public gui::TForm {
 public:
  TMainForm(gui::TApplication& application, Platform& platform, Programs& programs);
  ~TMainForm() override;

  // The design's controls.
  gui::TImage* IconImage = nullptr;
  gui::TLabel* Label1 = nullptr;
  gui::TLabel* Label2 = nullptr;
  gui::TProgressBar* ProgressBar = nullptr;
  gui::TBitBtn* UninstallBitBtn = nullptr;
  gui::TBitBtn* CancelBitBtn = nullptr;

  const config::InstallConfig& Config() const { return config_; }
  const std::u16string& Version() const { return version_; }
  bool IsWow64() const { return isWow64_; }
  const std::u16string& UserFolder() const { return userFolder_; }
  const LanguageText& Text(TextSlot slot) const { return texts_[static_cast<size_t>(slot)]; }
  const config::CDeviceIdMgr& UsbIds() const { return usbIds_; }
  // Uninstall was pressed: the worker runs or has run.
  bool Running() const { return running_; }

  void FormShow();
  void UninstallBitBtnClick();
  void CancelBitBtnClick();
  void ReadDefaultLanguage(std::u16string& language);
  void LoadLanguageTexts(std::u16string_view language);
  void ApplyLanguageTexts();
  static void ApplyTextToLabel(const LanguageText& record, gui::TLabel& label);

  void WndProc(gui::TMessage& message) override;

 private:
  void BuildDesign();
  void StartUp();
  void UninstallThread();
  std::u16string TitleCaption() const;

  Platform& platform_;
  Programs& programs_;
  config::CDeviceIdMgr usbIds_;
  config::CDeviceIdMgr hidIds_;
  bool isWow64_ = false;
  std::u16string version_;
  config::InstallConfig config_;
  std::array<LanguageText, kTextSlots> texts_{};
  std::u16string userFolder_;
  gui::TIcon icon_;
  std::atomic<bool> running_{false};
  std::unique_ptr<WorkerThread> worker_;
};

}  // namespace tonvex::uninstaller
