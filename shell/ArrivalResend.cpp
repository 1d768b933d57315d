/*
 * Decides from one per-user key whether an arriving device gets the panel's settings again, and
 * replays them from the shared settings record. The equalizer is called directly, its preset ahead
 * of its switches and the engine bit. The other pages are reached through the action entries, and
 * an entry left empty is skipped.
 */
#include "shell/ArrivalResend.h"

#include "config/InstallConfig.h"
#include "gui/Convert.h"
#include "profiles/ProfileFolders.h"
#include "profiles/ProfileValues.h"

namespace tonvex::shell {

namespace {

template <typename F, typename... Args>
void Call(const F& action, Args... args) {
  if (action) action(args...);
}

}  // namespace

bool ResendOnArrivalWanted(Platform& platform, std::u16string_view userDataFolder) {
  const std::u16string path = profiles::PerUserFolder(platform.Environment, userDataFolder) + u"\\" +
                              std::u16string(config::kConfigFileName);
  const std::u16string value = profiles::ReadProfileValue(platform.Profile, path, kResendSection, kResendKey);
  // The conversion that returns an optional is used here, so a malformed value reads as off
  // instead of stopping the arrival with an error.
  const std::optional<int32_t> number = gui::TryStrToInt(value);
  return number && *number != 0;
}

void ResendSettings(features::PanelContext& context, features::CEqualizer& equalizer,
                    const features::PanelActions& actions) {
  const settings::SoundSettings& settings = context.Settings;
  equalizer.LoadPreset(settings.EqPreset);
  equalizer.WriteEqBypass(settings.EqEnabled);
  equalizer.WriteEq3DFlag(settings.Sound3DEnabled);
  // The engine bit is on while either the equalizer or 3D sound is.
  equalizer.ApplyEqEngine(settings.EqEnabled != 0 || settings.Sound3DEnabled != 0 ? 1 : 0);
  Call(actions.Apply3DEngine, settings.Sound3DEnabled);
  Call(actions.SetFbm, settings.FbmEnabled);
  Call(actions.Commit3DLeft, settings.DeviceSync);
  Call(actions.Commit3DRight, settings.DeviceSync);
  Call(actions.SendEffect, settings.CurrentEffect);
  Call(actions.SendSpeakerLayout);
}

}  // namespace tonvex::shell
