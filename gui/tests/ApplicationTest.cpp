/*
 * Runs the application's message loop on a headless backend, on the test's own thread. A test
 * queues messages for a form or moves the virtual clock, calls ProcessMessages or Run, then checks
 * what came out: the log, the recorded message boxes, or the state of the backend's windows.
 * LoggingForm turns posted messages into log lines or exceptions, and the hooks write to the same
 * log, so one list shows the order of both. The last fixture creates no form, for behaviour that
 * depends on whether there is one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gui/Dialogs.h"
#include "gui/Exceptions.h"
#include "gui/Timer.h"
#include "gui/tests/GuiFixture.h"
#include "platform/Text.h"

namespace tonvex::gui {
namespace {

using testing::GuiFixture;

constexpr uint32_t kFirst = Msg::WM_APP + 1;
constexpr uint32_t kSecond = Msg::WM_APP + 2;
constexpr uint32_t kThrowOurs = Msg::WM_APP + 3;
constexpr uint32_t kThrowForeign = Msg::WM_APP + 4;

// A form whose window procedure logs the application messages it gets.
class LoggingForm : public TForm {
 public:
  // The log is held by reference and belongs to the caller, so it has to exist before the form is
  // created.
  LoggingForm(TApplication& app, std::vector<std::u16string>& log) : TForm(app), log_(log) {}
  void WndProc(TMessage& m) override {
    switch (m.Msg) {
      case kFirst:
        log_.push_back(u"first begins");
        // kSecond has to be in the queue already when kFirst is handled; otherwise this call finds
        // nothing and no nesting is seen.
        App().ProcessMessages();  // lets the second one in, nested
        log_.push_back(u"first ends");
        return;
      case kSecond:
        log_.push_back(u"second at depth " + DecimalText(App().ProcessDepth()));
        return;
      case kThrowOurs:
        // Nothing here catches this or the foreign error below, so both leave the window procedure
        // and reach the loop.
        throw EConvertError(u"'abc' is not a valid integer value");
      case kThrowForeign:
        throw std::runtime_error("not one of ours");
      default:
        TForm::WndProc(m);
    }
  }

 private:
  std::vector<std::u16string>& log_;
};

// GuiFixture is a base, so app exists before the members are initialised. HandleNeeded creates the
// window at once, which gives the tests a handle to post to without showing the form.
class ApplicationTest : public ::testing::Test, public GuiFixture {
 protected:
  ApplicationTest() : form(app.CreateForm<LoggingForm>(log)) { form.HandleNeeded(); }
  // Stays above form: members are built in declaration order, and creating the form hands it this
  // vector.
  std::vector<std::u16string> log;
  LoggingForm& form;
};

TEST_F(ApplicationTest, HookSeesEveryMessageBeforeDispatchAndHandlersNest) {
  // The hook leaves its bool alone, so each message still goes on to the form.
  app.OnMessage = [&](TMessage& m, bool&) {
    EXPECT_EQ(app.FindForm(m.Window), &form);
    log.push_back(u"hook " + DecimalText(m.Msg - Msg::WM_APP));
  };
  // Both messages are queued before the loop starts. The outer pass takes kFirst at depth 1, and
  // its handler's own pass takes kSecond at depth 2, which puts "hook 2" between "first begins"
  // and "first ends".
  backend.PostMessage(form.Handle(), kFirst, 0, 0);
  backend.PostMessage(form.Handle(), kSecond, 0, 0);
  app.ProcessMessages();

  EXPECT_EQ(log, (std::vector<std::u16string>{u"hook 1", u"first begins", u"hook 2", u"second at depth 2", u"first ends"}));
  EXPECT_EQ(app.ProcessDepth(), 0);
}

TEST_F(ApplicationTest, HookThatMarksAMessageHandledStopsItsDispatch) {
  // For kSecond this sets handled to true, so WndProc is not reached and the log stays empty.
  app.OnMessage = [&](TMessage& m, bool& handled) { handled = m.Msg == kSecond; };
  backend.PostMessage(form.Handle(), kSecond, 0, 0);
  app.ProcessMessages();
  EXPECT_TRUE(log.empty());
}

TEST_F(ApplicationTest, EscapedErrorsGoToTheExceptionBoxAndTheLoopGoesOn) {
  app.SetTitle(u"TonvexPanel");
  backend.PostMessage(form.Handle(), kThrowOurs, 0, 0);
  backend.PostMessage(form.Handle(), kThrowForeign, 0, 0);
  backend.PostMessage(form.Handle(), kSecond, 0, 0);
  // A single call covers all three messages: each throw ends only its own dispatch, and kSecond is
  // still handled at depth 1.
  app.ProcessMessages();

  ASSERT_EQ(backend.MessageBoxes().size(), 2u);
  EXPECT_EQ(backend.MessageBoxes()[0].Text, u"'abc' is not a valid integer value");
  EXPECT_EQ(backend.MessageBoxes()[0].Caption, u"TonvexPanel");
  EXPECT_EQ(backend.MessageBoxes()[0].Flags, MessageBoxFlag::MB_OK | MessageBoxFlag::MB_ICONERROR);
  EXPECT_EQ(backend.MessageBoxes()[1].Text, u"");  // a foreign error shows with an empty message
  EXPECT_EQ(log, (std::vector<std::u16string>{u"second at depth 1"}));
}

TEST_F(ApplicationTest, ModalMessageBoxIsAnsweredByTheScriptWhileMessagesFlow) {
  backend.PostMessage(form.Handle(), kSecond, 0, 0);
  // The callback stands for the user. It runs inside MessageBox, and the value it returns becomes
  // the answer.
  backend.MessageBoxAnswers.push_back([&](const CMessageBoxCall& call) {
    EXPECT_EQ(call.Text, u"No device");
    app.ProcessMessages();  // the box's own loop runs other messages
    return MessageBoxResult::IDCANCEL;
  });
  int32_t answer = app.MessageBox(u"No device", u"Warning", MessageBoxFlag::MB_OKCANCEL);
  EXPECT_EQ(answer, MessageBoxResult::IDCANCEL);
  // Depth is 1, not 2, because MessageBox was called from outside the loop; the callback's
  // ProcessMessages is the outermost one.
  EXPECT_EQ(log, (std::vector<std::u16string>{u"second at depth 1"}));
  EXPECT_EQ(backend.MessageBoxes().at(0).Flags, MessageBoxFlag::MB_OKCANCEL);
}

TEST_F(ApplicationTest, TimersFireOnTheVirtualClockCoalescedAndThroughTheHook) {
  TTimer& timer = form.Create<TTimer>(u"Timer");
  int fired = 0;
  int hookedTimers = 0;
  timer.OnTimer = [&](TComponent&) { ++fired; };
  timer.SetInterval(20);
  // Adds 1 for a timer message and 0 for others, without marking any as handled.
  app.OnMessage = [&](TMessage& m, bool&) { hookedTimers += m.Msg == Msg::WM_TIMER; };

  // 19 of 20 ms have passed, so nothing is due; the next single millisecond completes the period.
  backend.AdvanceClock(19);
  app.ProcessMessages();
  EXPECT_EQ(fired, 0);
  backend.AdvanceClock(1);
  app.ProcessMessages();
  EXPECT_EQ(fired, 1);
  backend.AdvanceClock(100);  // five periods, one pending message
  app.ProcessMessages();
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(hookedTimers, 2);

  // Disabling also takes the timer off the backend, which the count of active timers confirms.
  timer.SetEnabled(false);
  backend.AdvanceClock(100);
  app.ProcessMessages();
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(backend.ActiveTimers(), 0u);
}

TEST_F(ApplicationTest, TimersKeepFiringOnceTheClockPasses2Pow32) {
  // Puts the clock at 2^32 - 16, so the first 20 ms period already ends beyond the 32-bit range,
  // at 2^32 + 4. After three ticks the clock is at 2^32 + 44, which reads as 44 in 32 bits.
  backend.AdvanceClock(0xFFFFFFFFull - 15);
  TTimer& timer = form.Create<TTimer>(u"Timer");
  int fired = 0;
  timer.OnTimer = [&](TComponent&) { ++fired; };
  timer.SetInterval(20);
  for (int tick = 1; tick <= 3; ++tick) {
    backend.AdvanceClock(20);
    app.ProcessMessages();
    EXPECT_EQ(fired, tick);
  }
  EXPECT_EQ(backend.TickCount(), 44u);  // the tick count wraps; the timer does not stop
}

TEST_F(ApplicationTest, TimersTickInsideTheSystemsModalLoops) {
  // A pop-up menu or a message box runs the system's loop, which dispatches the
  // timer message to the application's window instead of handing it to ours.
  TTimer& timer = form.Create<TTimer>(u"Timer");
  int fired = 0;
  timer.OnTimer = [&](TComponent&) { ++fired; };
  timer.SetInterval(20);
  // Guards the front() call below and shows that the id belongs to this timer.
  ASSERT_EQ(backend.TimerIds().size(), 1u);

  TMessage tick{};
  tick.Window = app.Handle();
  tick.Msg = Msg::WM_TIMER;
  tick.WParam = backend.TimerIds().front();
  // The clock has not moved and nothing was queued, so the count can rise only through this
  // delivery.
  app.Deliver(tick);
  EXPECT_EQ(fired, 1);

  TMessage otherTimer = tick;
  // An id that no timer has: the application must match WParam, not tick on any WM_TIMER.
  otherTimer.WParam = tick.WParam + 100;
  app.Deliver(otherTimer);
  EXPECT_EQ(fired, 1);
}

TEST_F(ApplicationTest, TerminateEndsRunAndFormsAreDestroyedLastFirst) {
  TForm& second = app.CreateForm<TForm>();
  std::vector<std::string> order;
  form.OnDestroy = [&](TComponent&) { order.push_back("main"); };
  second.OnDestroy = [&](TComponent&) { order.push_back("second"); };
  form.OnShow = [&](TComponent&) { order.push_back("show"); };
  // Terminate is called from inside Run, once the main form is up; without it Run would go on
  // waiting for input.
  form.OnActivate = [&](TComponent&) {
    order.push_back("activate");
    app.Terminate();
  };
  app.Run();
  EXPECT_TRUE(app.Terminated());
  // Forms outlive Run and are destroyed here, while the order vector that their handlers write to
  // is still in scope.
  app.DestroyForms();
  EXPECT_EQ(order, (std::vector<std::string>{"show", "activate", "second", "main"}));
}

// Two windows change together: the application's window carries the minimized state, while the
// form's window is only hidden.
TEST_F(ApplicationTest, MinimizeHidesTheFormsAndRestoreBringsThemBack) {
  form.Show();
  app.Minimize();
  EXPECT_TRUE(app.Minimized());
  EXPECT_FALSE(backend.Window(form.Handle())->Visible);
  EXPECT_TRUE(backend.Window(app.Handle())->Minimized);
  app.Restore();
  EXPECT_TRUE(backend.Window(form.Handle())->Visible);
  EXPECT_FALSE(backend.Window(app.Handle())->Minimized);
}

// Another program restores the application's window (a second instance
// bringing the first forward): the forms come back as after Restore, and a
// window hidden in the tray shows again.
TEST_F(ApplicationTest, ARestoreOfTheApplicationsWindowFromOutsideBringsTheFormsBack) {
  form.Show();
  app.Minimize();
  app.ShowApplicationWindow(false);
  // Goes to the desktop instead of app.Restore, so the application has to notice the change
  // through its own window. The checks follow without a ProcessMessages call, so the work is done
  // before ShowWindow returns.
  backend.Desktop().ShowWindow(app.Handle(), ShowCommand::Restore);
  EXPECT_FALSE(app.Minimized());
  EXPECT_TRUE(app.ApplicationWindowVisible());
  EXPECT_TRUE(backend.Window(form.Handle())->Visible);
  EXPECT_FALSE(backend.Window(app.Handle())->Minimized);
}

struct BareApplicationTest : ::testing::Test, GuiFixture {};

// The application's window still minimizes and restores, but with no form present neither event is
// raised.
TEST_F(BareApplicationTest, MinimizeWithoutFormsSkipsTheFormEvents) {
  int events = 0;
  app.OnMinimize = [&](TComponent&) { ++events; };
  app.OnRestore = [&](TComponent&) { ++events; };
  app.Minimize();
  EXPECT_TRUE(backend.Window(app.Handle())->Minimized);
  app.Restore();
  EXPECT_FALSE(backend.Window(app.Handle())->Minimized);
  EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace tonvex::gui
