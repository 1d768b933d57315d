// The real TonvexPanel.exe on Windows (under Wine): started from an install
// image laid out by the test, it shows its 800 x 500 window and its tray
// icon; a second start brings the first forward and ends at once with 0; the
// exit message broadcast by another program closes it with 0. Every wait is
// on a process handle or the program's idle state; the ceiling only stops a
// broken run from hanging.

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The design's headers name window messages as Windows does: before the Windows headers.
#include "ui/MainFormTable.h"

#include "gui/Region.h"
#include "platform/Text.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"
#include "tests/win32/StartedProgram.h"

namespace tonvex::shell {
namespace {

using wintest::ClassOf;
using wintest::ExeFolder;
using wintest::kPatienceMs;
using wintest::Started;
using wintest::WindowOf;
using wintest::WindowsOf;

// A 24-bit BMP of one colour.
std::vector<uint8_t> Bitmap(int32_t width, int32_t height, uint32_t rgb) {
  const uint32_t row = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
  const uint32_t size = 54 + row * static_cast<uint32_t>(height);
  std::vector<uint8_t> out(size, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  out[26] = 1;
  out[28] = 24;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const size_t at = 54 + y * row + x * 3;
      out[at] = static_cast<uint8_t>(rgb);
      out[at + 1] = static_cast<uint8_t>(rgb >> 8);
      out[at + 2] = static_cast<uint8_t>(rgb >> 16);
    }
  }
  return out;
}

// The skin of the image: a background, the About button, the logo, every
// special key, and a window shape with its corners cut.
constexpr const char* kSkinSetting =
    "[Main]\r\nMainFormImage=Back.bmp,0,0,800,500\r\nMenu3ImageUp=Button.bmp,700,10\r\nBevelLine=0\r\n"
    "[EQ]\r\nEQSlider=150,206\r\n[About]\r\nLogoImage=Logo.bmp,16,20,57,49\r\n"
    "[Mic]\r\nMicSlider=150,206\r\nMicProgressLength=300\r\n[Virtual7ch1]\r\nVirtualCenter=400,290,120\r\n";
const gui::TRect kShape[] = {{20, 0, 780, 20}, {0, 20, 800, 480}, {20, 480, 780, 500}};

// The install image in a folder of its own: the program, its configuration
// with a title no other run uses, its icon, and a skin.
class PanelImage {
 public:
  explicit PanelImage(int32_t regionCut = 0) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring id = std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount());
    folder_ = std::wstring(temp) + L"tonvex-panel-" + id + L"\\";
    title_ = L"Tonvex Panel Test " + id;
    CreateDirectoryW(folder_.c_str(), nullptr);
    ok_ = CopyFileW((ExeFolder() + L"TonvexPanel.exe").c_str(), Program().c_str(), FALSE) != FALSE;
    const std::string config = "[Install]\r\nInstallAppTitle=" + ToUtf8(win32::FromWide(title_)) +
                               "\r\nInstallIconFileName=Panel.ico\r\nInstallFolderName=TonvexPanelTest\r\n"
                               "[Skin]\r\nSkinFolderName=Skin\r\nRegionCut=" + std::to_string(regionCut) +
                               "\r\n[TrayIconHint]\r\nHintName=Tonvex panel under test\r\n";
    ok_ = Write(L"AudioConfig.cfg", std::vector<uint8_t>(config.begin(), config.end())) && ok_;
    const auto icon = ui::DesignTimeIcon();
    ok_ = Write(L"Panel.ico", std::vector<uint8_t>(icon.begin(), icon.end())) && ok_;
    CreateDirectoryW((folder_ + L"Skin").c_str(), nullptr);
    CreateDirectoryW((folder_ + L"Skin\\Test").c_str(), nullptr);
    const std::string setting = kSkinSetting;
    ok_ = Write(L"Skin\\Test\\SkinSetting.ini", std::vector<uint8_t>(setting.begin(), setting.end())) && ok_;
    ok_ = Write(L"Skin\\Test\\Back.bmp", Bitmap(800, 500, 0x203040)) && ok_;
    ok_ = Write(L"Skin\\Test\\Button.bmp", Bitmap(24, 24, 0x8090A0)) && ok_;
    ok_ = Write(L"Skin\\Test\\Logo.bmp", Bitmap(57, 49, 0xB07030)) && ok_;
    ok_ = Write(L"Skin\\Test\\MainForm_Frame.rgn", gui::RegionDataBytes({{0, 0, 800, 500}, {std::begin(kShape),
                                                                                            std::end(kShape)}})) &&
          ok_;
  }
  ~PanelImage() {
    for (const wchar_t* name : {L"TonvexPanel.exe", L"AudioConfig.cfg", L"Panel.ico", L"Skin\\Test\\SkinSetting.ini",
                                L"Skin\\Test\\Back.bmp", L"Skin\\Test\\Button.bmp", L"Skin\\Test\\Logo.bmp",
                                L"Skin\\Test\\MainForm_Frame.rgn"}) {
      DeleteFileW((folder_ + name).c_str());
    }
    RemoveDirectoryW((folder_ + L"Skin\\Test").c_str());
    RemoveDirectoryW((folder_ + L"Skin").c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  bool Ok() const { return ok_; }
  std::wstring Program() const { return folder_ + L"TonvexPanel.exe"; }
  const std::wstring& Title() const { return title_; }

 private:
  bool Write(const wchar_t* name, const std::vector<uint8_t>& bytes) {
    return files_.WriteWholeFile(win32::FromWide(folder_ + name), bytes);
  }
  win32::Win32Files files_;
  std::wstring folder_;
  std::wstring title_;
  bool ok_ = false;
};

// Whether the shell holds an icon of one of the process's utility windows:
// it changes only icons it has.
bool HasTrayIcon(DWORD process) {
  for (HWND window : WindowsOf(process)) {
    if (ClassOf(window) != L"TUtilityWindow") continue;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = 1;
    if (Shell_NotifyIconW(NIM_MODIFY, &data)) return true;
  }
  return false;
}

class PanelProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(image.Ok()) << "the install image could not be laid out"; }
  PanelImage image;
};

