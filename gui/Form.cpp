/*
 * Runs a top-level window: it owns its components, creates the backend windows on demand and
 * dispatches the window's messages. Deliver guards WndProc against exceptions; WndProc routes
 * mouse input to controls and notifications to native children, and lets the backend's default
 * handling take what falls through. The outer bounds are primary, and the client size is derived
 * from them by subtracting the frame margins. Caption, region and bounds are stored first and
 * passed to the backend only when a handle exists, so a form can be set up before it has a window.
 */
#include "gui/Form.h"

#include <algorithm>

#include "gui/Application.h"
#include "gui/Backend.h"
#include "gui/BitBtn.h"
#include "gui/Exceptions.h"
#include "gui/Label.h"
#include "gui/NativeControl.h"

namespace tonvex::gui {

namespace {

uint32_t LowWord(uintptr_t v) { return static_cast<uint32_t>(v & 0xFFFF); }
uint32_t HighWord(uintptr_t v) { return static_cast<uint32_t>((v >> 16) & 0xFFFF); }

TShiftState ShiftOf(uintptr_t keys) {
  TShiftState shift = 0;
  if (keys & MouseKey::MK_SHIFT) shift |= Shift::ssShift;
  if (keys & MouseKey::MK_CONTROL) shift |= Shift::ssCtrl;
  if (keys & MouseKey::MK_LBUTTON) shift |= Shift::ssLeft;
  if (keys & MouseKey::MK_RBUTTON) shift |= Shift::ssRight;
  if (keys & MouseKey::MK_MBUTTON) shift |= Shift::ssMiddle;
  return shift;
}

// Native controls anywhere under a container.
template <class F>
void ForEachNative(TWinControl& container, F&& f) {
  // The two casts are independent: a control that is both native and a container is visited first
  // and then descended into.
  for (TControl* control : container.Controls()) {
    if (auto* native = dynamic_cast<TNativeControl*>(control)) f(*native);
    if (auto* inner = dynamic_cast<TWinControl*>(control)) ForEachNative(*inner, f);
  }
}

}  // namespace

TForm::TForm(TApplication& application, TForm* owner) : app_(application), ownerForm_(owner) {
  // A form starts hidden; Show or the application's Run shows it.
  SetVisible(false);
}

TForm::~TForm() {
  // Native children give up their handles before the form's window goes, and both go before the
  // component objects are deleted.
  DestroyNativeHandles(*this);
  // DestroyForm zeroes the handle, so a form that was already torn down skips this.
  if (HandleAllocated()) {
    app_.GetBackend().DestroyWindow(Handle());
    SetHandle(0);
  }
  captured_ = nullptr;
  // Children were created after their parents: delete in reverse.
  while (!components_.empty()) components_.pop_back();
}

// Takes ownership of the component. The order matters: owner and name first, then the parent, then
// the native handle, and Loaded last so that it can rely on all of them. A duplicate name throws
// before anything is stored, and the component dies with its unique_ptr. Unnamed components are
// exempt from the check.
void TForm::Adopt(std::unique_ptr<TComponent> component, std::u16string name, TWinControl* parent) {
  // Components are found by name: a second one of a name would never be.
  if (!name.empty() && FindComponent(name) != nullptr) {
    throw EComponentError(u"A component named " + name + u" already exists");
  }
  // Stays valid after the move below, because only the pointer moves and not the object.
  TComponent& c = *component;
  c.owner_ = this;
  c.Name = std::move(name);
  components_.push_back(std::move(component));
  if (auto* control = dynamic_cast<TControl*>(&c)) {
    control->SetParent(parent != nullptr ? parent : this);
    // Serves controls added while the form already has a window; HandleNeeded calls CreateHandle
    // over all native controls when the window is made later.
    if (auto* native = dynamic_cast<TNativeControl*>(control)) native->CreateHandle();
  }
  c.Loaded();
}

TComponent* TForm::FindComponent(std::u16string_view name) const {
  for (const auto& c : components_) {
    if (c->Name == name) return c.get();
  }
  return nullptr;
}

void TForm::SetCaption(std::u16string value) {
  caption_ = std::move(value);
  if (HandleAllocated()) app_.GetBackend().SetWindowText(Handle(), caption_);
}

TRect TForm::Margins() const { return app_.GetBackend().FrameMargins(const_cast<TForm&>(*this)); }

// The client area keeps its size across a style change; the outer bounds are recomputed from the
// margins the backend reports for the new style.
void TForm::SetBorderStyle(TFormBorderStyle value) {
  int32_t w = clientWidth_;
  int32_t h = clientHeight_;
  borderStyle_ = value;
  SetClientSize(w, h);
}

void TForm::SetClientWidth(int32_t value) { SetClientSize(value, clientHeight_); }
void TForm::SetClientHeight(int32_t value) { SetClientSize(clientWidth_, value); }

void TForm::SetClientSize(int32_t width, int32_t height) {
  TRect m = Margins();
  // A client width of 300 with left and right margins of 4 gives an outer width of 308.
  SetBounds(Left(), Top(), width + m.Left + m.Right, height + m.Top + m.Bottom);
  // SetBounds does nothing when the outer size is unchanged; keep the client size exact anyway.
  clientWidth_ = std::max(0, Width() - m.Left - m.Right);
  clientHeight_ = std::max(0, Height() - m.Top - m.Bottom);
}

// SetBounds calls this once the new outer bounds are stored. During WM_MOVE the window is already
// in place, so syncingFromWindow_ keeps it from being moved again in answer to its own message.
void TForm::BoundsChanged() {
  TRect m = Margins();
  clientWidth_ = std::max(0, Width() - m.Left - m.Right);
  clientHeight_ = std::max(0, Height() - m.Top - m.Bottom);
  if (HandleAllocated() && !syncingFromWindow_) app_.GetBackend().SetWindowBounds(Handle(), BoundsRect());
}

// Creates the window once, then applies what was stored before it existed: region, icon and native
// children. SetHandle has to come first, as the later steps use Handle(). The window belongs to
// the owner form's window if there is one, otherwise to the application's.
void TForm::HandleNeeded() {
  if (HandleAllocated()) return;
  Backend& backend = app_.GetBackend();
  WindowId owner = ownerForm_ != nullptr && ownerForm_->HandleAllocated() ? ownerForm_->Handle() : app_.Handle();
  SetHandle(backend.CreateFormWindow(*this, *this, owner));
  if (region_) backend.SetWindowRegion(Handle(), &*region_);
  if (!app_.Icon().Empty()) backend.SetApplicationIcon(Handle(), &app_.Icon());
  CreateNativeHandles(*this);
}

void TForm::CreateNativeHandles(TWinControl& container) {
  ForEachNative(container, [](TNativeControl& native) { native.CreateHandle(); });
}

void TForm::DestroyNativeHandles(TWinControl& container) {
  ForEachNative(container, [](TNativeControl& native) { native.DestroyHandle(); });
}

// Places the form on its first show only, so later shows keep the position it has been moved to
// since.
void TForm::PlaceOnShow() {
  if (placed_) return;
  placed_ = true;
  TRect area;
  switch (Position) {
    case TPosition::poDesigned:
      return;
    case TPosition::poScreenCenter:
    case TPosition::poDesktopCenter:
      area = app_.GetBackend().WorkArea();
      break;
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter: {
      TForm* around = Position == TPosition::poOwnerFormCenter ? ownerForm_ : app_.MainForm();
      // With no other form to centre on, as when the main form asks for its own centre, the work
      // area is used.
      if (around == nullptr || around == this) {
        area = app_.GetBackend().WorkArea();
      } else {
        area = around->BoundsRect();
      }
      break;
    }
  }
  // Centres the form: in an area 1000 wide starting at 0, a form 400 wide gets Left 300. A form
  // larger than the area starts outside it.
  SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(), Height());
}

