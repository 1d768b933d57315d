#pragma once
// TLabel: a windowless text control drawn by its form.

#include <string>

#include "gui/Control.h"
#include "gui/Font.h"

namespace tonvex::gui {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TControl {
 public:
  const std::u16string& Caption() const { return caption_; }
  void SetCaption(std::u16string value);

  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  void SetFontName(std::u16string name);
  void SetFontSize(int32_t points);
  void SetFontColor(TColor color);

  // Background colour where the label is not transparent.
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  // Transparent: only the text is drawn, over whatever lies below.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  // WordWrap: text wraps at the label's width (AutoSize then only changes the height).
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  // AutoSize: the label takes the size of its text (measured by the backend).
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  // "&" in the caption underlines the next character (and "&&" is one "&").
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);

  // Re-measures the text; the form calls it when the label gets a form.
  void AdjustSize();

 protected:
  void Loaded() override { AdjustSize(); }

 private:
  std::u16string caption_;
  TFont font_;
  TColor color_ = clBtnFace;
  bool transparent_ = false;
  bool wordWrap_ = false;
  bool autoSize_ = true;
  bool showAccelChar_ = true;
  TAlignment alignment_ = TAlignment::taLeftJustify;
};

}  // namespace tonvex::gui