TEST_F(PanelProgramTest, ShowsItsBorderless800By500WindowCentredAndItsTrayIcon) {
  Started panel(image.Program(), L"");
  ASSERT_TRUE(panel.Running());
  ASSERT_TRUE(panel.WaitUntilIdle());
  HWND form = WindowOf(panel.Id(), L"TForm");
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(IsWindowVisible(form));
  RECT bounds{}, client{};
  GetWindowRect(form, &bounds);
  GetClientRect(form, &client);
  EXPECT_EQ(bounds.right - bounds.left, 800);
  EXPECT_EQ(bounds.bottom - bounds.top, 500);
  EXPECT_EQ(client.right, 800) << "no frame around the client area";
  EXPECT_EQ(client.bottom, 500);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(bounds.left, work.left + (work.right - work.left - 800) / 2);
  EXPECT_EQ(bounds.top, work.top + (work.bottom - work.top - 500) / 2);
  const POINT centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  EXPECT_EQ(GetAncestor(WindowFromPoint(centre), GA_ROOT), form) << "nothing of this desktop covers it";

  EXPECT_EQ(FindWindowW(L"TApplication", image.Title().c_str()), WindowOf(panel.Id(), L"TApplication"));
  EXPECT_TRUE(HasTrayIcon(panel.Id()));
}

TEST_F(PanelProgramTest, ASecondStartBringsTheFirstForwardAndEndsAtOnce) {
  Started first(image.Program(), L"");
  ASSERT_TRUE(first.WaitUntilIdle());
  HWND application = FindWindowW(L"TApplication", image.Title().c_str());
  HWND form = WindowOf(first.Id(), L"TForm");
  ASSERT_NE(application, nullptr);
  ASSERT_NE(form, nullptr);
  SendMessageW(application, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(IsIconic(application));
  ASSERT_FALSE(IsWindowVisible(form));

  Started second(image.Program(), L"");
  EXPECT_EQ(second.WaitForExit(), 0);
  // Whatever the second asked of the first's window has been handled once this returns.
  SendMessageW(application, WM_NULL, 0, 0);
  EXPECT_TRUE(first.Running());
  EXPECT_FALSE(IsIconic(application));
  EXPECT_TRUE(IsWindowVisible(form));
  const HWND foreground = GetForegroundWindow();
  EXPECT_TRUE(foreground == application || foreground == form);
  EXPECT_EQ(FindWindowW(L"TApplication", image.Title().c_str()), application) << "the only one of that title";
  EXPECT_EQ(WindowsOf(second.Id()).size(), 0u);
}

// With RegionCut the skin's shape file cuts the window: its corners belong
// to what lies behind it.
TEST(PanelProgramShape, TheSkinsRegionFileShapesTheWindow) {
  PanelImage image(1);
  ASSERT_TRUE(image.Ok());
  Started panel(image.Program(), L"");
  ASSERT_TRUE(panel.WaitUntilIdle());
  HWND form = WindowOf(panel.Id(), L"TForm");
  ASSERT_NE(form, nullptr);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(form, region), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(region, 400, 250));
  EXPECT_TRUE(PtInRegion(region, 10, 250));
  EXPECT_FALSE(PtInRegion(region, 5, 5)) << "a corner cut away";
  EXPECT_FALSE(PtInRegion(region, 795, 495));
  DeleteObject(region);
  RECT bounds{};
  GetWindowRect(form, &bounds);
  EXPECT_EQ(bounds.right - bounds.left, 800);
  EXPECT_EQ(bounds.bottom - bounds.top, 500);
}