void TForm::StateChanged() {
  Backend& backend = app_.GetBackend();
  if (Visible()) {
    // The window must exist and be placed before OnShow runs, and ShowWindow comes last, so
    // changes made by the handler are in effect when the window appears.
    HandleNeeded();
    PlaceOnShow();
    if (OnShow) OnShow(*this);
    backend.ShowWindow(Handle(), ShowCommand::Show);
  } else if (HandleAllocated()) {
    if (OnHide) OnHide(*this);
    backend.ShowWindow(Handle(), ShowCommand::Hide);
  }
}

void TForm::Show() {
  SetVisible(true);
  // Runs even if the form was visible already, so Show also raises it.
  BringToFront();
}

void TForm::Hide() { SetVisible(false); }

void TForm::BringToFront() {
  if (HandleAllocated()) app_.GetBackend().SetForegroundWindow(Handle());
}

// Blocks in a nested message loop until something sets ModalResult, such as a button click or
// Close. Termination of the application also ends the loop and is reported as mrCancel.
int32_t TForm::ShowModal() {
  Backend& backend = app_.GetBackend();
  std::vector<TForm*> disabled;
  for (const auto& form : app_.Forms()) {
    // Only forms whose Enabled flag is set are disabled and remembered, so one the program has
    // turned off is not switched on afterwards.
    if (form.get() != this && form->HandleAllocated() && form->Enabled()) {
      backend.EnableWindow(form->Handle(), false);
      disabled.push_back(form.get());
    }
  }
  modal_ = true;
  // Reset before Show, so that a result set by OnShow counts and the loop is skipped.
  ModalResult = ModalResult::mrNone;
  Show();
  while (ModalResult == ModalResult::mrNone && !app_.Terminated()) app_.HandleMessage();
  if (ModalResult == ModalResult::mrNone) ModalResult = ModalResult::mrCancel;
  Hide();
  modal_ = false;
  for (TForm* form : disabled) backend.EnableWindow(form->Handle(), true);
  return ModalResult;
}

