// The real TonvexPanel.exe under Wine, started from a copy of the install
// image the build made, with each shipped skin named in the user's settings:
// the program configuration (UTF-16 with its mark) reaches the real profile
// reader, the window takes the skin's shape and shows its background, and the
// exit message ends it.

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "gui/Picture.h"
#include "gui/Region.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"
#include "tests/win32/StartedProgram.h"

namespace tonvex::assets {
namespace {

using wintest::ExeFolder;
using wintest::kPatienceMs;
using wintest::Started;
using wintest::WindowOf;

// The per-user settings naming a skin and a language, as the panel finds them.
bool ChooseSkin(const std::wstring& skin, const std::wstring& language) {
  wchar_t appData[MAX_PATH] = {};
  if (GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH) == 0) return false;
  const std::wstring folder = std::wstring(appData) + L"\\Tonvex";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring file = folder + L"\\AudioConfig.cfg";
  return WritePrivateProfileStringW(L"Language", L"DefaultLanguage", language.c_str(), file.c_str()) &&
         WritePrivateProfileStringW(L"Skin", L"DefaultSkin", skin.c_str(), file.c_str());
}

// The colour on screen at a point of a window, as 0x00RRGGBB.
uint32_t ScreenColour(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, point.x, point.y);
  ReleaseDC(nullptr, screen);
  return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > 8 || d < -8) return false;
  }
  return true;
}

TEST(ShippedImageUnderWine, ThePanelStartsFromTheImageWithEachSkin) {
  const std::wstring program = ExeFolder() + L"shipped-image\\TonvexPanel.exe";
  ASSERT_NE(GetFileAttributesW(program.c_str()), INVALID_FILE_ATTRIBUTES);
  for (const wchar_t* skin : {L"Midnight", L"Daylight"}) {
    SCOPED_TRACE(std::string(skin, skin + wcslen(skin)));
    ASSERT_TRUE(ChooseSkin(skin, L"German"));
    Started panel(program);
    ASSERT_TRUE(panel.Launched());
    ASSERT_TRUE(panel.WaitUntilIdle());
    // The title comes from the UTF-16 configuration's [Install] InstallAppTitle.
    HWND application = FindWindowW(L"TApplication", L"Tonvex Audio Panel");
    EXPECT_EQ(application, WindowOf(panel.Id(), L"TApplication"));
    HWND form = WindowOf(panel.Id(), L"TForm");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(IsWindowVisible(form));
    RECT bounds{};
    GetWindowRect(form, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 800);
    EXPECT_EQ(bounds.bottom - bounds.top, 500);

    // The shape: the window's region is the skin's, so the corners are cut.
    const std::wstring skinFolder = ExeFolder() + L"shipped-image\\Skin\\" + skin + L"\\";
    win32::Win32Files files;
    const auto rgn = files.ReadWholeFile(win32::FromWide(skinFolder + L"MainForm_Frame.rgn"));
    ASSERT_TRUE(rgn.has_value());
    const gui::CRegionParse shipped = gui::ParseRegionData(*rgn);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetWindowRgn(form, region), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, 799, 499));
    EXPECT_TRUE(PtInRegion(region, 400, 250));
    for (const gui::TRect& r : shipped.Region.Rects) {
      EXPECT_TRUE(PtInRegion(region, r.Left, r.Top) && PtInRegion(region, r.Right - 1, r.Bottom - 1));
    }
    DeleteObject(region);
    // The background on screen: the title bar and the status bar where no control lies.
    gui::TPicture background;
    background.LoadFromFile(files, win32::FromWide(skinFolder + L"Background.png"));
    for (POINT p : {POINT{380, 8}, POINT{380, 48}, POINT{560, 490}, POINT{700, 470}}) {
      const uint32_t expected = background.Pixels().At(p.x, p.y) & 0xFFFFFF;
      EXPECT_TRUE(Near(ScreenColour(form, p.x, p.y), expected))
          << p.x << "," << p.y << ": " << std::hex << ScreenColour(form, p.x, p.y) << " for " << expected;
    }

    Started broadcast(ExeFolder() + L"panel_exit_broadcast.exe");
    EXPECT_EQ(broadcast.WaitForExit(), 0);
    EXPECT_EQ(panel.WaitForExit(), 0);
  }
}

}  // namespace
}  // namespace tonvex::assets
