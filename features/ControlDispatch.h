#pragma once
// The main window's press and release handlers: every picture button and
// label carries a Tag, and these handlers turn a press, release or click on
// any of them into the feature operation of the Tag table. Page switching,
// the device guard and its warning live here too.
//
// The main window owns the dispatch beside the features and keeps it as long
// as its controls: the wired handlers refer to it.

#include <cstdint>
#include <optional>

#include "features/Equalizer.h"
#include "features/PanelActions.h"
#include "features/PanelContext.h"
#include "features/TagTable.h"
#include "gui/Types.h"

namespace tonvex::features {

class CControlDispatch {
 public:
  CControlDispatch(PanelContext& context, CEqualizer& equalizer);

  // Press and release on a picture of the Tag table; the button and the
  // position are not examined. A Tag the table does not hold does nothing.
  void OnImageMouseDown(gui::TComponent& Sender, gui::TMouseButton Button, gui::TShiftState Shift, int32_t X,
                        int32_t Y);
  void OnImageMouseUp(gui::TComponent& Sender, gui::TMouseButton Button, gui::TShiftState Shift, int32_t X,
                      int32_t Y);
  // The same on a label: passed on with the picture of the label's Tag as Sender.
  void OnLabelMouseDown(gui::TComponent& Sender, gui::TMouseButton Button, gui::TShiftState Shift, int32_t X,
                        int32_t Y);
  void OnLabelMouseUp(gui::TComponent& Sender, gui::TMouseButton Button, gui::TShiftState Shift, int32_t X,
                      int32_t Y);
  // A press on a page label (Tags 23 to 27), and the page switch of the
  // page-tab pictures. Pending messages are handled in the middle of it.
  void OnLabelPageMouseDown(gui::TComponent& Sender, gui::TMouseButton Button, gui::TShiftState Shift, int32_t X,
                            int32_t Y);

  // Clicks (a press and release on the same control) of the reset buttons.
  void EQResetImageClick(gui::TComponent& Sender);
  void EQResetLabelClick(gui::TComponent& Sender);
  void D3ResetImageClick(gui::TComponent& Sender);
  void D3ResetLabelClick(gui::TComponent& Sender);
  void VirtualResetImageClick(gui::TComponent& Sender);
  void VirtualResetLabelClick(gui::TComponent& Sender);

  // The operations of the pages whose controllers come with them.
  PanelActions Actions;

 private:
  void Press(const TagEntry& entry);
  void Release(const TagEntry& entry);
  // Runs the reset of a click unless the device guard refused its press.
  void Click(ClickAction click);
  void SwitchPage(gui::TComponent& Sender);

  PanelContext& context_;
  CEqualizer& equalizer_;
  // The Tag whose press the device guard refused while the warning was up:
  // its release and its click do nothing, as the warning took them.
  std::optional<int32_t> refusedPress_;
};

}  // namespace tonvex::features
