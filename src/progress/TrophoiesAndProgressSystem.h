// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

class Image;
class TextLabel;

/// The trophies screen: four progress bars with percentage labels (levels, stars and challenges, feats,
/// overall completion) and six trophy marks, recomputed from the store each time it is shown and
/// whenever play earns a feat.
class TrophoiesAndProgressSystem : public Component {
public:
    /// The trophies screen created last.
    static inline Ref<TrophoiesAndProgressSystem> init;

    /// Authored; nothing fills it.
    Ref<TextLabel> TotalCompletion;
    /// Level progress.
    Ref<TextLabel> StandardAct;
    Ref<Image> StandardAct_image;
    /// Stars and challenges.
    Ref<TextLabel> Hardcor;
    Ref<Image> Hardcor_image;
    /// Special feats.
    Ref<TextLabel> AwseomeStuff;
    Ref<Image> AwseomeStuff_image;
    /// The four level trophies.
    Ref<TextLabel> Compeletion;
    Ref<Image> Compeletion_image;
    /// Trophy: every level ranked "GOLD" or "PERFECT".
    Ref<GameObject> AchieveAllGOLD;
    /// Trophy: every level ranked "PERFECT".
    Ref<GameObject> AchieveAllPerfect;
    /// Trophy: every level's star owned.
    Ref<GameObject> AchieveAllStars;
    /// Trophy: every level's challenge passed.
    Ref<GameObject> AchieveAllChallanges;
    /// Trophy: 100 deaths.
    Ref<GameObject> Killed100Times;
    /// Trophy: crushed from above.
    Ref<GameObject> Pressed;
    /// The level list panel.
    Ref<GameObject> ActsHolder;

    /// Recomputes and shows every bar, label and trophy.
    void Load();
    /// Shows the level list panel.
    void OpenActs();

    void onCreate() override;
    void onEnable() override;
};

}  // namespace tenacts
