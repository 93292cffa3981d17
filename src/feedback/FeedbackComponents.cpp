// SPDX-License-Identifier: MIT
#include "feedback/FeedbackComponents.h"

#include "feedback/AudioPlay.h"
#include "feedback/AudioSystem.h"
#include "feedback/CharacterFeedback.h"
#include "feedback/CharacterPoses.h"
#include "feedback/NotificationScript.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace tenacts {

// Ties text names to C++ members, so that authored data can fill the fields and controls can call
// the operations. Plain table rows go in through addRecord and components through add, each
// followed by a chain of its fields. The strings are separate from the member names they point to:
// renaming a member leaves them as they are, while changing a string breaks data that still uses
// the old one.
void registerFeedbackComponents(ComponentRegistry& registry) {
    registry.addRecord<audio>("audio")
        .field("Name", &audio::Name)
        .field("Clip", &audio::Clip)
        .field("Volume", &audio::Volume)
        .field("Pitch", &audio::Pitch);
    registry.addRecord<Notifs>("Notifs").field("Name", &Notifs::Name).field("Image", &Notifs::Image);

    // PlaySound is bound through a cast that picks the signature taking one string, since the
    // address of an overloaded method is ambiguous by itself.
    registry.add<AudioSystem>("AudioSystem")
        .field("Audios", &AudioSystem::Audios)
        .field("SaveHashkey", &AudioSystem::SaveHashkey)
        .operation("PlaySound",
                   static_cast<void (AudioSystem::*)(const std::string&)>(&AudioSystem::PlaySound));
    // Its Notifications field holds rows of the Notifs record registered above. ShowNotification
    // is not bound as an operation, so code reaches it through init.
    registry.add<NotificationScript>("NotificationScript")
        .field("NotifHolder", &NotificationScript::NotifHolder)
        .field("NotifName", &NotificationScript::NotifName)
        .field("NotifImage", &NotificationScript::NotifImage)
        .field("TweenAnim", &NotificationScript::TweenAnim)
        .field("Notifications", &NotificationScript::Notifications);
    registry.add<CharacterPoses>("CharacterPoses")
        .field("Pose", &CharacterPoses::Pose)
        .field("FrontFoot", &CharacterPoses::FrontFoot)
        .field("BackFoot", &CharacterPoses::BackFoot)
        .field("FeetHeight", &CharacterPoses::FeetHeight)
        .field("WallGap", &CharacterPoses::WallGap)
        .field("Sharpness", &CharacterPoses::Sharpness);
    // Just the authored members are listed; the private state is filled in by onCreate and the
    // updates.
    registry.add<CharacterFeedback>("CharacterFeedback")
        .field("Model", &CharacterFeedback::Model)
        .field("Looks", &CharacterFeedback::Looks)
        .field("Poses", &CharacterFeedback::Poses)
        .field("LandDust", &CharacterFeedback::LandDust)
        .field("TurnDust", &CharacterFeedback::TurnDust)
        .field("DeathBurst", &CharacterFeedback::DeathBurst)
        .field("JumpSound", &CharacterFeedback::JumpSound)
        .field("DeathSound", &CharacterFeedback::DeathSound)
        .field("DustSpeed", &CharacterFeedback::DustSpeed)
        .field("TurnSpeed", &CharacterFeedback::TurnSpeed)
        .field("FadeInTime", &CharacterFeedback::FadeInTime)
        .field("EffectLife", &CharacterFeedback::EffectLife);
    registry.add<AudioPlay>("AudioPlay")
        .field("AudioName", &AudioPlay::AudioName)
        .operation("Playit", &AudioPlay::Playit);
}

}  // namespace tenacts
