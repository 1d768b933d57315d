/*
 * Walks the form's component list backwards and returns the first control of the wanted type with
 * the Tag; pictures and labels share this one search.
 */
#include "features/ControlLookup.h"

namespace tonvex::features {

namespace {

template <class Control>
Control* FindByTag(const gui::TForm& form, int32_t tag) {
  const auto& components = form.Components();
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    // The type test comes first because a picture and its label carry the same Tag.
    auto* control = dynamic_cast<Control*>(it->get());
    if (control != nullptr && control->Tag == tag) return control;
  }
  return nullptr;
}

}  // namespace

gui::TImage* FindImageByTag(const gui::TForm& form, int32_t tag) { return FindByTag<gui::TImage>(form, tag); }
gui::TLabel* FindLabelByTag(const gui::TForm& form, int32_t tag) { return FindByTag<gui::TLabel>(form, tag); }

}  // namespace tonvex::features
