#pragma once
// Device presence: the search for the one device the panel works with (the
// first present audio device whose hardware ID the catalogue accepts), its
// vendor and product ID, the presence handle on its HID interface, and the
// three device states with the label each shows.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/DeviceIdMgr.h"
#include "device/DriverChannel.h"
#include "features/PanelContext.h"
#include "gui/Label.h"
#include "platform/Platform.h"
#include "settings/SoundSettings.h"
#include "ui/ApplyLabelStyle.h"
#include "ui/VisualRecords.h"

namespace tonvex::shell {

enum class DeviceState { Active, NoDriver, Absent };

struct DeviceStateRow {
  DeviceState state;
  int32_t deviceActive;
  int32_t deviceSync;
  std::u16string_view labelKey;  // the language record DeviceActiveLabel shows
};

// active: the HID interface and the driver extension's device opened;
// no driver: the HID interface only; absent: no HID interface of the IDs.
inline constexpr DeviceStateRow kDeviceStates[] = {
    {DeviceState::Active, 1, 1, u"LabelActive"},
    {DeviceState::NoDriver, 0, 0, u"LabelUnDriver"},
    {DeviceState::Absent, 0, 0, u"LabelUnactive"},
};
const DeviceStateRow& DeviceStateOf(DeviceState state);

struct VidPid {
  uint16_t Vid = 0;
  uint16_t Pid = 0;
  friend bool operator==(const VidPid&, const VidPid&) = default;
};

// The first string of the hardware-ID property of the first present device
// with an audio kernel-streaming interface whose ID has the default ID's
// length and matches the catalogue; nullopt when none does. Devices whose
// property cannot be read are passed over.
std::optional<std::u16string> FindAudioDeviceId(Devices& devices, const config::CDeviceIdMgr& catalogue);

// "VID_" (else "Vid_") and "PID_" (else "Pid_"), each followed by up to four
// hex digits read until the first other character; 0 where a mark or its
// digits are missing. Without a vendor mark the product ID is not read.
VidPid ParseVidPid(std::u16string_view text);

// A fresh catalogue from the program folder's configuration (a catalogue that
// does not load matches nothing), then FindAudioDeviceId; empty when none.
std::u16string FindCatalogueDevice(Platform& platform, std::u16string_view programFolder);

// Opens the presence handle for the IDs in `device` and tells the state: no
// handle absent, else active when the driver extension's device opens.
DeviceState OpenDevice(Platform& platform, features::DevicePresence& device, DriverChannel& driver);

// The device of a hardware ID taken into use: its IDs (0 and 0 for the empty
// text), the presence handle and the state.
DeviceState TakeDevice(Platform& platform, std::u16string_view hardwareId, features::DevicePresence& device,
                       DriverChannel& driver);

// The search of the start-up: the catalogue's device, its IDs (0 and 0 with
// none), the presence handle and the state.
DeviceState DetectDevice(Platform& platform, std::u16string_view programFolder, features::DevicePresence& device,
                         DriverChannel& driver);

// Shows the state's language record on the label (up look) and sets
// DeviceActive and DeviceSync as the state says.
void ApplyDeviceState(DeviceState state, settings::SoundSettings& settings, gui::TLabel& label,
                      const ui::CLanguageRecords& language, const ui::CScreenInfo& screen);

}  // namespace tonvex::shell