TEST_F(PanelProgramTest, TheBroadcastExitMessageClosesItWithExitCodeZero) {
  // Hidden in the notification area ("-start") and shown: the message reaches it either way.
  for (const wchar_t* arguments : {L"-start", L""}) {
    SCOPED_TRACE(ToUtf8(win32::FromWide(arguments)));
    Started panel(image.Program(), arguments);
    ASSERT_TRUE(panel.WaitUntilIdle());
    HWND form = WindowOf(panel.Id(), L"TForm");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(IsWindowVisible(form) != FALSE, std::wstring(arguments).empty());
    EXPECT_TRUE(HasTrayIcon(panel.Id()));

    Started uninstaller(ExeFolder() + L"panel_exit_broadcast.exe", L"");
    EXPECT_EQ(uninstaller.WaitForExit(), 0);
    EXPECT_EQ(panel.WaitForExit(), 0);
  }
}

// The last profile under the prefix's %APPDATA%, in the image's per-user folder.
class LastProfile {
 public:
  LastProfile() {
    wchar_t appData[MAX_PATH] = {};
    GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH);
    folder_ = std::wstring(appData) + L"\\TonvexPanelTest";
    path_ = folder_ + L"\\LastProfile.ini";
    DeleteFileW(path_.c_str());
  }
  ~LastProfile() {
    DeleteFileW(path_.c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  bool Exists() const { return GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES; }
  std::wstring Read(const wchar_t* section, const wchar_t* key) const {
    wchar_t value[256] = {};
    GetPrivateProfileStringW(section, key, L"", value, 256, path_.c_str());
    return value;
  }
  void Write(const wchar_t* section, const wchar_t* key, const wchar_t* value) const {
    WritePrivateProfileStringW(section, key, value, path_.c_str());
  }

 private:
  std::wstring folder_;
  std::wstring path_;
};

// Started, shown, and closed by the uninstaller's exit message.
void RunOnce(const PanelImage& image) {
  Started panel(image.Program(), L"");
  ASSERT_TRUE(panel.WaitUntilIdle());
  ASSERT_TRUE(panel.Running()) << "the start-up went through";
  Started uninstaller(ExeFolder() + L"panel_exit_broadcast.exe", L"");
  EXPECT_EQ(uninstaller.WaitForExit(), 0);
  EXPECT_EQ(panel.WaitForExit(), 0);
}

TEST_F(PanelProgramTest, SavesItsLastProfileUnderAppDataAtExitAndLoadsItAtTheNextStart) {
  LastProfile profile;
  RunOnce(image);
  ASSERT_TRUE(profile.Exists());
  EXPECT_EQ(profile.Read(L"EQ", L"S1"), L"0x400,0x400,0x400,0x400,0x400,0");
  EXPECT_EQ(profile.Read(L"3D", L"LeftAlpha"), L"10");
  EXPECT_EQ(profile.Read(L"LED", L"LEDON"), L"1");

  // What the next start loads, its exit writes back.
  profile.Write(L"EQ", L"S2", L"0x123,0x400,0x400,0x400,0x400,1");
  profile.Write(L"Virtual7ch1", L"R", L"-5,777");
  profile.Write(L"LED", L"LEDON", L"0");
  RunOnce(image);
  EXPECT_EQ(profile.Read(L"EQ", L"S2"), L"0x123,0x400,0x400,0x400,0x400,0");
  EXPECT_EQ(profile.Read(L"Virtual7ch1", L"R"), L"-5,777");
  EXPECT_EQ(profile.Read(L"LED", L"LEDON"), L"0");
}

TEST_F(PanelProgramTest, ADamagedLastProfileNeitherStopsTheStartNorOutlivesTheNextExit) {
  LastProfile profile;
  RunOnce(image);
  profile.Write(L"EQ", L"S1", L"0x321,0x400,0x400,0x400,0x400,0");
  profile.Write(L"Effect", L"CurrentEffect", L"abc");
  RunOnce(image);
  EXPECT_EQ(profile.Read(L"EQ", L"S1"), L"0x321,0x400,0x400,0x400,0x400,0") << "applied before the bad key";
  const std::wstring effect = profile.Read(L"Effect", L"CurrentEffect");
  EXPECT_FALSE(effect.empty());
  EXPECT_EQ(effect.find_first_not_of(L"0123456789"), std::wstring::npos) << "written whole again";
}

}  // namespace
}  // namespace tonvex::shell
