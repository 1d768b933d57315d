// The handle owner closes each handle once, when its last use is over, and
// never one it gave away, kept, or never had.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/win32/Handles.h"
#include "platform/win32/WindowsApi.h"

namespace tonvex::win32 {
namespace {

HANDLE NewEvent() { return CreateEventW(nullptr, TRUE, FALSE, nullptr); }

bool IsOpen(HANDLE handle) {
  DWORD flags = 0;
  return GetHandleInformation(handle, &flags) != FALSE;
}

// What became of two handles, `a` held by an owner first and `b` made beside it,
// after the owner went through a step and out of scope.
struct Step {
  const char* name;
  std::function<void(KernelHandle& owner, HANDLE a, HANDLE b)> Run;
  bool AOpenAfterStep;
  bool BOpenAfterStep;
  bool AOpenAfterScope;
  bool BOpenAfterScope;
};

TEST(UniqueHandleTest, ClosesWhatItHoldsOnceAndNothingElse) {
  const Step steps[] = {
      {"nothing", [](KernelHandle&, HANDLE, HANDLE) {}, true, true, false, true},
      {"reset to another", [](KernelHandle& owner, HANDLE, HANDLE b) { owner.Reset(b); }, false, true, false, false},
      {"reset to the same", [](KernelHandle& owner, HANDLE a, HANDLE) { owner.Reset(a); }, true, true, false, true},
      {"reset to none", [](KernelHandle& owner, HANDLE, HANDLE) { owner.Reset(); }, false, true, false, true},
      {"detach", [](KernelHandle& owner, HANDLE, HANDLE) { EXPECT_TRUE(owner.Detach()); }, true, true, true, true},
      {"move out",
       [](KernelHandle& owner, HANDLE a, HANDLE) {
         KernelHandle moved(std::move(owner));
         EXPECT_EQ(moved.Get(), a);
         EXPECT_FALSE(owner);
       },
       false, true, false, true},
      {"move onto one that holds",
       [](KernelHandle& owner, HANDLE a, HANDLE b) {
         KernelHandle other(b);
         other = std::move(owner);
         EXPECT_EQ(other.Get(), a);
         EXPECT_FALSE(IsOpen(b));
         EXPECT_TRUE(IsOpen(a));
       },
       false, false, false, false},
      {"move onto itself",
       [](KernelHandle& owner, HANDLE, HANDLE) {
         KernelHandle& same = owner;
         owner = std::move(same);
       },
       true, true, false, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const HANDLE a = NewEvent();
    const HANDLE b = NewEvent();
    ASSERT_TRUE(a && b);
    {
      KernelHandle owner(a);
      step.Run(owner, a, b);
      EXPECT_EQ(IsOpen(a), step.AOpenAfterStep);
      EXPECT_EQ(IsOpen(b), step.BOpenAfterStep);
    }
    EXPECT_EQ(IsOpen(a), step.AOpenAfterScope);
    EXPECT_EQ(IsOpen(b), step.BOpenAfterScope);
    if (IsOpen(a)) CloseHandle(a);
    if (IsOpen(b)) CloseHandle(b);
  }
}

// The call sees an empty slot: the handle held was closed before it, not lost under the new one.
TEST(UniqueHandleTest, PutClosesTheHeldHandleBeforeTheCallFillsIt) {
  const HANDLE a = NewEvent();
  const HANDLE b = NewEvent();
  ASSERT_TRUE(a && b);
  {
    KernelHandle owner(a);
    HANDLE* slot = owner.Put();
    EXPECT_FALSE(IsOpen(a));
    EXPECT_EQ(*slot, nullptr);
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), b, GetCurrentProcess(), slot, 0, FALSE, DUPLICATE_SAME_ACCESS));
    EXPECT_TRUE(owner);
    EXPECT_TRUE(IsOpen(owner.Get()));
  }
  EXPECT_TRUE(IsOpen(b));
  CloseHandle(b);
}

// Each kind knows its own "no handle": a failed CreateFileW is not a handle, a failed OpenMutexW neither.
TEST(UniqueHandleTest, FailedOpensHoldNothing) {
  const std::wstring missing = L"C:\\TonvexNoSuchFolder\\no such file";
  FileHandle file(CreateFileW(missing.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  EXPECT_FALSE(file);
  const std::wstring unknown = L"TonvexNoSuchMutex-" + std::to_wstring(GetCurrentProcessId());
  KernelHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, unknown.c_str()));
  EXPECT_FALSE(mutex);
  KernelHandle none;
  EXPECT_EQ(none.Detach(), nullptr);
}

}  // namespace
}  // namespace tonvex::win32
