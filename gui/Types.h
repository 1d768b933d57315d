#pragma once
// Small value types shared by every control: points, rectangles, colours,
// mouse buttons and shift states, with the platform's names and values.

#include <cstdint>
#include <functional>

namespace tonvex::gui {

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

// Colours in the platform's encoding: 0x00BBGGRR for plain RGB values.
using TColor = int32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008);  // system colour
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);     // system colour
inline constexpr uint8_t RedOf(TColor c) { return static_cast<uint8_t>(c & 0xFF); }
inline constexpr uint8_t GreenOf(TColor c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
inline constexpr uint8_t BlueOf(TColor c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift state as a set of flags (the platform's TShiftState members).
using TShiftState = uint32_t;
namespace Shift {
inline constexpr TShiftState ssShift = 0x01;
inline constexpr TShiftState ssAlt = 0x02;
inline constexpr TShiftState ssCtrl = 0x04;
inline constexpr TShiftState ssLeft = 0x08;
inline constexpr TShiftState ssRight = 0x10;
inline constexpr TShiftState ssMiddle = 0x20;
inline constexpr TShiftState ssDouble = 0x40;
}  // namespace Shift

class TComponent;

// Event signatures: the sender first, as the platform's handlers take it.
using TNotifyEvent = std::function<void(TComponent& Sender)>;
using TMouseEvent = std::function<void(TComponent& Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)>;
using TMouseMoveEvent = std::function<void(TComponent& Sender, TShiftState Shift, int32_t X, int32_t Y)>;
using TKeyEvent = std::function<void(TComponent& Sender, uint16_t& Key, TShiftState Shift)>;

}  // namespace tonvex::gui
