/*
 * Selecting an effect stores its number, redraws the page and then tells the driver, in that
 * order. Showing and sending are also offered separately, so another page can do one without the
 * other. The buttons come from the shared tag table, which supplies each one's number, pictures
 * and label colours.
 */
#include "features/RoomEffects.h"

#include <string_view>

#include "features/TagTable.h"
#include "features/Visuals.h"

namespace tonvex::features {

namespace {

// The room picture of effects 1 to 5.
constexpr std::u16string_view kRoomPictures[kEffectCount] = {
    u"EffectPicNonImage", u"EffectPicTheaterImage", u"EffectPicBathroomImage", u"EffectPicLivingroomImage",
    u"EffectPicStoneGalleryImage",
};

}  // namespace

CRoomEffects::CRoomEffects(PanelContext& context, DriverChannel& driver) : context_(context), driver_(driver) {}

void CRoomEffects::SelectEffect(int32_t n) {
  context_.Settings.CurrentEffect = n;
  ShowEffect(n);
  SendEffect(n);
}

// Every effect button is redrawn on each call, which clears the former selection without
// remembering it.
void CRoomEffects::ShowEffect(int32_t n) {
  for (const TagEntry& entry : TagTable()) {
    if (entry.Press != PressAction::SelectEffect) continue;
    const bool selected = entry.Value == n;
    if (gui::TImage* button = context_.Controls.*entry.Image) {
      ShowPicture(context_, *button, selected ? entry.DownKey : entry.UpKey);
    }
    if (gui::TLabel* label = context_.Controls.*entry.Label) {
      GiveLabelColor(context_, *label, entry.ColorKey, selected);
    }
  }
  // Keeps the index below within the five pictures; the buttons have been redrawn by then.
  if (n < 1 || n > kEffectCount) return;
  if (gui::TImage* room = context_.Controls.EffectPicImage) ShowPicture(context_, *room, kRoomPictures[n - 1]);
}

// Effect 3 goes as 2, while 0 wraps to 4294967295.
void CRoomEffects::SendEffect(int32_t n) {
  // In 32-bit unsigned arithmetic, as the request carries it.
  driver_.SetEffectMode(static_cast<uint32_t>(n) - 1u);
}

void CRoomEffects::FillPanelActions(PanelActions& actions) {
  actions.SelectEffect = [this](int32_t n) { SelectEffect(n); };
  actions.ShowEffect = [this](int32_t n) { ShowEffect(n); };
  actions.SendEffect = [this](int32_t n) { SendEffect(n); };
}

}  // namespace tonvex::features
