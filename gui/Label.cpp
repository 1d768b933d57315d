/*
 * Keeps a label's size in step with its text. Setters that can alter the text's extent call
 * AdjustSize before Invalidate, while purely visual ones only repaint. Measuring goes through the
 * owner form's application to the backend, so it has no effect until the label has an owner.
 */
#include "gui/Label.h"

#include "gui/Application.h"
#include "gui/Backend.h"
#include "gui/Form.h"

namespace tonvex::gui {

void TLabel::SetCaption(std::u16string value) {
  if (caption_ == value) return;
  caption_ = std::move(value);
  AdjustSize();
  Invalidate();
}

void TLabel::SetFont(const TFont& font) {
  if (font_ == font) return;
  font_ = font;
  AdjustSize();
  Invalidate();
}

void TLabel::SetFontName(std::u16string name) {
  // Editing a copy lets SetFont compare it with the current font and do nothing when they match.
  TFont font = font_;
  font.Name = std::move(name);
  SetFont(font);
}

void TLabel::SetFontSize(int32_t points) {
  TFont font = font_;
  font.Size = points;
  SetFont(font);
}

void TLabel::SetFontColor(TColor color) {
  TFont font = font_;
  font.Color = color;
  SetFont(font);
}

void TLabel::SetColor(TColor value) {
  if (color_ == value) return;
  color_ = value;
  Invalidate();
}

void TLabel::SetTransparent(bool value) {
  if (transparent_ == value) return;
  transparent_ = value;
  Invalidate();
}

void TLabel::SetWordWrap(bool value) {
  if (wordWrap_ == value) return;
  wordWrap_ = value;
  AdjustSize();
  Invalidate();
}

void TLabel::SetAutoSize(bool value) {
  if (autoSize_ == value) return;
  autoSize_ = value;
  AdjustSize();
}

void TLabel::SetAlignment(TAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  Invalidate();
}

void TLabel::SetShowAccelChar(bool value) {
  if (showAccelChar_ == value) return;
  showAccelChar_ = value;
  AdjustSize();
  Invalidate();
}

// The text as drawn: without its "&" marks when they underline.
static std::u16string DrawnText(const std::u16string& caption, bool accel) {
  if (!accel) return caption;
  std::u16string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    // Skips the mark and copies what follows, so "a&&b" gives "a&b"; a lone "&" at the end has
    // nothing to underline and is kept.
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    out.push_back(caption[i]);
  }
  return out;
}

void TLabel::AdjustSize() {
  // A caption set before the label has an owner is measured later, when Loaded calls this again.
  if (!autoSize_ || Owner() == nullptr) return;
  Backend& backend = Owner()->App().GetBackend();
  std::u16string text = DrawnText(caption_, showAccelChar_);
  // An empty caption still has a line's height.
  TPoint extent = backend.MeasureText(font_, text.empty() ? u" " : std::u16string_view(text),
                                      wordWrap_ ? Width() : 0);
  // The space was measured only for its height, so its width is dropped.
  if (text.empty()) extent.X = 0;
  if (wordWrap_) {
    // The width is the wrapping limit and must stay; taking the measured width would narrow the
    // label with each adjustment.
    SetBounds(Left(), Top(), Width(), extent.Y);
  } else {
    SetBounds(Left(), Top(), extent.X, extent.Y);
  }
}

}  // namespace tonvex::gui
