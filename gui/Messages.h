#pragma once
// Window messages as the platform numbers them. Portable code (the message
// hook, the forms' window procedures) compares these numbers, and both
// backends deliver messages in this form.

#include <cstdint>

namespace tonvex::gui {

// A backend's handle of a window (a form, a native control, a utility window);
// 0 = none. Thread messages (timers) carry window 0.
using WindowId = uintptr_t;

struct TMessage {
  WindowId Window = 0;
  uint32_t Msg = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
  uint32_t Time = 0;  // tick count when posted
  int32_t ScreenX = 0;  // cursor position in screen coordinates when posted
  int32_t ScreenY = 0;
};

namespace Msg {
inline constexpr uint32_t WM_NULL = 0x0000;
inline constexpr uint32_t WM_DESTROY = 0x0002;
inline constexpr uint32_t WM_MOVE = 0x0003;
inline constexpr uint32_t WM_SIZE = 0x0005;
inline constexpr uint32_t WM_ACTIVATE = 0x0006;
inline constexpr uint32_t WM_PAINT = 0x000F;
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_QUIT = 0x0012;
inline constexpr uint32_t WM_SHOWWINDOW = 0x0018;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
inline constexpr uint32_t WM_CHAR = 0x0102;
inline constexpr uint32_t WM_COMMAND = 0x0111;
inline constexpr uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr uint32_t WM_TIMER = 0x0113;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
inline constexpr uint32_t WM_CAPTURECHANGED = 0x0215;
// WM_DEVICECHANGE, with its events, is the Devices port's DeviceChange::Message.
inline constexpr uint32_t WM_USER = 0x0400;
inline constexpr uint32_t WM_APP = 0x8000;
// The tray icon's callback message (to its utility window; LParam = the mouse message).
inline constexpr uint32_t WM_TRAYNOTIFY = WM_USER + 0x100;
}  // namespace Msg

// WParam of WM_SIZE.
namespace SizeType {
inline constexpr uint32_t SIZE_RESTORED = 0;
inline constexpr uint32_t SIZE_MINIMIZED = 1;
}  // namespace SizeType

// Low word of WM_ACTIVATE's WParam.
namespace ActivateState {
inline constexpr uint32_t WA_INACTIVE = 0;
inline constexpr uint32_t WA_ACTIVE = 1;
}  // namespace ActivateState

// WParam of WM_SYSCOMMAND.
namespace SysCommand {
inline constexpr uint32_t SC_MOVE = 0xF010;
inline constexpr uint32_t SC_DRAGMOVE = 0xF012;  // SC_MOVE | HTCAPTION: move by dragging
inline constexpr uint32_t SC_MINIMIZE = 0xF020;
inline constexpr uint32_t SC_CLOSE = 0xF060;
inline constexpr uint32_t SC_RESTORE = 0xF120;
}  // namespace SysCommand

// WParam flags of mouse messages (MK_*).
namespace MouseKey {
inline constexpr uint32_t MK_LBUTTON = 0x01;
inline constexpr uint32_t MK_RBUTTON = 0x02;
inline constexpr uint32_t MK_SHIFT = 0x04;
inline constexpr uint32_t MK_CONTROL = 0x08;
inline constexpr uint32_t MK_MBUTTON = 0x10;
}  // namespace MouseKey

namespace VirtualKey {
inline constexpr uint16_t VK_RETURN = 0x0D;
inline constexpr uint16_t VK_ESCAPE = 0x1B;
inline constexpr uint16_t VK_SPACE = 0x20;
}  // namespace VirtualKey

// WM_COMMAND notification codes of native buttons (high word of WParam).
namespace Notify {
inline constexpr uint32_t BN_CLICKED = 0;
}

// Mouse messages carry client coordinates as two signed 16-bit halves.
inline intptr_t MakePointParam(int32_t x, int32_t y) {
  return static_cast<intptr_t>(static_cast<uint32_t>(static_cast<uint16_t>(x)) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}
inline int32_t PointParamX(intptr_t l) { return static_cast<int16_t>(static_cast<uint32_t>(l) & 0xFFFF); }
inline int32_t PointParamY(intptr_t l) { return static_cast<int16_t>((static_cast<uint32_t>(l) >> 16) & 0xFFFF); }

// Anything that receives window messages: forms, the application's own window,
// the tray icon's utility window. A backend calls Deliver from its window
// procedure; Deliver never throws (escaped errors go to the application's box).
class CMessageTarget {
 public:
  virtual ~CMessageTarget() = default;
  virtual void Deliver(TMessage& message) noexcept = 0;
};

}  // namespace tonvex::gui
