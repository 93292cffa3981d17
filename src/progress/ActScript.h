// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

class Image;
class LevelExit;
class TextLabel;

/// One level's portal on the hub map, or one entry of a level list in the menus: it shows what the
/// player has achieved in that level (completed, star, challenge, recorded time, last rank), always
/// re-read from the store so a portal never shows stale progress.
class ActScript : public Component {
public:
    /// The level N this portal stands for (1 to 10).
    int LevelNumber = 0;
    /// Shown while a collider is inside the portal's trigger.
    Ref<GameObject> HoverUI;
    /// Shown otherwise.
    Ref<GameObject> NotHoverUI;
    /// The completed mark.
    Ref<GameObject> LevelDone;
    Ref<TextLabel> LevelNameText;
    /// Optional: the recorded time.
    Ref<TextLabel> LevelTime_Text;
    Ref<TextLabel> RankName_Text;
    /// Optional: the exit the portal opens; its target is set to this level's scene.
    Ref<LevelExit> flvl;
    /// Optional: the barrier, shown while the level is not completed.
    Ref<GameObject> LevelBlocker;
    /// The star mark.
    Ref<GameObject> Star;
    /// The challenge mark.
    Ref<GameObject> Challlange;
    /// The rank medal.
    Ref<Image> RankImage;
    /// Rank colours: [0] "PERFECT", [1] "GOLD", [2] "SILVER", [3] "BRONZE", [4] anything else.
    std::vector<Color> _colors;
    /// The entry belongs to a menu list rather than standing on the hub map.
    bool UI = false;

    /// Remembers this level as the one last entered, so the hub starts the character here next time.
    void OpenLevel();
    /// Refreshes everything the portal shows from the store.
    void ShowElements();
    /// `T` seconds as whole minutes and whole seconds, each at least two digits ("01:35", "62:05").
    std::string TimerDisplay(float T) const;
    /// The colour for a rank name; white when `_colors` was authored too short (logged on the first frame).
    Color GetRankColor(const std::string& nm) const;

    void onEnable() override;
    void onStart() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;

private:
    void showHover(bool hovered);

    /// The unlock mark read at the latest refresh.
    int UnlockedLevel = 0;
};

}  // namespace tenacts
