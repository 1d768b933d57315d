#pragma once
// The rules the main window's tables must keep, as checks the build runs on
// them (MainFormTable.cpp asserts them) and a test can run on a broken copy.
// Each check returns the first fault and the index of the entry where it
// shows.

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>
#include <type_traits>

#include "ui/MainFormTable.h"

namespace tonvex::ui {

// The size check below counts the members of MainFormControls.
static_assert(std::is_standard_layout_v<MainFormControls> && sizeof(MainFormControls) % sizeof(gui::TImage*) == 0,
              "MainFormControls holds nothing but control pointers");
inline constexpr size_t kMainFormControlCount = sizeof(MainFormControls) / sizeof(gui::TImage*);

enum class DesignFault {
  None,
  // A member of MainFormControls has no design entry (entry: the table's
  // size), or a layout names a control the design does not have.
  MissingControl,
  // A member is filled twice, or laid out twice.
  RepeatedControl,
  // The form would refuse the second control of a name.
  RepeatedName,
  // Not pictures, then separators, then labels, then the helpers: a later
  // control lies on top.
  PictureOverLabel,
  // A picture is created before its page's background and lies under it.
  BackgroundOnTop,
  // A non-zero Tag twice among the pictures (or the labels): the Tag search finds one.
  RepeatedTag,
  // A label's non-zero Tag names no picture to forward its presses to.
  LabelWithoutPicture,
  // The page layout leaves the 3D page's pictures alone.
  ThreeDPictureLaidOut,
  // A state rule reads no setting (or a radio no value of it), or a fixed rule names one.
  RuleWithoutSetting,
  // A rule lacks a record key its states need.
  MissingKey,
  // Two labels share a language record.
  RepeatedKey,
};

struct DesignCheck {
  DesignFault Fault = DesignFault::None;
  size_t Entry = 0;
};

namespace design_check {

// The pictures of a page lie over its background: the background is created first.
struct PageBackground {
  std::u16string_view Background;
  std::u16string_view Prefix;  // the names of the page's pictures
};
inline constexpr PageBackground kPageBackgrounds[] = {
    {u"MainFormImage", u""},
    {u"Back_EQImage", u"EQ"},
    {u"Back_3DImage", u"D3"},
    {u"Back_EffectImage", u"Effect"},
    {u"Back_MicImage", u"Mic"},
    {u"Back_Virtual7p1Image", u"Virtual"},
};
inline constexpr size_t kThreeDPage = 2;

constexpr bool SameMember(const ControlDesign& a, const ControlDesign& b) {
  return a.Image == b.Image && a.Bevel == b.Bevel && a.Label == b.Label && a.checkBox == b.checkBox &&
         a.listBox == b.listBox && a.directoryList == b.directoryList;
}

template <class Control>
constexpr const ControlDesign* FindControl(std::span<const ControlDesign> design,
                                           Control* MainFormControls::*member) {
  const ControlDesign wanted(member, {}, ControlTag::None);
  for (const ControlDesign& entry : design) {
    if (SameMember(entry, wanted)) return &entry;
  }
  return nullptr;
}

constexpr size_t IndexOfName(std::span<const ControlDesign> design, std::u16string_view name) {
  for (size_t i = 0; i < design.size(); ++i) {
    if (design[i].name == name) return i;
  }
  return design.size();
}

constexpr bool OnThreeDPage(std::u16string_view name) {
  const PageBackground& page = kPageBackgrounds[kThreeDPage];
  return name == page.Background || name.starts_with(page.Prefix);
}

}  // namespace design_check

constexpr DesignCheck CheckControlDesign(std::span<const ControlDesign> design) {
  using namespace design_check;
  size_t backgrounds[std::size(kPageBackgrounds)] = {};
  for (size_t p = 0; p < std::size(kPageBackgrounds); ++p) {
    backgrounds[p] = IndexOfName(design, kPageBackgrounds[p].Background);
  }
  for (size_t i = 0; i < design.size(); ++i) {
    const ControlDesign& entry = design[i];
    const ControlKind kind = entry.Kind();
    if (i > 0 && design[i - 1].Kind() > kind) return {DesignFault::PictureOverLabel, i};
    for (size_t j = 0; j < i; ++j) {
      const ControlDesign& earlier = design[j];
      if (SameMember(earlier, entry)) return {DesignFault::RepeatedControl, i};
      if (earlier.name == entry.name) return {DesignFault::RepeatedName, i};
      if (entry.Tag != ControlTag::None && earlier.Tag == entry.Tag && earlier.Kind() == kind) {
        return {DesignFault::RepeatedTag, i};
      }
    }
    if (kind == ControlKind::Image) {
      for (size_t p = 0; p < std::size(kPageBackgrounds); ++p) {
        const PageBackground& page = kPageBackgrounds[p];
        if (entry.name == page.Background || !entry.name.starts_with(page.Prefix)) continue;
        if (backgrounds[p] > i) return {DesignFault::BackgroundOnTop, i};
      }
    }
    if (kind == ControlKind::Label && entry.Tag != ControlTag::None) {
      bool pictured = false;
      for (const ControlDesign& other : design) {
        pictured = pictured || (other.Kind() == ControlKind::Image && other.Tag == entry.Tag);
      }
      if (!pictured) return {DesignFault::LabelWithoutPicture, i};
    }
  }
  // With no member twice, fewer entries than members leave one out.
  if (design.size() != kMainFormControlCount) return {DesignFault::MissingControl, design.size()};
  return {};
}

constexpr DesignCheck CheckPageLayout(std::span<const PictureLayout> layout, std::span<const ControlDesign> design) {
  using namespace design_check;
  for (size_t i = 0; i < layout.size(); ++i) {
    const PictureLayout& entry = layout[i];
    for (size_t j = 0; j < i; ++j) {
      if (layout[j].Control == entry.Control) return {DesignFault::RepeatedControl, i};
    }
    const ControlDesign* control = FindControl(design, entry.Control);
    if (control == nullptr) return {DesignFault::MissingControl, i};
    if (OnThreeDPage(control->name)) return {DesignFault::ThreeDPictureLaidOut, i};

    const bool fixed = entry.Rule == PictureRule::Single || entry.Rule == PictureRule::PushButton;
    if (fixed != (entry.Setting == nullptr)) return {DesignFault::RuleWithoutSetting, i};
    if (entry.Rule == PictureRule::Radio && entry.Value < 1) return {DesignFault::RuleWithoutSetting, i};
    const size_t keysNeeded = entry.Rule == PictureRule::Single ? 1 : 2;
    for (size_t k = 0; k < keysNeeded; ++k) {
      if (entry.Keys[k].empty()) return {DesignFault::MissingKey, i};
    }
  }
  return {};
}

constexpr DesignCheck CheckLabelLayout(std::span<const LabelLayout> layout, std::span<const ControlDesign> design) {
  using namespace design_check;
  for (size_t i = 0; i < layout.size(); ++i) {
    const LabelLayout& entry = layout[i];
    if (FindControl(design, entry.Label) == nullptr) return {DesignFault::MissingControl, i};
    if (entry.Key.empty()) return {DesignFault::MissingKey, i};
    for (size_t j = 0; j < i; ++j) {
      const LabelLayout& earlier = layout[j];
      if (earlier.Label == entry.Label) return {DesignFault::RepeatedControl, i};
      for (std::u16string_view key : {entry.Key, entry.InactiveKey}) {
        if (!key.empty() && (key == earlier.Key || key == earlier.InactiveKey)) return {DesignFault::RepeatedKey, i};
      }
    }
    if (entry.Key == entry.InactiveKey) return {DesignFault::RepeatedKey, i};
  }
  return {};
}

}  // namespace tonvex::ui
