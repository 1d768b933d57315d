/*
 * Runs the application's message loop and keeps its forms, timers and tray icons. Run and
 * ProcessMessages take messages from the backend and pass them to Dispatch, which offers each to
 * the hook, then to the dialog keys, then to its window or timer. The backend calls Deliver for
 * the application's own window, where minimize, restore and timer messages are picked out. Errors
 * caught on either path end in HandleException, so a failing handler does not stop the loop. The
 * minimized flag and the list of hidden forms tie Minimize to Restore.
 */
#include "gui/Application.h"

#include <algorithm>

#include "gui/Backend.h"
#include "gui/BitBtn.h"
#include "gui/Dialogs.h"
#include "gui/Exceptions.h"
#include "gui/Form.h"
#include "gui/NativeControl.h"
#include "gui/Timer.h"
#include "gui/TrayIcon.h"

namespace tonvex::gui {

TApplication::TApplication(Backend& backend, Files& files) : backend_(backend), files_(files) {
  handle_ = backend_.CreateApplicationWindow(*this, title_);
}

TApplication::~TApplication() {
  DestroyForms();
  if (handle_ != 0) backend_.DestroyWindow(handle_);
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
  if (mainForm_ == nullptr) mainForm_ = form.get();
  forms_.push_back(std::move(form));
}

TForm* TApplication::FindForm(WindowId window) const {
  if (window == 0) return nullptr;
  for (const auto& form : forms_) {
    if (form->Handle() == window) return form.get();
  }
  return nullptr;
}

void TApplication::DestroyForms() {
  // The last form is looked up afresh each round and popped even if DestroyForm throws, so the
  // loop moves on; the active and main form pointers are cleared before the pop deletes it.
  while (!forms_.empty()) {
    TForm* form = forms_.back().get();
    try {
      form->DestroyForm();
    } catch (...) {
      HandleException(std::current_exception());
    }
    if (activeForm_ == form) activeForm_ = nullptr;
    if (mainForm_ == form) mainForm_ = nullptr;
    forms_.pop_back();
  }
}

void TApplication::Run() {
  if (mainForm_ != nullptr && ShowMainForm && !terminated_) {
    try {
      mainForm_->Show();
    } catch (...) {
      HandleException(std::current_exception());
    }
  }
  while (!terminated_) HandleMessage();
}

void TApplication::HandleMessage() {
  TMessage message;
  if (!backend_.GetMessage(message)) {
    terminated_ = true;
    return;
  }
  Dispatch(message);
}

bool TApplication::ProcessMessage() {
  TMessage message;
  if (!backend_.PeekMessage(message)) return false;
  // PeekMessage hands WM_QUIT over like any other message, while GetMessage reports it by
  // returning false, so it is caught here and counts as handled.
  if (message.Msg == Msg::WM_QUIT) {
    terminated_ = true;
    return true;
  }
  Dispatch(message);
  return true;
}

void TApplication::ProcessMessages() {
  // Restores the count even when an exception leaves the loop; a call made from inside a handler
  // raises it from 1 to 2.
  struct Depth {
    int32_t& depth;
    explicit Depth(int32_t& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(processDepth_);
  while (ProcessMessage()) {
  }
}

// Only queues the quit message: Terminated stays false until the loop takes it.
void TApplication::Terminate() { backend_.PostQuitMessage(0); }

void TApplication::Dispatch(TMessage& message) {
  try {
    bool handled = false;
    if (OnMessage) OnMessage(message, handled);
    if (handled || IsDialogKey(message)) return;
    if (message.Window != 0) {
      backend_.DispatchMessage(message);
      return;
    }
    if (message.Msg == Msg::WM_TIMER) FireTimer(static_cast<uint32_t>(message.WParam));
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void TApplication::FireTimer(uint32_t id) {
  // A tick may still be queued when its timer is removed; its id is then no longer in the map and
  // the tick is dropped.
  auto it = timers_.find(id);
  if (it != timers_.end()) it->second->Fire();
}

bool TApplication::IsDialogKey(TMessage& message) {
  if (message.Msg != Msg::WM_KEYDOWN) return false;
  const auto key = static_cast<uint16_t>(message.WParam);
  if (key != VirtualKey::VK_RETURN && key != VirtualKey::VK_ESCAPE) return false;
  // The form the key went to: its own window or one of its native controls.
  for (const auto& form : forms_) {
    bool mine = form->HandleAllocated() && form->Handle() == message.Window;
    TBitBtn* focused = nullptr;  // a button with the focus takes Enter itself
    for (const auto& c : form->Components()) {
      auto* native = dynamic_cast<TNativeControl*>(c.get());
      if (native != nullptr && native->Handle() != 0 && native->Handle() == message.Window) {
        mine = true;
        focused = dynamic_cast<TBitBtn*>(native);
      }
    }
    if (!mine) continue;
    // Enter clicks the focused button, or the form's default button if the focus is elsewhere;
    // Escape goes to the cancel button. With no such button the result is false and Dispatch
    // passes the key on to its window.
    TBitBtn* button = key == VirtualKey::VK_RETURN ? (focused != nullptr ? focused : form->DefaultButton())
                                                   : form->CancelButton();
    if (button == nullptr) return false;
    button->Click();
    return true;
  }
  return false;
}

// OnException must not throw: Deliver is noexcept and calls this from its catch block, so a second
// error there would end the process.
void TApplication::HandleException(std::exception_ptr error) {
  if (OnException) {
    OnException(error);
  } else {
    ShowException(error);
  }
}

std::u16string TApplication::ExceptionMessage(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return e.Message();
  } catch (...) {
    // An error of a foreign type is shown as one of ours with an empty message.
    return {};
  }
}

void TApplication::ShowException(std::exception_ptr error) {
  backend_.MessageBox(handle_, ExceptionMessage(error), title_,
                      MessageBoxFlag::MB_OK | MessageBoxFlag::MB_ICONERROR);
}

void TApplication::SetTitle(std::u16string value) {
  title_ = std::move(value);
  if (handle_ != 0) backend_.SetWindowText(handle_, title_);
}

void TApplication::SetIcon(const TIcon& icon) {
  icon_ = icon;
  // The backend gets a pointer to the stored copy, which does not depend on how long the caller's
  // icon lives.
  backend_.SetApplicationIcon(handle_, &icon_);
  for (const auto& form : forms_) {
    if (form->HandleAllocated()) backend_.SetApplicationIcon(form->Handle(), &icon_);
  }
}

void TApplication::Minimize() {
  if (minimized_) return;
  // Set before any window is touched, so a minimize command arriving meanwhile returns at once.
  minimized_ = true;
  hiddenByMinimize_.clear();
  for (const auto& form : forms_) {
    if (form->Visible() && form->HandleAllocated()) {
      backend_.ShowWindow(form->Handle(), ShowCommand::Hide);
      // Only forms hidden here are noted, so Restore does not show one that was already hidden.
      hiddenByMinimize_.push_back(form.get());
    }
  }
  backend_.ShowWindow(handle_, ShowCommand::Minimize);
  if (OnMinimize && mainForm_ != nullptr) OnMinimize(*mainForm_);
  bool toTray = std::any_of(trayIcons_.begin(), trayIcons_.end(), [](TCTrayIcon* t) { return t->MinimizeToTray; });
  if (toTray) ShowApplicationWindow(false);
}

void TApplication::Restore() {
  if (!minimized_) return;
  // Cleared before ShowWindow: a WM_SIZE caused by it comes to Deliver, which would otherwise
  // start a second Restore.
  minimized_ = false;
  backend_.ShowWindow(handle_, ShowCommand::Restore);
  for (TForm* form : hiddenByMinimize_) {
    if (form->HandleAllocated()) backend_.ShowWindow(form->Handle(), ShowCommand::Show);
  }
  hiddenByMinimize_.clear();
  if (OnRestore && mainForm_ != nullptr) OnRestore(*mainForm_);
}

void TApplication::ShowApplicationWindow(bool visible) {
  appWindowVisible_ = visible;
  backend_.ShowWindow(handle_, visible ? ShowCommand::Show : ShowCommand::Hide);
}

int32_t TApplication::MessageBox(std::u16string_view text, std::u16string_view caption, uint32_t flags) {
  // The active form's window owns the box; the application's window stands in when no form is
  // active or its window does not exist.
  WindowId owner = activeForm_ != nullptr && activeForm_->HandleAllocated() ? activeForm_->Handle() : handle_;
  return backend_.MessageBox(owner, text, caption, flags);
}

int32_t TApplication::ScreenPixelsPerInch() const { return backend_.ScreenPixelsPerInch(); }

uint32_t TApplication::AddTimer(TTimer& timer, uint32_t interval) {
  // An id of 0 is not stored. The map keeps a plain pointer, so a timer must be removed before it
  // is destroyed.
  uint32_t id = backend_.StartTimer(interval);
  if (id != 0) timers_[id] = &timer;
  return id;
}

void TApplication::RemoveTimer(uint32_t id) {
  backend_.StopTimer(id);
  timers_.erase(id);
}

void TApplication::AddTrayIcon(TCTrayIcon& icon) { trayIcons_.push_back(&icon); }

void TApplication::RemoveTrayIcon(TCTrayIcon& icon) {
  trayIcons_.erase(std::remove(trayIcons_.begin(), trayIcons_.end(), &icon), trayIcons_.end());
}

void TApplication::FormActivated(TForm* form) { activeForm_ = form; }

void TApplication::Deliver(TMessage& message) noexcept {
  try {
    if (message.Msg == Msg::WM_SYSCOMMAND) {
      // Windows uses the low four bits of the command itself, so they are masked off: 0xF022 still
      // matches SC_MINIMIZE, 0xF020.
      const uint32_t command = static_cast<uint32_t>(message.WParam) & 0xFFF0;
      if (command == SysCommand::SC_MINIMIZE) {
        Minimize();
        return;
      }
      if (command == SysCommand::SC_RESTORE) {
        Restore();
        return;
      }
    }
    if (message.Msg == Msg::WM_SIZE && message.WParam == SizeType::SIZE_RESTORED && minimized_) {
      // Restored from outside (another program's ShowWindow, as a second
      // instance does): the forms come back with it.
      appWindowVisible_ = true;
      Restore();
    }
    if (message.Msg == Msg::WM_TIMER) {
      // The system's own modal loops (pop-up menus, message boxes, window moves)
      // dispatch timers straight to the application's window: they tick there too.
      FireTimer(static_cast<uint32_t>(message.WParam));
      message.Result = 0;
      return;
    }
    // A restoring WM_SIZE also ends up here after Restore, so the window still gets its default
    // handling.
    message.Result = backend_.DefaultWindowProc(message);
  } catch (...) {
    HandleException(std::current_exception());
  }
}

}  // namespace tonvex::gui
