#pragma once
// TAboutForm: the small modal window with the maker's logo and a notice. Its
// caption, text style and logo come from the current language and skin at
// each showing.

#include <span>
#include <string_view>

#include "features/PanelContext.h"
#include "gui/Form.h"
#include "gui/Image.h"
#include "gui/Label.h"
#include "ui/ApplyLabelStyle.h"

namespace tonvex::skins {

// The window's design: a dialog border, a 479 x 89 client area, centred on
// the main window, Tahoma of 11 pixels, the button-face colour.
inline constexpr int32_t kAboutClientWidth = 479;
inline constexpr int32_t kAboutClientHeight = 89;
inline constexpr int32_t kAboutFontHeight = 11;
inline constexpr std::u16string_view kAboutDesignCaption = u"About";

enum class AboutControlKind { Label, Picture };

struct AboutControlDesign {
  AboutControlKind Kind;
  std::u16string_view Name;
  gui::TRect Bounds;  // left, top, right, bottom
  int32_t FontHeight;  // labels: character height in pixels
  std::u16string_view Caption;
};

std::span<const AboutControlDesign> AboutFormDesign();

class TAboutForm : public gui::TForm {
 public:
  // Created hidden, once, after the main window (`mainForm`).
  TAboutForm(gui::TApplication& application, gui::TForm& mainForm);

  gui::TLabel* AboutLabel = nullptr;
  gui::TImage* LOGOQXImage = nullptr;

  // Caption from the language's LabelMenu3, the notice from LabelAbout (an
  // empty text hides it), the logo from the skin's About LogoImage (an empty
  // file name hides it), then the window shown modally until it is closed.
  // The picture's file error escapes before the window shows.
  void ShowAbout(features::PanelContext& panel, const ui::CScreenInfo& screen);
  // The same steps without the modal loop (ShowAbout calls it first).
  void PrepareAbout(const ui::CLanguageRecords& language, const ui::CSkinRecords& skin,
                    const ui::CSkinLocation& location, const ui::CScreenInfo& screen);
};

}  // namespace tonvex::skins
