/*
 * Builds a small dialog from a two-row design table and fills it from the current language and
 * skin. The constructor creates a label and a picture from the table and keeps a pointer to each.
 * PrepareAbout then writes caption, notice and logo into them, and ShowAbout runs it before
 * entering the modal loop. The table's own texts therefore stand only until the first
 * PrepareAbout.
 */
#include "skins/AboutForm.h"

#include "gui/Font.h"
#include "skins/SkinKeys.h"
#include "ui/ApplySkinImage.h"

namespace tonvex::skins {

namespace {

constexpr int32_t kDesignPixelsPerInch = 96;

// Right and bottom are written as origin plus size: the label ends at 461, 81 and the picture at
// 73, 69, both inside the 479 x 89 client area. Keep one row of each kind: PrepareAbout
// dereferences both member pointers unchecked, and a second row of a kind would take over its
// pointer.
constexpr AboutControlDesign kAboutDesign[] = {
    {AboutControlKind::Label, u"AboutLabel", {88, 20, 88 + 373, 20 + 61}, 15,
     u"Tonvex Audio Panel: the control panel of Tonvex USB audio devices."},
    {AboutControlKind::Picture, u"LOGOQXImage", {16, 20, 16 + 57, 20 + 49}, 0, {}},
};

}  // namespace

std::span<const AboutControlDesign> AboutFormDesign() { return kAboutDesign; }

TAboutForm::TAboutForm(gui::TApplication& application, gui::TForm& mainForm) : gui::TForm(application, &mainForm) {
  SetBorderStyle(gui::TFormBorderStyle::bsDialog);
  SetCaption(std::u16string(kAboutDesignCaption));
  SetClientSize(kAboutClientWidth, kAboutClientHeight);
  Position = gui::TPosition::poMainFormCenter;
  Color = gui::clBtnFace;
  for (const AboutControlDesign& entry : kAboutDesign) {
    const gui::TRect& b = entry.Bounds;
    if (entry.Kind == AboutControlKind::Label) {
      gui::TLabel& label = Create<gui::TLabel>(std::u16string(entry.Name));
      gui::TFont font;
      font.Name = u"Tahoma";
      font.Size = gui::FontSizeOfHeight(-entry.FontHeight, kDesignPixelsPerInch);
      label.SetFont(font);
      label.SetWordWrap(true);
      label.SetAutoSize(false);
      label.SetCaption(std::u16string(entry.Caption));
      label.SetBounds(b.Left, b.Top, b.Width(), b.Height());
      AboutLabel = &label;
    } else {
      gui::TImage& image = Create<gui::TImage>(std::u16string(entry.Name));
      image.SetStretch(true);
      image.SetBounds(b.Left, b.Top, b.Width(), b.Height());
      LOGOQXImage = &image;
    }
  }
}

void TAboutForm::PrepareAbout(const ui::CLanguageRecords& language, const ui::CSkinRecords& skin,
                              const ui::CSkinLocation& location, const ui::CScreenInfo& screen) {
  // 1.
  SetCaption(language.Get(u"LabelMenu3").text);
  // 2.
  ui::ApplyLabelStyle(language.Get(u"LabelAbout"), *AboutLabel, true, language.Font, screen);
  // 3.
  ui::ApplySkinImage(skin.Get(kAboutLogoRecord), *LOGOQXImage, location);
}

void TAboutForm::ShowAbout(features::PanelContext& panel, const ui::CScreenInfo& screen) {
  PrepareAbout(panel.Language, panel.Skin, panel.SkinLocation, screen);
  // 4.
  ShowModal();
}

}  // namespace tonvex::skins
