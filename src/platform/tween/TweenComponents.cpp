// SPDX-License-Identifier: MIT
#include "platform/tween/TweenComponents.h"

#include "platform/scenes/ComponentRegistry.h"
#include "platform/tween/TweenAnimation.h"

namespace tenacts {

// Ties the names used for tween data to the C++ enum values, record fields and component members
// behind them. The enums come first, then the track record whose fields have those types, then the
// component that holds the tracks. Nothing derives these lists from the declarations, so an
// enumerator or field added to a type stays unregistered until it is added here too.
void registerTweenComponents(ComponentRegistry& registry) {
    registry.addEnum<TweenProperty>({{"Position", TweenProperty::Position},
                                     {"Scale", TweenProperty::Scale},
                                     {"Rotation", TweenProperty::Rotation},
                                     {"Alpha", TweenProperty::Alpha}});
    // The strings are separate from the C++ identifiers: renaming an enumerator leaves its
    // registered name alone, while changing a string changes the name itself.
    registry.addEnum<TweenLoop>(
        {{"Once", TweenLoop::Once}, {"Loop", TweenLoop::Loop}, {"PingPong", TweenLoop::PingPong}});
    // OutElastic stands alone; the other curves, Linear aside, come as In, Out and InOut.
    registry.addEnum<Easing>({{"Linear", Easing::Linear},
                              {"InSine", Easing::InSine},
                              {"OutSine", Easing::OutSine},
                              {"InOutSine", Easing::InOutSine},
                              {"InQuad", Easing::InQuad},
                              {"OutQuad", Easing::OutQuad},
                              {"InOutQuad", Easing::InOutQuad},
                              {"InCubic", Easing::InCubic},
                              {"OutCubic", Easing::OutCubic},
                              {"InOutCubic", Easing::InOutCubic},
                              {"InBack", Easing::InBack},
                              {"OutBack", Easing::OutBack},
                              {"InOutBack", Easing::InOutBack},
                              {"InBounce", Easing::InBounce},
                              {"OutBounce", Easing::OutBounce},
                              {"InOutBounce", Easing::InOutBounce},
                              {"OutElastic", Easing::OutElastic}});
    // Both value pairs are registered whatever the track's property is: from and to are vectors,
    // fromAlpha and toAlpha single floats.
    registry.addRecord<TweenTrack>("TweenTrack")
        .field("property", &TweenTrack::property)
        .field("delay", &TweenTrack::delay)
        .field("duration", &TweenTrack::duration)
        .field("easing", &TweenTrack::easing)
        .field("from", &TweenTrack::from)
        .field("to", &TweenTrack::to)
        .field("fromAlpha", &TweenTrack::fromAlpha)
        .field("toAlpha", &TweenTrack::toAlpha)
        .field("relative", &TweenTrack::relative)
        .field("loop", &TweenTrack::loop);
    // Unlike the plain track record, the component also registers operations, which bind a name to
    // a method instead of to stored data.
    registry.add<TweenAnimation>("TweenAnimation")
        .field("tracks", &TweenAnimation::tracks)
        .field("playOnEnable", &TweenAnimation::playOnEnable)
        .field("onComplete", &TweenAnimation::onComplete)
        .operation("restart", &TweenAnimation::restart)
        .operation("restartFromCurrent", &TweenAnimation::restartFromCurrent);
}

}  // namespace tenacts
