/*
 * Looks a record up by key without adding one; an unknown key gives a shared default-built record,
 * so the returned reference stays valid.
 */
#include "ui/VisualRecords.h"

namespace tonvex::ui {

const SkinImage& CSkinRecords::Get(std::u16string_view key) const {
  static const SkinImage none;
  auto it = Images.find(key);
  return it == Images.end() ? none : it->second;
}

const LabelStyle& CLanguageRecords::Get(std::u16string_view key) const {
  static const LabelStyle none;
  auto it = Labels.find(key);
  return it == Labels.end() ? none : it->second;
}

}  // namespace tonvex::ui
