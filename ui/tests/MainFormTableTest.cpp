/*
 * Checks the main window's tables from two sides. The first three tests copy a real table, break
 * it in one place and expect the design check to report the matching fault at the index the break
 * returns. The fixture tests build the controls on a new form and compare them with the table
 * position by position, since the order of creation is the order on screen. They go on to the
 * start state of hidden controls, a second build that is refused, and the wiring of tray, menu,
 * dialogs and timer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gui/Exceptions.h"
#include "gui/tests/GuiFixture.h"
#include "platform/Text.h"
#include "ui/MainFormDesignCheck.h"
#include "ui/MainFormTable.h"

namespace tonvex::ui {

// GoogleTest finds this function by argument-dependent lookup, so it has to stay outside the
// unnamed namespace below. A failed comparison then prints the number of the fault.
void PrintTo(DesignFault fault, std::ostream* out) { *out << "DesignFault " << static_cast<int>(fault); }

namespace {

using C = MainFormControls;
using S = settings::SoundSettings;

// WithMember hands over a member pointer of a different type for each kind. The lambda's stated
// return type turns them into one base pointer; with a deduced type the branches of WithMember
// would return different types and not compile.
gui::TControl* ControlOf(const MainFormControls& controls, const ControlDesign& entry) {
  return entry.WithMember([&](auto member) -> gui::TControl* { return controls.*member; });
}

// An unknown name marks the test as failed but still returns 0, so the case goes on with entry 0
// instead of stopping there.
size_t IndexOf(const std::vector<ControlDesign>& design, std::u16string_view name) {
  for (size_t i = 0; i < design.size(); ++i) {
    if (design[i].name == name) return i;
  }
  ADD_FAILURE() << "no " << ToUtf8(name);
  return 0;
}

// The same search for the layout tables, which have no names: the entry is found by the control it
// holds, read through the given member pointer. A control that is not there also fails the test
// and yields 0.
template <class Entry, class Member>
size_t IndexOf(const std::vector<Entry>& layout, Member Entry::*field, ImageMember control) {
  for (size_t i = 0; i < layout.size(); ++i) {
    if (layout[i].*field == control) return i;
  }
  ADD_FAILURE() << "control not laid out";
  return 0;
}

// Each case breaks a copy of the real table and says where the fault must show.
template <class Entry>
struct BrokenTable {
  const char* What;
  // Changes the copy and returns the index at which the check must report the fault. That may be
  // the size of the table when the fault is an entry that is no longer there.
  std::function<size_t(std::vector<Entry>&)> BreakIt;
  DesignFault Fault;
};

TEST(MainFormDesignCheck, ABrokenDesignFailsAtTheEntryThatBreaksIt) {
  using Design = std::vector<ControlDesign>;
  const BrokenTable<ControlDesign> cases[] = {
      {"a control left out",
       [](Design& d) {
         d.erase(d.begin() + IndexOf(d, u"MicMuteLabel"));
         // No entry is left to point at, so the fault is expected one past the last entry of the
         // shortened table.
         return d.size();
       },
       DesignFault::MissingControl},
      {"a name twice",
       [](Design& d) {
         const size_t i = IndexOf(d, u"EQS2Image");
         // Of the two entries that share the name, the later one is to blame, not the one that had
         // it first.
         d[i].name = u"EQS1Image";
         return i;
       },
       DesignFault::RepeatedName},
      {"a member filled twice",
       [](Design& d) {
         const size_t i = IndexOf(d, u"EQS2Image");
         // This also leaves the EQS2Image member unfilled. The check must report the repeat at
         // this entry, not the missing control.
         d[i].Image = &C::EQS1Image;
         return i;
       },
       DesignFault::RepeatedControl},
      {"a label created among the pictures",
       [](Design& d) {
         // The entry is copied before the erase, which would otherwise lose it. Inserted at index
         // 1, it pushes the picture that stood there to index 2, and the fault is reported at that
         // picture, not at the label.
         ControlDesign label = d[IndexOf(d, u"MicBoostLabel")];
         d.erase(d.begin() + IndexOf(d, u"MicBoostLabel"));
         d.insert(d.begin() + 1, label);
         return size_t{2};  // the picture after it would cover it
       },
       DesignFault::PictureOverLabel},
      {"a picture under its page's background",
       [](Design& d) {
         const size_t back = IndexOf(d, u"Back_MicImage");
         // After the swap the microphone picture stands at the background's old index, and the
         // background is created later and covers it. The fault is expected at the covered
         // picture, which is why the old index is returned.
         std::swap(d[back], d[IndexOf(d, u"MicBoostImage")]);
         return back;
       },
       DesignFault::BackgroundOnTop},
      {"a 3D picture under the 3D background",
       [](Design& d) {
         const size_t back = IndexOf(d, u"Back_3DImage");
         // Relies on the entry right behind the 3D background being a picture of that page.
         std::swap(d[back], d[back + 1]);
         return back;
       },
       DesignFault::BackgroundOnTop},
      {"two pictures with one Tag",
       [](Design& d) {
         const size_t i = IndexOf(d, u"EQS2Image");
         // Tags have to differ among pictures and, in the next case, among labels. A label and a
         // picture may share one: that is how a label is tied to its picture, as the last case
         // shows.
         d[i].Tag = ControlTag::EqPreset1;
         return i;
       },
       DesignFault::RepeatedTag},
      {"two labels with one Tag",
       [](Design& d) {
         const size_t i = IndexOf(d, u"EffectTheaterLabel");
         d[i].Tag = ControlTag::EffectNone;
         return i;
       },
       DesignFault::RepeatedTag},
      {"a label whose Tag names no picture",
       [](Design& d) {
         const size_t i = IndexOf(d, u"SXLabel");
         // No picture carries Tag 99, so this label has no partner.
         d[i].Tag = static_cast<ControlTag>(99);
         return i;
       },
       DesignFault::LabelWithoutPicture},
  };
  for (const auto& c : cases) {
    // A new copy for each case, so that one break does not carry over into the next.
    Design design(MainFormDesign().begin(), MainFormDesign().end());
    const size_t at = c.BreakIt(design);
    const DesignCheck check = CheckControlDesign(design);
    EXPECT_EQ(check.Fault, c.Fault) << c.What;
    EXPECT_EQ(check.Entry, at) << c.What;
  }
}

TEST(MainFormDesignCheck, ABrokenPageLayoutFailsAtTheEntryThatBreaksIt) {
  using Layout = std::vector<PictureLayout>;
  constexpr auto control = &PictureLayout::Control;
  const BrokenTable<PictureLayout> cases[] = {
      {"a 3D page picture laid out",
       [](Layout& l) {
         // The entry at index 3 is replaced whole in its control, so the fault is about which page
         // the picture belongs to, not about its rule or keys.
         l[3].Control = &C::Back_3DImage;
         return size_t{3};
       },
       DesignFault::ThreeDPictureLaidOut},
      {"a picture laid out twice",
       [](Layout& l) {
         l[5].Control = l[2].Control;
         return size_t{5};
       },
       DesignFault::RepeatedControl},
      {"a switch that reads no setting",
       [=](Layout& l) {
         const size_t i = IndexOf(l, control, &C::LEDImage);
         // A Switch picks its record by comparing the setting with 0, so it cannot work without
         // one.
         l[i].Setting = nullptr;
         return i;
       },
       DesignFault::RuleWithoutSetting},
      {"a fixed picture that names a setting",
       [=](Layout& l) {
         const size_t i = IndexOf(l, control, &C::MainFormImage);
         // The opposite mistake: a Single picture takes keys[0] whatever a setting holds, so
         // naming one is a fault as well.
         l[i].Setting = &S::LedOn;
         return i;
       },
       DesignFault::RuleWithoutSetting},
      {"a radio no value selects",
       [=](Layout& l) {
         const size_t i = IndexOf(l, control, &C::EQS3Image);
         // For a Radio a Value of 0 counts as none given and falls under the same fault as a
         // missing setting.
         l[i].Value = 0;
         return i;
       },
       DesignFault::RuleWithoutSetting},
      {"a switch without its Down record",
       [=](Layout& l) {
         const size_t i = IndexOf(l, control, &C::MicMuteImage);
         // An empty key counts as missing. A Switch needs both keys, because keys[1] is read as
         // soon as the setting is not 0.
         l[i].Keys[1] = {};
         return i;
       },
       DesignFault::MissingKey},
  };
  for (const auto& c : cases) {
    Layout layout(MainFormPageLayout().begin(), MainFormPageLayout().end());
    const size_t at = c.BreakIt(layout);
    // The design passed along is the unbroken one, so a fault can only come from the layout.
    const DesignCheck check = CheckPageLayout(layout, MainFormDesign());
    EXPECT_EQ(check.Fault, c.Fault) << c.What;
    EXPECT_EQ(check.Entry, at) << c.What;
  }
}

TEST(MainFormDesignCheck, ABrokenLabelLayoutFailsAtTheEntryThatBreaksIt) {
  using Layout = std::vector<LabelLayout>;
  const BrokenTable<LabelLayout> cases[] = {
      {"two labels on one record",
       [](Layout& l) {
         l[7].Key = l[4].Key;
         return size_t{7};
       },
       DesignFault::RepeatedKey},
      {"a label on the device-state label's other record",
       [](Layout& l) {
         for (size_t i = 0; i < l.size(); ++i) {
           // An InactiveKey counts as a used record just like a Key. The entry is searched for
           // rather than indexed, so the case holds wherever the device-state label stands in the
           // table.
           if (!l[i].InactiveKey.empty()) l.back().Key = l[i].InactiveKey;
         }
         return l.size() - 1;
       },
       DesignFault::RepeatedKey},
      {"a label styled twice",
       [](Layout& l) {
         // The keys of the two entries still differ; only the label is repeated, and the later
         // entry is reported.
         l[9].Label = l[1].Label;
         return size_t{9};
       },
       DesignFault::RepeatedControl},
  };
  for (const auto& c : cases) {
    Layout layout(MainFormLabelLayout().begin(), MainFormLabelLayout().end());
    const size_t at = c.BreakIt(layout);
    const DesignCheck check = CheckLabelLayout(layout, MainFormDesign());
    EXPECT_EQ(check.Fault, c.Fault) << c.What;
    EXPECT_EQ(check.Entry, at) << c.What;
  }
}

class MainFormTableTest : public ::testing::Test, public gui::testing::GuiFixture {
 protected:
  // This initializer runs after the GuiFixture base is built, so app is ready to create the form.
  gui::TForm& form = app.CreateForm<gui::TForm>();
};

TEST_F(MainFormTableTest, BuildingFillsEveryMemberWithTheControlOfItsEntryInTableOrder) {
  const MainFormControls controls = CreateMainFormControls(form);
  const std::span<const ControlDesign> design = MainFormDesign();
  // Has to stop the test on a mismatch, because the loop below uses one index for both lists.
  ASSERT_EQ(form.Components().size(), design.size());
  for (size_t i = 0; i < design.size(); ++i) {
    const ControlDesign& entry = design[i];
    SCOPED_TRACE(ToUtf8(entry.name));
    gui::TControl* control = ControlOf(controls, entry);
    ASSERT_NE(control, nullptr);
    // Creation order is the order on screen: later ones lie on top.
    EXPECT_EQ(control, form.Components()[i].get());
    EXPECT_EQ(control->Name, entry.name);
    EXPECT_EQ(control->Tag, TagValue(entry.Tag));
    EXPECT_EQ(control->Visible(), entry.Visible);
    EXPECT_EQ(control->Enabled(), entry.Enabled);
    // The casts ask the control for its real class, and each branch compares that with the kind
    // the entry derives from its member pointer.
    if (auto* label = dynamic_cast<gui::TLabel*>(control)) {
      EXPECT_EQ(entry.Kind(), ControlKind::Label);
      EXPECT_EQ(label->Caption(), entry.Caption);
      EXPECT_TRUE(label->Transparent());
    } else if (auto* image = dynamic_cast<gui::TImage*>(control)) {
      EXPECT_EQ(entry.Kind(), ControlKind::Image);
      EXPECT_TRUE(image->Transparent());
    } else if (auto* box = dynamic_cast<gui::TCheckBox*>(control)) {
      EXPECT_EQ(entry.Kind(), ControlKind::CheckBox);
      EXPECT_EQ(box->Caption(), entry.Caption);
    } else if (dynamic_cast<gui::TListBox*>(control) != nullptr) {
      EXPECT_EQ(entry.Kind(), ControlKind::ListBox);
    } else if (dynamic_cast<gui::TDirectoryListBox*>(control) != nullptr) {
      EXPECT_EQ(entry.Kind(), ControlKind::DirectoryList);
    } else {
      // What is left must be a bevel; the cast keeps a control of some unexpected class from
      // passing as one.
      EXPECT_EQ(entry.Kind(), ControlKind::Bevel);
      EXPECT_NE(dynamic_cast<gui::TBevel*>(control), nullptr);
    }
    // An entry whose bounds have no width gives no rectangle to compare with.
    if (entry.Bounds.Width() != 0) {
      EXPECT_EQ(control->BoundsRect(), entry.Bounds);
    }
  }
}

TEST_F(MainFormTableTest, ThreeDPageAndItsTabStartHiddenWithTheTabLabelDisabled) {
  const MainFormControls controls = CreateMainFormControls(form);
  for (const ControlDesign& entry : MainFormDesign()) {
    // The page's own controls and its tab are recognised by name in two ways: Page3DLabel matches
    // by its prefix, while EQ3DENImage matches neither test and is expected to be visible below.
    const bool threeD = design_check::OnThreeDPage(entry.name) || entry.name.starts_with(u"Page3D");
    if (threeD) {
      EXPECT_FALSE(ControlOf(controls, entry)->Visible()) << ToUtf8(entry.name);
    }
  }
  EXPECT_FALSE(controls.Page3DLabel->Enabled());
  // The 3D switch of the EQ page is no part of it.
  EXPECT_TRUE(controls.EQ3DENImage->Visible());
}

TEST_F(MainFormTableTest, HelpersStartHiddenAndTheListenCheckBoxDisabled) {
  const MainFormControls controls = CreateMainFormControls(form);
  EXPECT_FALSE(controls.ListenToDeviceCheckBox->Visible());
  EXPECT_FALSE(controls.ListenToDeviceCheckBox->Enabled());
  EXPECT_FALSE(controls.ListenToDeviceCheckBox->Checked());
  EXPECT_FALSE(controls.ListBoxLanguageMap->Visible());
  EXPECT_TRUE(controls.ListBoxLanguageMap->Items.empty());
  EXPECT_FALSE(controls.DirectoryListBox->Visible());

  // Opened on a folder it lists the way there, then the sub-folders (files left out).
  files.CreateFolders(u"C:\\Tonvex\\Skin\\Blue");
  files.CreateFolders(u"C:\\Tonvex\\Skin\\Dark");
  // A file beside the two folders, to show that it does not turn up in the list.
  WriteFile(u"C:\\Tonvex\\Skin\\SkinList.txt", {});
  controls.DirectoryListBox->SetDirectory(u"C:\\Tonvex\\Skin");
  const std::vector<std::u16string> expected{u"C:\\", u"C:\\Tonvex", u"C:\\Tonvex\\Skin",
                                             u"C:\\Tonvex\\Skin\\Blue", u"C:\\Tonvex\\Skin\\Dark"};
  EXPECT_EQ(controls.DirectoryListBox->Items(), expected);
  EXPECT_EQ(controls.DirectoryListBox->Directory(), u"C:\\Tonvex\\Skin");
}

TEST_F(MainFormTableTest, ASecondBuildOnTheSameFormIsRefused) {
  CreateMainFormControls(form);
  const size_t components = form.Components().size();
  // Caught by hand rather than with EXPECT_THROW, because the message is checked too.
  try {
    CreateMainFormControls(form);
    FAIL() << "the form took a second set of controls";
  } catch (const gui::EComponentError& error) {
    EXPECT_EQ(error.Message(), u"A component named MainFormImage already exists");
  }
  // Every name clashes on the second build, so it stops at the first control it tries,
  // MainFormImage, and leaves the form as it was.
  EXPECT_EQ(form.Components().size(), components);
}

TEST_F(MainFormTableTest, DesignWiresTrayMenuAndTimerAndTheBackgroundFillsTheClientArea) {
  const MainFormComponents design = CreateMainFormDesign(form);
  EXPECT_EQ(design.Controls.MainFormImage->BoundsRect(), (gui::TRect{0, 0, form.ClientWidth(), form.ClientHeight()}));

  // The image list starts with its design-time icon, which the tray shows
  // until the program's icon is appended as index 1.
  ASSERT_EQ(design.ImageList->Count(), 1);
  const gui::TIcon* designIcon = design.ImageList->Icon(0);
  ASSERT_NE(designIcon, nullptr);
  ASSERT_EQ(designIcon->Entries().size(), 1u);
  EXPECT_EQ(designIcon->Entries()[0].Width, 16);
  EXPECT_EQ(designIcon->Entries()[0].BitCount, 32);
  EXPECT_EQ(design.CTrayIcon->IconIndex(), 0);
  const auto shown = backend.TrayIcon(design.CTrayIcon->CallbackWindow());
  ASSERT_TRUE(shown.has_value());
  // Compares addresses: the tray shows the very icon object the list holds, not an equal copy.
  EXPECT_EQ(shown->Icon, designIcon);

  // The profile dialogs: INI files, the save dialog proposing its name.
  EXPECT_EQ(design.SaveDialog->Filter, u"INI (*.ini)|*.ini");
  EXPECT_EQ(design.SaveDialog->FileName, u"AudioSetting.ini");
  EXPECT_EQ(design.OpenDialog->Filter, u"INI (*.ini)|*.ini");
  EXPECT_EQ(design.OpenDialog->FileName, u"");
  EXPECT_EQ(form.FindComponent(u"SaveDialog"), design.SaveDialog);
  EXPECT_EQ(form.FindComponent(u"OpenDialog"), design.OpenDialog);

  EXPECT_TRUE(design.CTrayIcon->Visible());
  EXPECT_TRUE(design.CTrayIcon->MinimizeToTray);
  EXPECT_EQ(design.CTrayIcon->PopupMenu, design.PopupMenu);
  EXPECT_EQ(design.CTrayIcon->Icons(), design.ImageList);
  const gui::TMenuItem& items = design.PopupMenu->Items();
  // Stops the test on a wrong count, since the lines below read items 0 to 2.
  ASSERT_EQ(items.Count(), 3u);
  EXPECT_EQ(&items.Items(0), design.LanguageMenu);
  EXPECT_EQ(&items.Items(1), design.SkinMenu);
  EXPECT_EQ(&items.Items(2), design.CloseMenu);

  int ticks = 0;
  design.Timer->OnTimer = [&](gui::TComponent&) { ++ticks; };
  // The timer's interval is 20 ms: at 19 ms no tick is due, and one more millisecond brings
  // exactly one.
  backend.AdvanceClock(19);
  app.ProcessMessages();
  EXPECT_EQ(ticks, 0);
  backend.AdvanceClock(1);
  app.ProcessMessages();
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace tonvex::ui
