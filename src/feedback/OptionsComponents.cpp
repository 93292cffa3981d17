// SPDX-License-Identifier: MIT
#include "feedback/OptionsComponents.h"

#include "feedback/OptionsScript.h"
#include "platform/kit/LevelExit.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"

namespace tenacts {

// Binds the options screen's controls, labels, key suffix and map exit to the names authored data
// uses, and offers five methods as operations for its controls. Save is the one a changed slider
// or toggle is meant to call, and it reads the controls through the fields bound here: a slider or
// toggle left unset keeps its stored value. Load fills the same controls without notifying them,
// so loading doesn't trigger Save.
void registerOptionsComponents(ComponentRegistry& registry) {
    // saveMute is static (LevelValues calls it through the class), so it is no bindable operation.
    registry.add<OptionsScript>("OptionsScript")
        .field("EffectVolum", &OptionsScript::EffectVolum)
        .field("MusicVolume", &OptionsScript::MusicVolume)
        .field("ParticlesLimit", &OptionsScript::ParticlesLimit)
        .field("EffectVolum_Text", &OptionsScript::EffectVolum_Text)
        .field("MusicVolume_Text", &OptionsScript::MusicVolume_Text)
        .field("ParticlesLimit_Text", &OptionsScript::ParticlesLimit_Text)
        .field("BlendMode", &OptionsScript::BlendMode)
        .field("AutoReset", &OptionsScript::AutoReset)
        .field("BackGroundParallax", &OptionsScript::BackGroundParallax)
        .field("SaveHashkey", &OptionsScript::SaveHashkey)
        .field("GoToMainMenu", &OptionsScript::GoToMainMenu)
        .operation("Load", &OptionsScript::Load)
        .operation("Save", &OptionsScript::Save)
        .operation("ClearAll", &OptionsScript::ClearAll)
        .operation("CloseSettings", &OptionsScript::CloseSettings)
        .operation("GottoMap", &OptionsScript::GottoMap);
}

}  // namespace tenacts