// OnClose may replace the action, and caNone vetoes the close. A modal form then only sets
// ModalResult, leaving ShowModal to hide it when its loop ends. Closing the main form terminates
// the application, whichever other action was chosen.
void TForm::Close() {
  TCloseAction action = TCloseAction::caHide;
  if (modal_) action = TCloseAction::caHide;
  if (OnClose) OnClose(*this, action);
  if (action == TCloseAction::caNone) return;
  if (modal_) {
    ModalResult = ModalResult::mrCancel;
    return;
  }
  if (this == app_.MainForm()) {
    app_.Terminate();
    return;
  }
  switch (action) {
    case TCloseAction::caMinimize:
      if (HandleAllocated()) app_.GetBackend().ShowWindow(Handle(), ShowCommand::Minimize);
      break;
    case TCloseAction::caFree:
      Hide();
      DestroyForm();
      break;
    default:
      Hide();
      break;
  }
}

// Removes the windows but not the object, which lives on until its owner deletes it. destroyed_
// limits OnDestroy to one run, and it runs first, while the handles still exist.
void TForm::DestroyForm() {
  if (destroyed_) return;
  destroyed_ = true;
  if (OnDestroy) OnDestroy(*this);
  DestroyNativeHandles(*this);
  if (HandleAllocated()) {
    app_.GetBackend().DestroyWindow(Handle());
    SetHandle(0);
  }
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(*this);
}

void TForm::SetWindowRegion(std::optional<CRegion> region) {
  region_ = std::move(region);
  if (HandleAllocated()) app_.GetBackend().SetWindowRegion(Handle(), region_ ? &*region_ : nullptr);
}

RegionParseResult TForm::SetWindowRegionData(std::span<const uint8_t> bytes) {
  CRegionParse parse = ParseRegionData(bytes);
  if (parse.Result == RegionParseResult::Ok) {
    SetWindowRegion(std::move(parse.Region));
  } else {
    // Data that does not parse clears the current region instead of keeping the old one.
    SetWindowRegion(std::nullopt);
  }
  return parse.Result;
}

// With a window the message goes through the backend. Without one WndProc is called directly with
// Window 0, so DefaultHandler leaves Result alone and an exception reaches the caller.
intptr_t TForm::Perform(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (HandleAllocated()) return app_.GetBackend().SendMessage(Handle(), msg, wParam, lParam);
  TMessage message{0, msg, wParam, lParam};
  WndProc(message);
  return message.Result;
}

