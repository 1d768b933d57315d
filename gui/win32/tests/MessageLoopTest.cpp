// The application's loop over the real message queue: the application-wide
// hook sees every message first, timers tick through the loop, and the
// open and save dialogs come and go.

#include "gui/win32/tests/WindowHarness.h"

#include <gtest/gtest.h>

#include <vector>

#include "gui/Timer.h"
#include "platform/Text.h"

namespace tonvex::gui::win32::test {
using tonvex::EqualsNoCase;
using tonvex::ToUtf8;
namespace {

class MessageLoopTest : public ::testing::Test, protected WindowTest {
 protected:
  void SetUp() override {
    form = &app.CreateForm<TForm>();
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBounds(650, 100, 60, 40);
    form->Show();
  }
  TForm* form = nullptr;
};

TEST_F(MessageLoopTest, HookSeesTimerAndMouseMessagesBeforeTheyAreHandled) {
  std::vector<uint32_t> seen;
  int ticks = 0;
  int presses = 0;
  app.OnMessage = [&](TMessage& message, bool&) {
    if (message.Msg == WM_TIMER || message.Msg == WM_LBUTTONDOWN) seen.push_back(message.Msg);
  };
  TTimer& timer = form->Create<TTimer>(u"Timer");
  timer.SetInterval(20);
  timer.OnTimer = [&](TComponent&) {
    ++ticks;
    EXPECT_FALSE(seen.empty() || seen.back() != WM_TIMER) << "the hook saw the tick first";
  };
  form->OnMouseDown = [&](TComponent&, TMouseButton, TShiftState, int32_t x, int32_t y) {
    ++presses;
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(seen.back(), static_cast<uint32_t>(WM_LBUTTONDOWN));
  };
  ASSERT_TRUE(PumpUntil(app, [&] { return ticks >= 2; }));
  timer.SetEnabled(false);
  PostMessageW(reinterpret_cast<HWND>(form->Handle()), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7));
  ASSERT_TRUE(PumpUntil(app, [&] { return presses == 1; }));
  const int stopped = ticks;
  app.ProcessMessages();
  EXPECT_EQ(ticks, stopped) << "a disabled timer is stopped";
}

// Answers the next file dialog of this process: types the name and confirms, or cancels.
bool AnswerFileDialog(std::wstring& title, const wchar_t* name) {
  HWND dialog = FindVisibleWindow(L"#32770", true);
  if (dialog == nullptr) return false;
  title = WindowText(dialog);
  if (name == nullptr) {
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return true;
  }
  // The file name box of the explorer-style dialog (cmb13 of the common dialogs' control IDs).
  constexpr WPARAM kFileNameBox = 0x047c;
  SendMessageW(dialog, CDM_SETCONTROLTEXT, kFileNameBox, reinterpret_cast<LPARAM>(name));
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  return true;
}

TEST_F(MessageLoopTest, SaveDialogReturnsTheChosenPathAndCancelKeepsTheName) {
  const std::u16string folder = AssetFolder();
  TSaveDialog& dialog = form->Create<TSaveDialog>(u"SaveDialog");
  dialog.Title = u"Save profile";
  dialog.Filter = u"Profiles (*.ini)|*.ini|All files|*.*";
  dialog.DefaultExt = u"ini";
  dialog.InitialDir = folder.substr(0, folder.size() - 1);
  dialog.FileName = u"First.ini";

  std::wstring title;
  {
    TimerProbe probe([&] { return AnswerFileDialog(title, L"Chosen.ini"); });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_TRUE(probe.Done());
  }
  EXPECT_EQ(title, L"Save profile");
  EXPECT_TRUE(EqualsNoCase(dialog.FileName, folder + u"Chosen.ini")) << ToUtf8(dialog.FileName);

  const std::u16string chosen = dialog.FileName;
  TimerProbe cancel([&] { return AnswerFileDialog(title, nullptr); });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.FileName, chosen) << "a cancelled dialog keeps the name of the last use";
}

}  // namespace
}  // namespace tonvex::gui::win32::test
