/*
 * Runs the uninstaller's window. The constructor builds the controls and reads version,
 * configuration and icon; showing the form loads the device IDs and the language texts. The
 * uninstall button starts a worker thread that does the removal and reports through window
 * messages, which WndProc turns into progress, a restart notice and the end of the program. The
 * worker leaves the controls to the window's thread, and running_ admits one worker and blocks
 * closing.
 */
#include "uninstaller/RemoveForm.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "config/DeviceIdGroups.h"
#include "uninstaller/RemoveDevice.h"
#include "gui/Application.h"
#include "gui/Backend.h"
#include "gui/Exceptions.h"
#include "gui/Dialogs.h"
#include "gui/Font.h"
#include "uninstaller/RemoveFormDesign.h"
#include "uninstaller/SelfRemoval.h"
#include "uninstaller/UninstallSteps.h"

namespace tonvex::uninstaller {

namespace {

// APPDATA is read into a buffer of 256 characters.
constexpr size_t kAppDataChars = 255;
constexpr std::u16string_view kNullText = u"(null)";

// Reads four bytes, lowest first, without a bounds check; the caller must make sure that at + 4
// lies within the span.
uint32_t Le32At(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
         static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

void PutLe32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The icon's entry nearest the image's size as the image's picture: a PNG
// entry as it is, a DIB entry as the bitmap file of its colour part.
void ShowIcon(gui::TImage& image, const gui::TIcon& icon) {
  const gui::CIconEntry& entry = icon.BestEntry(image.Width());
  const std::span<const uint8_t> bytes = std::span(icon.Bytes()).subspan(entry.Offset, entry.Size);
  if (entry.IsPng) {
    image.LoadPictureBytes(gui::TPictureFormat::Png, bytes);
    return;
  }
  // 40 bytes is the size of the basic bitmap header, and the fixed offsets read below, the last
  // being 32 to 35, lie inside it.
  if (bytes.size() < 40) throw gui::EInvalidGraphic(u"Bitmap image is not valid");
  const uint32_t headerSize = Le32At(bytes, 0);
  const uint32_t bitCount = static_cast<uint32_t>(bytes[14]) | static_cast<uint32_t>(bytes[15]) << 8;
  const uint32_t colorsUsed = Le32At(bytes, 32);
  // A zero colour count stands for the full palette at 8 bits or less: 8 bits give 256 entries, 32
  // bits give none.
  const uint32_t palette = colorsUsed != 0 ? colorsUsed : (bitCount <= 8 ? 1u << bitCount : 0u);
  // An icon's DIB lacks the 14-byte file header that a bitmap file starts with, so one is built
  // here: the mark, the file size, a reserved zero and the offset of the pixels. For a 40-byte
  // header with 256 colours that offset is 14 + 40 + 1024 = 1078.
  std::vector<uint8_t> file = {'B', 'M'};
  PutLe32(file, static_cast<uint32_t>(14 + bytes.size()));
  PutLe32(file, 0);
  PutLe32(file, 14 + headerSize + palette * 4);
  file.insert(file.end(), bytes.begin(), bytes.end());
  // The directory entry's height counts the colour and the mask part.
  const int32_t height = static_cast<int32_t>(Le32At(bytes, 8)) / 2;
  // Writes the halved height over the one in the copied header, at offset 8 behind the 14 new
  // bytes. A 32-pixel icon stores 64; left so, the mask rows would be taken for picture rows.
  for (size_t i = 0; i < 4; ++i) {
    file[14 + 8 + i] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (8 * i));
  }
  image.LoadPictureBytes(gui::TPictureFormat::Bitmap, file);
}

gui::TFont DesignFont(gui::TApplication& app, int32_t height) {
  gui::TFont font;
  font.Name = std::u16string(kFormFontName);
  // The design gives heights in pixels, so the size is worked out from the screen's resolution.
  font.Size = gui::FontSizeOfHeight(height, app.ScreenPixelsPerInch());
  return font;
}

}  // namespace

int32_t GetFileVersionString(Programs& programs, std::u16string_view path, std::u16string& out) {
  const FileVersionRead read = programs.ReadFileVersion(path);
  switch (read.Step) {
    case VersionReadStep::NoResource:
      return FileVersionResult::NoResource;
    case VersionReadStep::Unreadable:
      return FileVersionResult::Unreadable;
    case VersionReadStep::NoRoot:
      return FileVersionResult::NoRoot;
    case VersionReadStep::EmptyRoot:
      return FileVersionResult::EmptyRoot;
    case VersionReadStep::Read:
      break;
  }
  // With another signature `out` keeps its old content, yet the result is still Done.
  if (read.Signature == kFixedFileInfoSignature) {
    auto part = [](uint32_t value) {
      value &= 0xFFFF;
      std::u16string digits;
      // The loop runs at least once, so that 0 gives "0" and not an empty part.
      do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
      } while (value != 0);
      return digits;
    };
    out = part(read.FileVersionMS >> 16) + u"." + part(read.FileVersionMS) + u"." + part(read.FileVersionLS >> 16) +
          u"." + part(read.FileVersionLS);
    if (out.size() > kVersionChars) out.resize(kVersionChars);
  }
  return FileVersionResult::Done;
}

