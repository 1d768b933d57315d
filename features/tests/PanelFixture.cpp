/*
 * Sets up the panel that the page tests press and look at, and turns what the simulated chip
 * logged into register accesses. The constructor builds the window, gives the skin and language
 * records recognisable pictures, texts and colours, wires the handlers and fills the dispatch's
 * actions with recorders. A test that wants a real page controller replaces those actions
 * afterwards, as the microphone tests do. PlugChip has to run before Chip, Driver, Writes or
 * Reads, which all depend on the pointers it sets into the machine's device tree.
 */
#include "features/tests/PanelFixture.h"

#include <cstring>
#include <ostream>

#include "device/HidChannel.h"
#include "features/TagTable.h"
#include "features/WireMainForm.h"
#include "gui/Image.h"
#include "gui/Label.h"
#include "gui/Messages.h"
#include "gui/tests/GuiFixture.h"
#include "platform/Text.h"

namespace tonvex::features::testing {

namespace {

// Byte 1 of a report is compared with the first value, byte 4 with the other two, which tell an
// address from data.
constexpr uint8_t kCommand = 0x60;
constexpr uint8_t kSetAddress = 0x10;
constexpr uint8_t kWriteData = 0x20;

// A small colour number per record name, the same in every run.
gui::TColor ColorBase(std::u16string_view key) {
  // FNV-1a's 32-bit constants, applied to whole UTF-16 units; the unsigned product wraps, so the
  // result does not depend on the platform.
  uint32_t hash = 2166136261u;
  for (char16_t c : key) hash = (hash ^ c) * 16777619u;
  // The shift leaves the low four bits clear, so the +1 of DownColorOf can never equal an up
  // colour: low bits 0x1234 give 0x12340 up and 0x12341 down.
  return static_cast<gui::TColor>((hash & 0x7FFF) << 4);
}

// Every skin record the pictures of the main window take.
std::vector<std::u16string_view> SkinKeys() {
  std::vector<std::u16string_view> keys;
  for (const TagEntry& entry : TagTable()) {
    // An empty key means no picture for that state; kept, it would create a nameless record with
    // the file ".bmp".
    if (!entry.UpKey.empty()) keys.push_back(entry.UpKey);
    if (!entry.DownKey.empty()) keys.push_back(entry.DownKey);
  }
  for (const ui::PictureLayout& entry : ui::MainFormPageLayout()) {
    for (std::u16string_view key : entry.Keys) {
      if (!key.empty()) keys.push_back(key);
    }
  }
  return keys;
}

}  // namespace

gui::TColor UpColorOf(std::u16string_view key) { return ColorBase(key); }
gui::TColor DownColorOf(std::u16string_view key) { return ColorBase(key) + 1; }

std::ostream& operator<<(std::ostream& out, const RegisterWrite& write) {
  // The cast prints the byte as a number, since a uint8_t would come out as a character; std::dec
  // keeps later output on the stream decimal.
  return out << "0x" << std::hex << write.Address << " := 0x" << static_cast<int>(write.Value) << std::dec;
}

std::vector<int32_t> SettingsValues(const settings::SoundSettings& settings) {
  // Without a whole number of integers the division would round down and the memcpy would run past
  // the vector.
  static_assert(sizeof(settings::SoundSettings) % sizeof(int32_t) == 0);
  std::vector<int32_t> values(sizeof(settings) / sizeof(int32_t));
  std::memcpy(values.data(), &settings, sizeof(settings));
  return values;
}

Panel::Panel() : form(app.CreateForm<gui::TForm>()), design(ui::CreateMainFormDesign(form)) {
  app.SetTitle(std::u16string(kTitle));
  // All records share the same pixels, so tests tell pictures apart by file name, which is what
  // Shows returns.
  const std::vector<uint8_t> picture = gui::testing::MakeBmp(2, 2, std::vector<uint32_t>(4, 0x336699));
  for (std::u16string_view key : SkinKeys()) {
    ui::SkinImage& record = skin.Images[std::u16string(key)];
    record.fileName = std::u16string(key) + u".bmp";
    const std::u16string path = skinLocation.PicturePath(record.fileName);
    files.CreateFolders(path.substr(0, path.rfind(u'\\')));
    files.WriteWholeFile(path, picture);
  }
  // Two page backgrounds, to see the page layout follow the page.
  skin.Images[u"Back_EQImage"].page = 1;
  skin.Images[u"Back_MicImage"].page = 3;

  for (const ui::LabelLayout& entry : ui::MainFormLabelLayout()) {
    for (std::u16string_view key : {entry.Key, entry.InactiveKey}) {
      if (key.empty()) continue;
      ui::LabelStyle& record = language.Labels[std::u16string(key)];
      // The caption is the record's own key, so a label's text reveals which record was applied to
      // it.
      record.text = std::u16string(key);
      record.colorUp = UpColorOf(key);
      record.colorDown = DownColorOf(key);
      record.colorUpGiven = record.colorDownGiven = true;
    }
  }
  language.Labels[u"LabelWarning"].text = std::u16string(kWarningText);

  settings.EqSliderTop = kSliderTop;
  settings.EqSliderLength = kSliderLength;
  settings.FbmEnabled = 1;
  settings.CurrentEffect = 1;
  equalizer.InitEqualizer();
  WireMainFormHandlers(dispatch, controls);

  PanelActions& a = dispatch.Actions;
  // The recorders hold this panel's address, which stays valid because Panel cannot be copied.
  auto record = [this](std::string name) { actions.push_back(std::move(name)); };
  a.Toggle3DEnable = [=] { record("Toggle3DEnable"); };
  a.SetFbm = [=](int32_t v) { record("SetFbm " + std::to_string(v)); };
  a.CycleLinkMode = [=](ui::ControlTag t) { record("CycleLinkMode " + std::to_string(ui::TagValue(t))); };
  a.Reset3D = [=] { record("Reset3D"); };
  a.Apply3DEngine = [=](int32_t v) { record("Apply3DEngine " + std::to_string(v)); };
  a.SelectEffect = [=](int32_t v) { record("SelectEffect " + std::to_string(v)); };
  a.ApplyMicBoost = [=](int32_t v) { record("ApplyMicBoost " + std::to_string(v)); };
  a.ApplyMicMute = [=](int32_t v) { record("ApplyMicMute " + std::to_string(v)); };
  a.ToggleVirtual71 = [=] { record("ToggleVirtual71"); };
  a.ToggleLayoutMotion = [=](ui::ControlTag t) { record("ToggleLayoutMotion " + std::to_string(ui::TagValue(t))); };
  a.ResetSpeakerLayout = [=] { record("ResetSpeakerLayout"); };
  a.SaveProfileDialog = [=] { record("SaveProfileDialog"); };
  a.LoadProfileDialog = [=] { record("LoadProfileDialog"); };
  a.ShowAboutWindow = [=] { record("ShowAboutWindow"); };
  // Answers from the flag that the next two actions set, so the dispatch sees a meter that really
  // opens and closes; the query itself is not recorded.
  a.LevelMeterOpen = [this] { return levelMeterOpen; };
  a.OpenLevelMeter = [this, record] {
    levelMeterOpen = true;
    record("OpenLevelMeter");
  };
  a.CloseLevelMeter = [this, record] {
    levelMeterOpen = false;
    record("CloseLevelMeter");
  };
}

void Panel::PlugChip() {
  sim::SimDeviceTree& tree = machine.DeviceTree();
  const sim::SimUsbAudio usb = tree.AddUsbAudioDevice(kChipVid, kChipPid);
  chip_ = tree.Chip(usb.Hid);
  driver_ = tree.Driver(usb.Audio);
  settings.DeviceActive = 1;
  settings.DeviceSync = 1;
  // The device must already be in the tree for the search by vendor and product id to find it.
  device.HidHandle = OpenHidDevice(machine.Platform(), kChipVid, kChipPid);
  if (!device.HidHandle) throw std::runtime_error("the chip's HID interface did not open");
}

sim::ChipModel& Panel::Chip() {
  if (chip_ == nullptr) throw std::logic_error("no chip plugged in");
  return *chip_;
}

sim::DriverModel& Panel::Driver() {
  if (driver_ == nullptr) throw std::logic_error("no driver extension plugged in");
  return *driver_;
}

// Goes straight to the control, without the window's hit test that ClickThroughWindow exercises.
void Panel::Press(gui::TControl& control) { control.MouseDown(gui::TMouseButton::mbLeft, 0, 1, 1); }

void Panel::Release(gui::TControl& control) { control.MouseUp(gui::TMouseButton::mbLeft, 0, 1, 1); }

void Panel::Click(gui::TControl& control) {
  Press(control);
  control.Click();
  Release(control);
}

void Panel::ClickThroughWindow(gui::TControl& control) {
  const gui::TPoint origin = control.OriginInForm();
  backend.PostClick(form, origin.X + control.Width() / 2, origin.Y + control.Height() / 2);
  app.ProcessMessages();
}

std::u16string Panel::Shows(const gui::TImage& image) const {
  std::u16string name = image.Picture().FileName();
  // Without a backslash rfind gives npos, and npos + 1 wraps to 0, so nothing is erased.
  name.erase(0, name.rfind(u'\\') + 1);
  if (name.ends_with(u".bmp")) name.resize(name.size() - 4);
  return name;
}

std::vector<RegisterWrite> Panel::Writes() const {
  std::vector<RegisterWrite> writes;
  // Carried from report to report: a data write goes to the address set last, and several in a row
  // go to the same one.
  uint16_t address = 0;
  for (const sim::ReportLogEntry& entry : chip_->Log()) {
    // Refused reports changed nothing on the chip, and the size check covers the reads up to byte
    // 4.
    if (entry.Way != sim::ReportLogEntry::Direction::Out || !entry.Accepted || entry.Bytes.size() < 5) continue;
    if (entry.Bytes[1] != kCommand) continue;
    // Low byte first: bytes 0x34, 0x12 make address 0x1234.
    if (entry.Bytes[4] == kSetAddress) address = static_cast<uint16_t>(entry.Bytes[2] | entry.Bytes[3] << 8);
    if (entry.Bytes[4] == kWriteData) writes.push_back({address, entry.Bytes[2]});
  }
  return writes;
}

std::vector<uint16_t> Panel::Reads() const {
  std::vector<uint16_t> reads;
  const auto& log = chip_->Log();
  // Written as i + 1 < size because size - 1 would wrap on an empty log.
  for (size_t i = 0; i + 1 < log.size(); ++i) {
    const auto& out = log[i];
    // An address counts as read only if the very next entry comes from the chip. Set 0x0010, In,
    // set 0x0012, data yields just 0x0010, as the second address belongs to a write.
    if (out.Way != sim::ReportLogEntry::Direction::Out || out.Bytes.size() < 5 || out.Bytes[1] != kCommand ||
        out.Bytes[4] != kSetAddress || log[i + 1].Way != sim::ReportLogEntry::Direction::In) {
      continue;
    }
    reads.push_back(static_cast<uint16_t>(out.Bytes[2] | out.Bytes[3] << 8));
  }
  return reads;
}

WindowLook Panel::Look() const {
  WindowLook look;
  // Follows the form's component order, which the comparison of two looks therefore includes;
  // components other than images and labels are left out.
  for (const auto& component : form.Components()) {
    if (const auto* image = dynamic_cast<const gui::TImage*>(component.get())) {
      look.Controls.push_back(
          {image->Name, image->Picture().FileName(), image->BoundsRect(), image->Visible(), 0, {}});
    } else if (const auto* label = dynamic_cast<const gui::TLabel*>(component.get())) {
      look.Controls.push_back(
          {label->Name, {}, label->BoundsRect(), label->Visible(), label->Font().Color, label->Caption()});
    }
  }
  return look;
}

// An unknown key adds an empty record instead of failing, so a misspelt name goes unnoticed here.
ui::SkinImage& Panel::SkinRecord(std::u16string_view key) { return skin.Images[std::u16string(key)]; }

}  // namespace tonvex::features::testing
