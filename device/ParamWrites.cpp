/*
 * Turns equaliser and 3D settings into single register writes through the HID channel. Band values
 * are split into a low byte and a few high bits, and where a register also holds other settings
 * those are either supplied by the caller or read back first. Writes stop at the first failure
 * without undoing anything, so after an error the earlier registers already hold their new values.
 */
#include "device/ParamWrites.h"

#include <array>
#include <utility>

#include "device/HidChannel.h"
#include "device/RegisterMap.h"

namespace tonvex {

namespace {

constexpr int BandCount = 5;
constexpr int LastBand = 4;
constexpr uint8_t NibbleMax = 15;

uint8_t Low(uint16_t band) { return static_cast<uint8_t>(band & 0xFF); }
// Bits above the mask are dropped silently, which keeps an oversized band value out of the
// neighbouring bits.
uint8_t High(uint16_t band) { return static_cast<uint8_t>((band >> 8) & reg::EqBandHighBits); }
uint8_t Switch(int32_t flag, uint8_t bit) { return flag != 0 ? bit : 0; }

uint32_t Write3DChannel(HidDevice& device, uint16_t address, uint8_t alpha, uint8_t beta) {
  // A beta of 16 would spill into alpha's half of the byte, and an alpha of 16 would be lost in
  // the cast. In range, alpha 10 and beta 3 give 0xA3.
  if (alpha > NibbleMax || beta > NibbleMax) return Write3DChannelResult::ValueAbove15;
  if (WriteRegister(device, address, static_cast<uint8_t>(alpha * 16 | beta)) != WriteRegisterResult::Ok) {
    return Write3DChannelResult::WriteFailed;
  }
  return Write3DChannelResult::Ok;
}

}  // namespace

uint32_t WriteEqRegisters(HidDevice& device, const EqParams& params) {
  const auto& b = params.band;
  // This register shares its byte with four switches. All of them are in params, so the byte is
  // built whole and needs no read.
  const uint8_t band4High = High(b[4]) | Switch(params.switch4, reg::EqSwitch4) |
                            Switch(params.switch5, reg::EqSwitch5) | Switch(params.switch6, reg::EqSwitch6) |
                            Switch(params.switch7, reg::EqSwitch7);
  const std::array<std::pair<uint16_t, uint8_t>, 10> writes{{
      {reg::EqBandLow(0), Low(b[0])}, {reg::EqBandHigh(0), High(b[0])},
      {reg::EqBandLow(1), Low(b[1])}, {reg::EqBandHigh(1), High(b[1])},
      {reg::EqBandLow(2), Low(b[2])}, {reg::EqBandHigh(2), High(b[2])},
      {reg::EqBandLow(3), Low(b[3])}, {reg::EqBandHigh(3), High(b[3])},
      {reg::EqBandLow(4), Low(b[4])}, {reg::EqBand4High, band4High},
  }};
  for (size_t i = 0; i < writes.size(); ++i) {
    if (WriteRegister(device, writes[i].first, writes[i].second) != WriteRegisterResult::Ok) {
      // The code is the failed entry's position counted from 1: if band 1's low byte, the third
      // entry, fails, the result is 3. That leaves 0 for success.
      return static_cast<uint32_t>(i + 1);
    }
  }
  return 0;
}

uint32_t WriteEqBand(HidDevice& device, int band, uint16_t value) {
  if (band < 0 || band >= BandCount) return WriteEqBandResult::NoSuchBand;
  if (WriteRegister(device, reg::EqBandLow(band), Low(value)) != WriteRegisterResult::Ok) {
    return WriteEqBandResult::LowFailed;
  }
  uint8_t high = High(value);
  uint16_t highAddress = reg::EqBandHigh(band);
  if (band == LastBand) {
    uint8_t held = 0;
    // Only the band is given here, so the switches must be read from the chip or the write would
    // clear them. The low byte has already been written if this read fails.
    if (ReadRegister(device, reg::EqBand4High, held) != ReadRegisterResult::Ok) return WriteEqBandResult::ReadFailed;
    // Only the switch bits are kept; the band's old high bits must not mix with the new ones.
    high |= held & reg::EqSwitchBits;
    highAddress = reg::EqBand4High;
  }
  if (WriteRegister(device, highAddress, high) != WriteRegisterResult::Ok) return WriteEqBandResult::HighFailed;
  return WriteEqBandResult::Ok;
}

uint32_t Write3DRegisters(HidDevice& device, const Sound3DParams& params) {
  uint8_t control = 0;
  if (ReadRegister(device, reg::Sound3DControl, control) != ReadRegisterResult::Ok) {
    return Write3DRegistersResult::ReadControlFailed;
  }
  // Changes the one fbm bit and writes the others back as they were read.
  control = params.fbm != 0 ? (control | reg::Sound3DFbm) : (control & ~reg::Sound3DFbm);
  if (WriteRegister(device, reg::Sound3DControl, control) != WriteRegisterResult::Ok) {
    return Write3DRegistersResult::WriteControlFailed;
  }
  // Out-of-range values are cut here, not refused as in Write3DChannel: alpha 10 with beta 0x13
  // gives 0xA3.
  const auto channel = [](uint8_t alpha, uint8_t beta) { return static_cast<uint8_t>(alpha * 16 | (beta & 0x0F)); };
  if (WriteRegister(device, reg::Sound3DLeft, channel(params.leftAlpha, params.leftBeta)) !=
      WriteRegisterResult::Ok) {
    return Write3DRegistersResult::WriteLeftFailed;
  }
  if (WriteRegister(device, reg::Sound3DRight, channel(params.rightAlpha, params.rightBeta)) !=
      WriteRegisterResult::Ok) {
    return Write3DRegistersResult::WriteRightFailed;
  }
  return Write3DRegistersResult::Ok;
}

// Leaves the control register and the other channel alone; a value above 15 is refused before any
// report is sent.
uint32_t Write3DLeft(HidDevice& device, uint8_t alpha, uint8_t beta) {
  return Write3DChannel(device, reg::Sound3DLeft, alpha, beta);
}

uint32_t Write3DRight(HidDevice& device, uint8_t alpha, uint8_t beta) {
  return Write3DChannel(device, reg::Sound3DRight, alpha, beta);
}

}  // namespace tonvex