// Returns the first match in creation order that could be clicked now; a hidden or disabled
// default button does not block a later one.
TBitBtn* TForm::DefaultButton() const {
  for (const auto& c : components_) {
    auto* button = dynamic_cast<TBitBtn*>(c.get());
    if (button != nullptr && button->Default() && button->Enabled() && button->Showing()) return button;
  }
  return nullptr;
}

TBitBtn* TForm::CancelButton() const {
  for (const auto& c : components_) {
    auto* button = dynamic_cast<TBitBtn*>(c.get());
    if (button != nullptr && button->Cancel() && button->Enabled() && button->Showing()) return button;
  }
  return nullptr;
}

// Left and Top give the outer corner, so the margins must come off too: with Left 100 and a left
// margin of 4, screen x 150 is client x 46.
TPoint TForm::ScreenToClient(TPoint screen) const {
  TRect m = Margins();
  return {screen.X - Left() - m.Left, screen.Y - Top() - m.Top};
}

TPoint TForm::ClientToScreen(TPoint client) const {
  TRect m = Margins();
  return {client.X + Left() + m.Left, client.Y + Top() + m.Top};
}

void TForm::Invalidate() {
  if (HandleAllocated()) app_.GetBackend().Invalidate(Handle());
}

// An exception leaving a noexcept function would end the program, so whatever a handler throws
// goes to the application instead.
void TForm::Deliver(TMessage& message) noexcept {
  try {
    WndProc(message);
  } catch (...) {
    app_.HandleException(std::current_exception());
  }
}

// A case that returns has dealt with the message completely; one that breaks also gets the default
// handling at the end.
void TForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case Msg::WM_MOUSEMOVE:
    case Msg::WM_LBUTTONDOWN:
    case Msg::WM_LBUTTONUP:
    case Msg::WM_LBUTTONDBLCLK:
    case Msg::WM_RBUTTONDOWN:
    case Msg::WM_RBUTTONUP:
    case Msg::WM_RBUTTONDBLCLK:
    case Msg::WM_MBUTTONDOWN:
    case Msg::WM_MBUTTONUP:
    case Msg::WM_MBUTTONDBLCLK:
      RouteMouse(message);
      return;
    case Msg::WM_CLOSE:
      // Not passed on, because the platform's default answer to WM_CLOSE destroys the window, even
      // after a veto by OnClose.
      Close();
      message.Result = 0;
      return;
    case Msg::WM_CAPTURECHANGED:
      // The capture went (a handler released it for a window move, a message
      // box took it): later messages go by position again.
      captured_ = nullptr;
      break;
    case Msg::WM_ACTIVATE:
      if (LowWord(message.WParam) != ActivateState::WA_INACTIVE) {
        active_ = true;
        app_.FormActivated(this);
        if (OnActivate) OnActivate(*this);
      } else {
        active_ = false;
        if (OnDeactivate) OnDeactivate(*this);
      }
      break;
    case Msg::WM_COMMAND:
      // A nonzero LParam is the window of the notifying control, with the notification code in the
      // high word of WParam. Menu commands carry zero and go to the default handling.
      if (message.LParam != 0) {
        NotifyFormControl(static_cast<WindowId>(message.LParam), HighWord(message.WParam));
        message.Result = 0;
        return;
      }
      break;
    case Msg::WM_KEYDOWN:
      if (OnKeyDown) {
        uint16_t key = static_cast<uint16_t>(message.WParam);
        OnKeyDown(*this, key, 0);
        // A handler swallows the key by setting it to 0.
        if (key == 0) return;
      }
      break;
    case Msg::WM_SIZE:
      windowState_ = message.WParam == SizeType::SIZE_MINIMIZED ? TWindowState::wsMinimized : TWindowState::wsNormal;
      break;
    case Msg::WM_MOVE:
      // The position reported while minimized is not where the form will reappear, so it is not
      // stored.
      if (HandleAllocated() && windowState_ != TWindowState::wsMinimized) {
        // The window moved (dragged): the client origin is in LParam.
        TRect m = Margins();
        syncingFromWindow_ = true;
        SetBounds(PointParamX(message.LParam) - m.Left, PointParamY(message.LParam) - m.Top, Width(), Height());
        syncingFromWindow_ = false;
      }
      break;
    default:
      break;
  }
  DefaultHandler(message);
}

