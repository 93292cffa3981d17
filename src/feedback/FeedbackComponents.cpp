// SPDX-License-Identifier: MIT
#include "feedback/FeedbackComponents.h"

#include "feedback/AudioPlay.h"
#include "feedback/AudioSystem.h"
#include "feedback/NotificationScript.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace tenacts {

void registerFeedbackComponents(ComponentRegistry& registry) {
    registry.addRecord<audio>("audio")
        .field("Name", &audio::Name)
        .field("Clip", &audio::Clip)
        .field("Volume", &audio::Volume)
        .field("Pitch", &audio::Pitch);
    registry.addRecord<Notifs>("Notifs").field("Name", &Notifs::Name).field("Image", &Notifs::Image);

    registry.add<AudioSystem>("AudioSystem")
        .field("Audios", &AudioSystem::Audios)
        .field("SaveHashkey", &AudioSystem::SaveHashkey)
        .operation("PlaySound",
                   static_cast<void (AudioSystem::*)(const std::string&)>(&AudioSystem::PlaySound));
    registry.add<NotificationScript>("NotificationScript")
        .field("NotifHolder", &NotificationScript::NotifHolder)
        .field("NotifName", &NotificationScript::NotifName)
        .field("NotifImage", &NotificationScript::NotifImage)
        .field("TweenAnim", &NotificationScript::TweenAnim)
        .field("Notifications", &NotificationScript::Notifications);
    registry.add<AudioPlay>("AudioPlay")
        .field("AudioName", &AudioPlay::AudioName)
        .operation("Playit", &AudioPlay::Playit);
}

}  // namespace tenacts
