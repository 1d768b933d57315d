#pragma once
// TApplication: the message queue and loop, the application-wide message
// hook, processing of pending messages from inside handlers, the title,
// minimize and restore, the forms, timers, message boxes and the standard
// exception box.

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/Icon.h"
#include "gui/Messages.h"
#include "gui/Types.h"

namespace tonvex {
class Files;
}

namespace tonvex::gui {

class Backend;
class TForm;
class TTimer;
class TCTrayIcon;

// The hook's signature: it sees the message before dispatch and may set Handled.
using TMessageEvent = std::function<void(TMessage& Msg, bool& Handled)>;

class TApplication : public CMessageTarget {
 public:
  // The backend realises windows; files serve pictures, icons and folder lists.
  TApplication(Backend& backend, Files& files);
  ~TApplication() override;

  Backend& GetBackend() const { return backend_; }
  Files& GetFiles() const { return files_; }

  // Creates a form (constructor arguments after the application), then runs
  // its OnCreate; the first form created is the main form. The application
  // owns its forms and destroys them in reverse order of creation.
  template <class T, class... Args>
  T& CreateForm(Args&&... args) {
    auto form = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& result = *form;
    AddForm(std::move(form));
    result.DoCreate();
    return result;
  }
  TForm* MainForm() const { return mainForm_; }
  const std::vector<std::unique_ptr<TForm>>& Forms() const { return forms_; }
  // The form whose window a message went to (nullptr for other windows).
  TForm* FindForm(WindowId window) const;
  // Runs OnDestroy of every form (last created first) and deletes them.
  void DestroyForms();

  // Shows the main form (unless ShowMainForm is false) and runs the loop
  // until Terminate; a message handler's escaped error goes to HandleException
  // and the loop goes on.
  void Run();
  bool ShowMainForm = true;
  // Takes and handles one message; false when the queue was empty (or quit).
  bool ProcessMessage();
  // Handles every message already queued, then returns (handlers may call it;
  // calls nest).
  void ProcessMessages();
  // Waits for one message and handles it (for modal loops).
  void HandleMessage();
  // Ends the loop (WM_QUIT).
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The application-wide hook: every message the loop takes passes here
  // before dispatch, timers included.
  TMessageEvent OnMessage;
  // An error that escaped a handler: default = ShowException.
  std::function<void(std::exception_ptr error)> OnException;

  // Shows an escaped error in the standard exception box: the error's
  // message, or the empty text for an error that is not an Exception.
  void HandleException(std::exception_ptr error);
  void ShowException(std::exception_ptr error);
  // The message an error shows with (empty for foreign errors).
  static std::u16string ExceptionMessage(std::exception_ptr error);

  const std::u16string& Title() const { return title_; }
  void SetTitle(std::u16string value);
  // The application's own window (the one the taskbar and the title belong to).
  WindowId Handle() const { return handle_; }
  // Whether the application's own window shows on the taskbar.
  bool MainFormOnTaskBar = false;

  // Minimize: the forms go, the application's window is minimized (and with a
  // tray icon set to MinimizeToTray hidden). Restore brings them back.
  void Minimize();
  void Restore();
  bool Minimized() const { return minimized_; }
  // Hides or shows the application's own window (show command 0 / 5).
  void ShowApplicationWindow(bool visible);
  bool ApplicationWindowVisible() const { return appWindowVisible_; }
  TNotifyEvent OnMinimize;
  TNotifyEvent OnRestore;

  // The application's icon (taskbar button and forms).
  const TIcon& Icon() const { return icon_; }
  void SetIcon(const TIcon& icon);

  // MessageBox with the application's window as owner; modal.
  int32_t MessageBox(std::u16string_view text, std::u16string_view caption, uint32_t flags);

  // The screen's logical pixels per inch.
  int32_t ScreenPixelsPerInch() const;

  // Timers: the backend's WM_TIMER (window 0, WParam = id) reaches the timer.
  uint32_t AddTimer(TTimer& timer, uint32_t interval);
  void RemoveTimer(uint32_t id);
  // Tray icons hide the minimized application when asked.
  void AddTrayIcon(TCTrayIcon& icon);
  void RemoveTrayIcon(TCTrayIcon& icon);

  // The active form (the one last activated), nullptr when none.
  TForm* ActiveForm() const { return activeForm_; }
  void FormActivated(TForm* form);

  void Deliver(TMessage& message) noexcept override;

  // How deep ProcessMessages calls are nested right now (0 outside).
  int32_t ProcessDepth() const { return processDepth_; }

 private:
  void AddForm(std::unique_ptr<TForm> form);
  // Hook, dialog keys, then dispatch (thread messages: timers).
  void Dispatch(TMessage& message);
  bool IsDialogKey(TMessage& message);
  void FireTimer(uint32_t id);

  Backend& backend_;
  Files& files_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  TForm* activeForm_ = nullptr;
  std::u16string title_;
  TIcon icon_;
  WindowId handle_ = 0;
  bool terminated_ = false;
  bool minimized_ = false;
  bool appWindowVisible_ = true;
  std::vector<TForm*> hiddenByMinimize_;
  std::map<uint32_t, TTimer*> timers_;
  std::vector<TCTrayIcon*> trayIcons_;
  int32_t processDepth_ = 0;
};

}  // namespace tonvex::gui