void TForm::DefaultHandler(TMessage& message) {
  if (HandleAllocated() && message.Window != 0) message.Result = app_.GetBackend().DefaultWindowProc(message);
}

void TForm::NotifyFormControl(WindowId child, uint32_t code) {
  TNativeControl* target = nullptr;
  ForEachNative(*this, [&](TNativeControl& native) {
    if (native.Handle() == child) target = &native;
  });
  // Called after the search has finished, so a handler that adds or removes controls does not
  // disturb the loop.
  if (target != nullptr) target->Notified(code);
}

// Sends a mouse message to one control, in that control's own coordinates. A press picks the
// target by position and captures it; moves and releases then go there until the same button comes
// up or the capture is lost. Where no control is hit, the form itself is the target.
void TForm::RouteMouse(TMessage& message) {
  const TPoint point{PointParamX(message.LParam), PointParamY(message.LParam)};
  TShiftState shift = ShiftOf(message.WParam);
  TMouseButton button = TMouseButton::mbLeft;
  bool down = false;
  bool up = false;
  bool dbl = false;
  switch (message.Msg) {
    case Msg::WM_LBUTTONDOWN: down = true; break;
    case Msg::WM_LBUTTONUP: up = true; break;
    // The platform sends this in place of the second press, so it counts as a press as well:
    // MouseDown runs, then DblClick.
    case Msg::WM_LBUTTONDBLCLK: down = dbl = true; break;
    case Msg::WM_RBUTTONDOWN: button = TMouseButton::mbRight; down = true; break;
    case Msg::WM_RBUTTONUP: button = TMouseButton::mbRight; up = true; break;
    case Msg::WM_RBUTTONDBLCLK: button = TMouseButton::mbRight; down = dbl = true; break;
    case Msg::WM_MBUTTONDOWN: button = TMouseButton::mbMiddle; down = true; break;
    case Msg::WM_MBUTTONUP: button = TMouseButton::mbMiddle; up = true; break;
    case Msg::WM_MBUTTONDBLCLK: button = TMouseButton::mbMiddle; down = dbl = true; break;
    default: break;
  }
  message.Result = 0;

  TControl* target = nullptr;
  // A press is routed by position even during a capture, so a second button can take the capture
  // over.
  if (captured_ != nullptr && !down) {
    target = captured_;
  } else {
    target = MouseTarget(point);
    if (target == nullptr) target = this;
  }
  const TPoint origin = target == this ? TPoint{} : target->OriginInForm();
  const int32_t x = point.X - origin.X;
  const int32_t y = point.Y - origin.Y;

  if (down) {
    if (dbl) shift |= Shift::ssDouble;
    if (HandleAllocated()) app_.GetBackend().SetCapture(Handle());
    // Set after SetCapture, so a WM_CAPTURECHANGED arriving during that call cannot clear the new
    // target, and before MouseDown, so a handler that releases the capture does clear it.
    captured_ = target;
    capturedButton_ = button;
    target->MouseDown(button, shift, x, y);
    if (dbl) target->DblClick();
    return;
  }
  if (up) {
    // Must be worked out before captured_ is cleared below, since the click test still needs it.
    const bool wasCaptured = captured_ == target && capturedButton_ == button;
    if (captured_ != nullptr && capturedButton_ == button) {
      captured_ = nullptr;
      if (HandleAllocated()) app_.GetBackend().ReleaseCapture();
    }
    // A click is a left press and release on the same control, released inside it.
    if (button == TMouseButton::mbLeft && wasCaptured && target->ClientRect().Contains({x, y})) target->Click();
    // Runs after Click, and also when the release fell outside the control and made no click.
    target->MouseUp(button, shift, x, y);
    return;
  }
  target->MouseMove(shift, x, y);
}

}  // namespace tonvex::gui
