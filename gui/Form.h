#pragma once
// TForm: a top-level window with a client area, a frame style, a caption and
// a position, that owns and draws its controls. Mouse messages go to the
// topmost windowless control under the cursor (the form itself when there is
// none); a control that took a button press gets the release too.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gui/Messages.h"
#include "gui/Region.h"
#include "gui/WinControl.h"

namespace tonvex::gui {

class TApplication;
class TNativeControl;
class TBitBtn;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow };
enum class TPosition { poDesigned, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

class TForm : public TWinControl, public CMessageTarget {
 public:
  // A form of the application; owner (another form) is used for poOwnerFormCenter.
  explicit TForm(TApplication& application, TForm* owner = nullptr);
  ~TForm() override;

  TApplication& App() const { return app_; }
  TForm* OwnerForm() const { return ownerForm_; }

  // Creates a component owned by this form; controls get `parent` (default:
  // the form) as their parent. Components live as long as the form. A name
  // the form already has is refused with EComponentError; unnamed
  // components may be many.
  template <class T>
  T& Create(std::u16string name, TWinControl* parent = nullptr) {
    auto component = std::make_unique<T>();
    T& result = *component;
    Adopt(std::move(component), std::move(name), parent);
    return result;
  }
  // A component by name (nullptr when there is none).
  TComponent* FindComponent(std::u16string_view name) const;
  const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }

  const std::u16string& Caption() const { return caption_; }
  void SetCaption(std::u16string value);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TPosition Position = TPosition::poDesigned;
  // The title bar's minimize box of a single-border form.
  bool MinimizeBox = true;
  bool DoubleBuffered = false;
  TColor Color = clBtnFace;
  // Left/Top/Width/Height (TControl) are the outer window bounds on the screen.
  int32_t ClientWidth() const { return clientWidth_; }
  int32_t ClientHeight() const { return clientHeight_; }
  void SetClientWidth(int32_t value);
  void SetClientHeight(int32_t value);
  void SetClientSize(int32_t width, int32_t height);

  // Showing and closing.
  void Show();
  void Hide();
  // Shows the form modal: other forms are disabled and the application's loop
  // runs until ModalResult is set (or the application terminates); returns it.
  int32_t ShowModal();
  int32_t ModalResult = 0;
  bool Modal() const { return modal_; }
  // OnClose decides: the main form's close terminates the application.
  void Close();
  // OnDestroy, then the window and the native controls' windows go. The
  // application calls it before deleting the form; running it twice does nothing.
  void DestroyForm();
  bool Active() const { return active_; }
  TWindowState WindowState() const { return windowState_; }
  void BringToFront();

  // The window region, in window coordinates; std::nullopt = no region.
  void SetWindowRegion(std::optional<CRegion> region);
  const std::optional<CRegion>& WindowRegion() const { return region_; }
  // The region from a region-data block (a region file's bytes). A block that
  // does not parse leaves the window without a region, as a region the
  // platform cannot create does; the parse result says why.
  RegionParseResult SetWindowRegionData(std::span<const uint8_t> bytes);
  // Sends a message to the form's window through the backend (as SendMessage).
  intptr_t Perform(uint32_t msg, uintptr_t wParam, intptr_t lParam);

  // The form's backend window, created on first need (Show or HandleNeeded).
  void HandleNeeded();
  bool HandleAllocated() const { return Handle() != 0; }

  // The default button (Enter presses it) and the cancel button (Escape).
  TBitBtn* DefaultButton() const;
  TBitBtn* CancelButton() const;

  // A point in screen coordinates to the client area and back.
  TPoint ScreenToClient(TPoint screen) const;
  TPoint ClientToScreen(TPoint client) const;

  // The topmost control at a client point as the drag search needs it:
  // windowless ones, disabled ones included, nested ones searched.
  TControl* FindControlAtPoint(TPoint client) const { return ControlAtPos(client, true, false, true); }
  // The control the mouse routing gives a client point to: as above but only
  // enabled ones; nullptr = the form itself.
  TControl* MouseTarget(TPoint client) const { return ControlAtPos(client, false, false, true); }

  // Events with the platform's names.
  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnDestroy;
  std::function<void(TComponent& Sender, TCloseAction& Action)> OnClose;
  TKeyEvent OnKeyDown;

  // The window procedure: every message to the form's window passes here.
  // Subclasses override it and call the inherited one for what they leave.
  virtual void WndProc(TMessage& message);
  // What the form does not handle goes to the backend's default processing.
  void DefaultHandler(TMessage& message);

  // The backend calls this from its window procedure.
  void Deliver(TMessage& message) noexcept override;

  // Runs OnCreate (the application calls it once the constructor is done).
  void DoCreate();

  // Repaint of the form (a windowless control changed).
  void Invalidate() override;

 protected:
  void BoundsChanged() override;
  void StateChanged() override;

 private:
  friend class TApplication;
  void Adopt(std::unique_ptr<TComponent> component, std::u16string name, TWinControl* parent);
  void RouteMouse(TMessage& message);
  void PlaceOnShow();
  TRect Margins() const;
  void NotifyFormControl(WindowId child, uint32_t code);
  void DestroyNativeHandles(TWinControl& container);
  void CreateNativeHandles(TWinControl& container);

  TApplication& app_;
  TForm* ownerForm_;
  std::vector<std::unique_ptr<TComponent>> components_;
  std::u16string caption_;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  int32_t clientWidth_ = 0;
  int32_t clientHeight_ = 0;
  std::optional<CRegion> region_;
  bool modal_ = false;
  bool active_ = false;
  bool destroyed_ = false;
  bool placed_ = false;
  TWindowState windowState_ = TWindowState::wsNormal;
  TControl* captured_ = nullptr;  // took a button press, gets the release
  bool syncingFromWindow_ = false;  // bounds reported by the window, not to be sent back
  TMouseButton capturedButton_ = TMouseButton::mbLeft;
};

}  // namespace tonvex::gui
