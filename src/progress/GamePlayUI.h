// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

class LevelValues;
class TextLabel;

/// The in-play display of a level or the hub map: the clock, the rank, the deaths and the title; on the
/// hub map, the total deaths and the overall progress. It counts deaths and restarts a level by itself
/// once it runs slower than its recorded time, when the player asked for that.
class GamePlayUI : public Component {
public:
    /// The display created last.
    static inline Ref<GamePlayUI> init;

    /// The level clock, seconds.
    float GameTimer = 0.0f;
    Ref<TextLabel> TimerUI;
    Ref<TextLabel> RankName;
    /// Optional.
    Ref<TextLabel> ActName;
    Ref<LevelValues> Values;
    Ref<TextLabel> deathsCount;
    /// Hub map only.
    Ref<TextLabel> LevelsProgress;
    /// Shown on the hub map only.
    Ref<GameObject> ProgressHolder;
    /// The rank computed in the latest frame.
    std::string Rankname;
    std::string SaveHashkey = "A";
    /// This level's recorded time, seconds; 0 means none (the automatic restart stays off).
    float ThisLevelBestTime = 0.0f;

    /// Raises the pause-toggle event, then reloads the current scene; nothing while the scene's loader
    /// is already leaving it.
    void Restart();
    /// The level is finished (SaveLastAct saved it): the clock stops at the time saved, and the
    /// automatic restart is over.
    void Finish();
    bool finished() const { return finished_; }
    /// Plays "Achievement".
    void NewChallange();
    void ShowInterstitial();
    void showInterstitialAfterReload();
    /// Counts a death (listener of the character-revived event).
    void Killed();
    /// Re-reads the automatic-restart switch (listener of the settings-changed notice).
    void settingsChanges();

    /// Deaths counted in this scene (for the run report).
    int deadCount() const { return dead; }

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;

    /// True on the hub map, where the display shows totals instead of a level's clock.
    bool onHubMap() const { return isMap; }

private:
    void setUpTitles();
    void showDead();
    void showClock();
    void computeRank();
    void onCharacterDied();
    /// The loader is already taking the player elsewhere: a reload now would undo that.
    static bool leaving();

    int dead = 0;
    bool KillOnBadTime = false;
    bool isMap = false;
    bool TakeKill = false;
    float TakeKillTimer = 0.0f;
    // The kit also revives the character when it first places it; see Killed.
    bool sawStart_ = false;
    bool sawRevival_ = false;
    bool diedSinceCreate_ = false;
    bool finished_ = false;
    // The clock's text as last worked out, for the whole second and the label it was written to.
    std::string clockText_;
    Ref<TextLabel> clockLabel_;
    float clockSecond_ = -1.0f;
};

}  // namespace tenacts