TMainForm::TMainForm(gui::TApplication& application, Platform& platform, Programs& programs)
    : TForm(application), platform_(platform), programs_(programs), usbIds_(platform), hidIds_(platform) {
  // The controls must exist before StartUp, which draws the icon into IconImage.
  BuildDesign();
  StartUp();
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildDesign() {
  Name = std::u16string(kFormName);
  SetBorderStyle(gui::TFormBorderStyle::bsSingle);
  MinimizeBox = false;
  Position = gui::TPosition::poScreenCenter;
  Color = gui::clBtnFace;
  SetCaption(std::u16string(kFormCaption));
  SetClientSize(kClientWidth, kClientHeight);
  const gui::TFont formFont = DesignFont(App(), kFormFontHeight);
  for (const ControlDesign& design : kControlDesigns) {
    const gui::TRect& b = design.Bounds;
    const int32_t width = b.Right - b.Left;
    const int32_t height = b.Bottom - b.Top;
    // A height of 0 in the design means the form's own font.
    const gui::TFont font = design.FontHeight != 0 ? DesignFont(App(), design.FontHeight) : formFont;
    switch (design.Kind) {
      case DesignKind::Image: {
        auto& image = Create<gui::TImage>(std::u16string(design.Name), this);
        image.SetStretch(true);
        image.SetTransparent(true);
        image.SetBounds(b.Left, b.Top, width, height);
        IconImage = &image;
        break;
      }
      case DesignKind::Label: {
        // The member that receives this label is chosen by name: "Label1" goes to Label1 and any
        // other name to Label2, so a third label in the design would replace the second.
        auto& label = Create<gui::TLabel>(std::u16string(design.Name), this);
        label.SetAutoSize(false);
        label.SetWordWrap(design.WordWrap);
        label.SetFont(font);
        label.SetCaption(std::u16string(design.Caption));
        label.SetBounds(b.Left, b.Top, width, height);
        (design.Name == u"Label1" ? Label1 : Label2) = &label;
        break;
      }
      case DesignKind::ProgressBar: {
        auto& bar = Create<gui::TProgressBar>(std::u16string(design.Name), this);
        bar.SetSmooth(true);
        bar.SetStep(1);
        bar.SetRange(0, 100);
        bar.TabOrder = design.TabOrder;
        bar.SetFont(font);
        bar.SetBounds(b.Left, b.Top, width, height);
        ProgressBar = &bar;
        break;
      }
      case DesignKind::Button: {
        // Here the Default flag chooses the member: the default button becomes UninstallBitBtn,
        // any other CancelBitBtn.
        auto& button = Create<gui::TBitBtn>(std::u16string(design.Name), this);
        button.SetCaption(std::u16string(design.Caption));
        button.SetDefault(design.Default);
        button.TabOrder = design.TabOrder;
        button.SetFont(font);
        button.SetBounds(b.Left, b.Top, width, height);
        (design.Default ? UninstallBitBtn : CancelBitBtn) = &button;
        break;
      }
    }
  }
  OnShow = [this](gui::TComponent&) { FormShow(); };
  // The handlers are attached after the loop because both button pointers are set only there.
  UninstallBitBtn->OnClick = [this](gui::TComponent&) { UninstallBitBtnClick(); };
  CancelBitBtn->OnClick = [this](gui::TComponent&) { CancelBitBtnClick(); };
  // While the steps run nothing closes the window.
  OnClose = [this](gui::TComponent&, gui::TCloseAction& action) {
    if (running_) action = gui::TCloseAction::caNone;
  };
}

void TMainForm::StartUp() {
  Environment& environment = platform_.Environment;
  LogLine(environment, u"\n");
  LogMethod(environment, u"TMainForm::TMainForm");
  const std::u16string programPath = environment.ProgramPath();
  GetFileVersionString(programs_, programPath, version_);
  isWow64_ = config::IsWow64(environment);
  // The configuration has to be read first: the icon path, the title and the user folder below are
  // all made from it.
  config::ReadInstallConfig(platform_, programPath, config::kConfigFileName, config_,
                            config::InstallConfigReader::Uninstaller);

  const std::u16string iconPath = config_.SourceFolderFullPath + config_.UninstallIconFileName;
  icon_.LoadFromFile(App().GetFiles(), iconPath);
  App().SetIcon(icon_);  // the application's and, through it, the window's
  ShowIcon(*IconImage, icon_);
  App().SetTitle(config_.UninstallAppTitle);

  std::u16string appData = environment.GetVariable(u"APPDATA").value_or(u"");
  if (appData.size() > kAppDataChars) appData.resize(kAppDataChars);
  // The closing backslash is needed, as ReadDefaultLanguage appends the file name directly.
  userFolder_ = appData + u"\\" + config_.InstallFolderName + u"\\";
}

void TMainForm::FormShow() {
  LogMethod(platform_.Environment, u"TMainForm::FormShow");
  // Both groups must load, or the program ends before any removal can be started. The second is
  // not tried when the first fails.
  if (usbIds_.LoadFromRegistry(config::kUsbDeviceIdGroup) != config::LoadFromRegistryResult::Success ||
      hidIds_.LoadFromRegistry(config::kHidDeviceIdGroup) != config::LoadFromRegistryResult::Success) {
    App().Terminate();
    return;
  }
  // A numeric field that is no number throws out of LoadLanguageTexts. ApplyLanguageTexts is then
  // skipped, so the buttons and labels keep the captions of the design, and the window stays open
  // after the error has been handled.
  try {
    std::u16string language;
    ReadDefaultLanguage(language);
    LoadLanguageTexts(language);
    ApplyLanguageTexts();
  } catch (...) {
    App().HandleException(std::current_exception());
  }
}

void TMainForm::ReadDefaultLanguage(std::u16string& language) {
  config::ReadProfileString(platform_.Profile, userFolder_ + std::u16string(config::kConfigFileName), u"Language",
                            u"DefaultLanguage", language);
}

void TMainForm::LoadLanguageTexts(std::u16string_view language) {
  const std::u16string file = LanguageFilePath(config_, language);
  // texts_ and kTextKeys run in parallel in the order of TextSlot, so a new slot needs its key at
  // the same position.
  for (size_t slot = 0; slot < kTextSlots; ++slot) {
    ReadLanguageText(platform_.Profile, texts_[slot], kTextKeys[slot], file);
  }
  SetCaption(TitleCaption());
}

std::u16string TMainForm::TitleCaption() const {
  return Text(TextSlot::Title).text + u" (V" + version_ + u")";
}

void TMainForm::ApplyLanguageTexts() {
  UninstallBitBtn->SetCaption(Text(TextSlot::UninstallButton).text);
  CancelBitBtn->SetCaption(Text(TextSlot::CancelButton).text);
  ApplyTextToLabel(Text(TextSlot::Label1), *Label1);
  ApplyTextToLabel(Text(TextSlot::Label2), *Label2);
  SetCaption(TitleCaption());
}

void TMainForm::ApplyTextToLabel(const LanguageText& record, gui::TLabel& label) {
  // The literal text "(null)" hides the label just as an empty one does. The formatting below is
  // applied to a hidden label as well.
  if (record.text.empty() || record.text == kNullText) {
    label.Hide();
  } else {
    label.Show();
    label.SetCaption(record.text);
  }
  // Each part is set only when the language file held it; otherwise the value from the design
  // stays.
  if (record.hasColor) label.SetFontColor(record.color);
  if (record.hasFontName) label.SetFontName(record.fontName);
  if (record.hasFontSize) label.SetFontSize(record.fontSize);
  if (record.hasLeft) label.SetLeft(record.left);
  if (record.hasTop) label.SetTop(record.top);
  if (record.hasWidth) label.SetWidth(record.width);
  if (record.hasHeight) label.SetHeight(record.height);
}

void TMainForm::UninstallBitBtnClick() {
  // exchange returns the previous value, so a second click finds true and leaves, and no second
  // worker is started.
  if (running_.exchange(true)) return;
  UninstallBitBtn->SetEnabled(false);
  CancelBitBtn->SetEnabled(false);
  App().GetBackend().EnableCloseCommand(Handle(), false);
  // running_ is already set and the buttons are off by now, so the window cannot be closed between
  // the click and the thread's first step.
  worker_ = platform_.Windows.StartThread([this] { UninstallThread(); });
}

// Close goes through OnClose, which refuses while running_ is set.
void TMainForm::CancelBitBtnClick() { Close(); }

void TMainForm::UninstallThread() {
  const WindowHandle window = Handle();
  // The input draws on members of the form, another reason why the window has to stay while the
  // thread works.
  const UninstallInput input{config_, userFolder_, isWow64_, usbIds_};
  UninstallSteps steps(platform_, input, [this, window](int32_t position) {
    // Posting does not wait for the window, so drawing the progress does not hold up the steps.
    platform_.Windows.PostMessage(window, RemoveMsg::Progress, static_cast<uintptr_t>(position), 0);
  });
  steps.Uninstall();
  // Tried after the steps, so it shows whether the control path can still be opened once they are
  // done. Only then is the restart notice shown.
  if (platform_.Control.Open(kExtensionControlPath)) {
    // The handle is closed at once; the box is the window's and this thread
    // waits until it is dismissed.
    platform_.Windows.SendMessage(window, RemoveMsg::Restart, 0, 0);
  }
  // Runs after the notice is dismissed and before Finished is posted, so the program is not told
  // to end until this call has returned.
  ExecuteTailsweep(platform_, programs_, config_);
  platform_.Windows.PostMessage(window, RemoveMsg::Finished, 0, 0);
}

void TMainForm::WndProc(gui::TMessage& message) {
  switch (message.Msg) {
    case RemoveMsg::Progress:
      // The position travels in WParam and is cast back to the signed type it had in the worker.
      ProgressBar->SetPosition(static_cast<int32_t>(message.WParam));
      return;
    case RemoveMsg::Restart: {
      std::u16string text = Text(TextSlot::RestartMessage).text;
      // The worker's SendMessage returns only after this box is closed and the case is left.
      App().GetBackend().MessageBox(Handle(), text, kRestartCaption, gui::MessageBoxFlag::MB_OK);
      return;
    }
    case RemoveMsg::Finished:
      // Terminate is called here, on the window's thread, and not by the worker itself.
      App().Terminate();
      return;
    default:
      TForm::WndProc(message);
  }
}

}  // namespace tonvex::uninstaller
