// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Picture.h"

namespace tenacts {

class Image;
class TextLabel;
class TweenAnimation;

/// One row of a scene's notification table.
struct Notifs {
    /// Compared exactly, letter case included.
    std::string Name;
    Ref<Picture> Image;
};

/// The scene's banner service: shows a text and a picture chosen by a notification name. Callers reach
/// it only through `init`. Hiding the banner again is left to its authored animation.
class NotificationScript : public Component {
public:
    /// The service created last.
    static inline Ref<NotificationScript> init;

    Ref<GameObject> NotifHolder;
    Ref<TextLabel> NotifName;
    Ref<Image> NotifImage;
    /// The banner's animation; authored with the banner and not driven from here.
    Ref<TweenAnimation> TweenAnim;
    std::vector<Notifs> Notifications;

    /// For every row named exactly `name`: the banner with `name` + `text` and that row's picture.
    void ShowNotification(const std::string& name, const std::string& text);
    /// The banner with this text and picture, as given.
    void ShowNotification(const std::string& text, const Ref<Picture>& image);

    /// Every banner text shown in this run, in order (for the headless report and tests).
    static const std::vector<std::string>& shownTexts();
    static void clearShownTexts();

    void onCreate() override;
    void onStart() override;
};

}  // namespace tenacts
