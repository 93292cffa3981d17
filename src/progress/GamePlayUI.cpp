// SPDX-License-Identifier: MIT
#include "progress/GamePlayUI.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string_view>

#include "feedback/AudioSystem.h"
#include "feedback/NotificationScript.h"
#include "feedback/OptionsScript.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/kit/GameFlowManager.h"
#include "platform/kit/LevelLoader.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/PreferencesStore.h"
#include "platform/ui/TextLabel.h"
#include "progress/LevelValues.h"
#include "progress/TrophoiesAndProgressSystem.h"

namespace tenacts {

namespace {

/// Seconds after a counted death during which further revivals are the same death.
constexpr float kDeathWindow = 0.5f;
constexpr int kDeathTrophy = 100;
/// Each level completed is worth this much of the hub's progress, in percent.
constexpr float kPercentPerLevel = 8.0f;
/// seconds; below this a float clock still tells its whole seconds apart by far
constexpr float kSteadyClockLimit = 1.0e6f;

/// Reloads the running scene by its place in the build list (by name when it has none, as in tests).
/// Writes `value` as "{:02}" would (at least two digits, zero-padded after any sign); returns the length.
std::size_t twoDigitsAtLeast(long long value, char* out) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto n = static_cast<std::size_t>(end - digits);
    std::size_t written = 0;
    if (n < 2) out[written++] = '0';
    for (std::size_t i = 0; i < n; ++i) out[written++] = digits[i];
    return written;
}

void reloadCurrentScene() {
    const Scene& scene = SceneManager::activeScene();
    if (scene.buildIndex >= 0) {
        SceneManager::loadScene(scene.buildIndex);
    } else {
        SceneManager::reloadScene();
    }
}

}  // namespace

void GamePlayUI::onCreate() {
    init = this;
    OptionsScript::onOptionChanges.add(*this, &GamePlayUI::settingsChanges);
    settingsChanges();
    PlatformerCharacter::diedEvent.add(*this, &GamePlayUI::onCharacterDied);
    setUpTitles();
}

void GamePlayUI::onEnable() {
    // Counting starts on the first frame; a display hidden and shown again picks up where it was.
    if (!sawStart_) return;
    PlatformerCharacter::revivedEvent.remove(*this, &GamePlayUI::Killed);
    PlatformerCharacter::revivedEvent.add(*this, &GamePlayUI::Killed);
}

void GamePlayUI::onStart() {
    sawStart_ = true;
    PlatformerCharacter::revivedEvent.remove(*this, &GamePlayUI::Killed);
    PlatformerCharacter::revivedEvent.add(*this, &GamePlayUI::Killed);
    showDead();
    TakeKill = false;
}

void GamePlayUI::onDisable() {
    PlatformerCharacter::revivedEvent.remove(*this, &GamePlayUI::Killed);
}

void GamePlayUI::onDestroy() {
    PlatformerCharacter::revivedEvent.remove(*this, &GamePlayUI::Killed);
    PlatformerCharacter::diedEvent.remove(*this, &GamePlayUI::onCharacterDied);
    OptionsScript::onOptionChanges.remove(*this, &GamePlayUI::settingsChanges);
}

void GamePlayUI::settingsChanges() {
    KillOnBadTime = PreferencesStore::shared().getInt("AutoReset" + SaveHashkey) > 0;
}

void GamePlayUI::setUpTitles() {
    const std::string& scene = SceneManager::activeScene().name;
    isMap = scene == "map";
    if (GameObject* holder = ProgressHolder.get()) holder->setActive(isMap);
    if (isMap) {
        const int unlocked = PreferencesStore::shared().getInt("LevelNum");
        if (TextLabel* progress = LevelsProgress.get()) {
            // {} writes a float in its shortest form: 24, not 24.0.
            progress->setText(fmt::format("{}%", static_cast<float>(unlocked) * kPercentPerLevel));
        }
        if (TextLabel* title = ActName.get()) title->setText("Level Hub");
        return;
    }
    TextLabel* title = ActName.get();
    if (!title) return;
    if (scene == "mission 10") {
        title->setText("Keshmire");
    } else if (scene.size() > 8) {
        // "mission " is eight characters; the digit after it is the act.
        title->setText(std::string("Act ") + scene[8]);
    }
}

void GamePlayUI::showDead() {
    TextLabel* label = deathsCount.get();
    if (isMap) {
        if (label) label->setText(fmt::format("{} total deaths", PreferencesStore::shared().getInt("Tdead")));
        return;
    }
    dead = 0;
    if (label) label->setText(fmt::format("{} deaths", dead));
}

void GamePlayUI::onUpdate() {
    const float dt = Time::deltaTime();
    // The clock stops at the finish, so the time shown is the time saved.
    if (!finished_) GameTimer += dt;
    showClock();
    computeRank();

    if (ThisLevelBestTime > 0.0f && KillOnBadTime && GameTimer > ThisLevelBestTime && !finished_ &&
        !leaving())
        reloadCurrentScene();

    if (TakeKill) {
        if (TakeKillTimer < kDeathWindow) {
            TakeKillTimer += dt;
        } else {
            TakeKill = false;
        }
    }
}

void GamePlayUI::showClock() {
    TextLabel* label = TimerUI.get();
    if (!label) return;
    const float t = GameTimer;
    // Within one whole second that does not end a minute, every part below is that second's (the
    // divisions round the same way throughout it): the text kept for it stands while the label shows it.
    const float whole = std::floor(t);
    const bool steadySecond =
        t >= 0.0f && t < kSteadyClockLimit && (static_cast<long long>(whole) + 1) % 60 != 0;
    if (steadySecond && whole == clockSecond_ && clockLabel_.get() == label && label->text() == clockText_)
        return;
    const auto hours = static_cast<long long>(std::floor(t / 3600.0f));
    const auto minutes = static_cast<long long>(std::floor(t / 60.0f)) % 60;
    const auto secondsInMinute = static_cast<long long>(std::floor(std::fmod(t, 60.0f)));
    char shown[3 * 24];
    std::size_t length = 0;
    for (const long long part : {hours, minutes, secondsInMinute}) {
        if (length > 0) shown[length++] = ':';
        length += twoDigitsAtLeast(part, shown + length);
    }
    const std::string_view text(shown, length);
    if (label->text() != text) label->setText(std::string(text));
    clockText_.assign(text);
    clockLabel_ = label;
    clockSecond_ = steadySecond ? whole : -1.0f;
}

void GamePlayUI::computeRank() {
    const LevelValues* values = Values.get();
    if (!values) return;
    TextLabel* label = RankName.get();
    const float t = GameTimer;
    const auto perfect = static_cast<float>(values->PerfectTimer);
    const auto gold = static_cast<float>(values->GoldTime);
    const auto silver = static_cast<float>(values->SilverTimer);
    const auto bronze = static_cast<float>(values->BronzeTime);
    // The sound compares with what the player saw last frame, so each fall plays "downgrade" once; a
    // scene without a rank label has nothing falling to hear.
    const std::string& shown = label ? label->text() : Rankname;
    const auto fallTo = [&](const char* rank, Color color) {
        if (label && shown != rank) AudioSystem::playNamed("downgrade");
        Rankname = rank;
        if (label) label->setColor(color);
    };

    bool perfectApplied = false;
    if (t < perfect && dead <= 0) {
        Rankname = "PERFECT";
        if (label) label->setColor(values->PerfectTimer_Color);
        perfectApplied = true;
    }
    if ((t >= perfect && t < gold) || (t < perfect && !perfectApplied))
        fallTo("GOLD", values->GoldTime_Color);
    if (t >= gold && t < silver && !perfectApplied) fallTo("SILVER", values->SilverTimer_Color);
    if (t >= silver && t < bronze && !perfectApplied) fallTo("BRONZE", values->BronzeTime_Color);
    // At exactly the bronze threshold no test applies and the previous rank stays.
    if (t > bronze && !perfectApplied) fallTo("NONE", Color::red());
    if (label && label->text() != Rankname) label->setText(Rankname);
}

void GamePlayUI::onCharacterDied() {
    diedSinceCreate_ = true;
}

void GamePlayUI::Killed() {
    // The kit revives the character at its first placement too, and whether that revival reaches us
    // depends on whether the kit's level manager or this display starts first. So the first revival
    // we hear counts only when the character-died event came before it: the first placement never does.
    if (!sawRevival_) {
        sawRevival_ = true;
        if (!diedSinceCreate_) return;
    }
    if (TakeKill) return;

    PreferencesStore& store = PreferencesStore::shared();
    const int total = store.getInt("Tdead") + 1;
    ++dead;
    if (total == kDeathTrophy) {
        if (NotificationScript* banner = NotificationScript::init.get())
            banner->ShowNotification("Death", " X 100");
        store.setInt("Killes", kDeathTrophy);
        if (TrophoiesAndProgressSystem* trophies = TrophoiesAndProgressSystem::init.get()) trophies->Load();
    }
    if (TextLabel* label = deathsCount.get()) {
        label->setText(isMap ? fmt::format("{} total deaths", total) : fmt::format("{} deaths", dead));
    }
    store.setInt("Tdead", total);
    TakeKill = true;
    TakeKillTimer = 0.0f;
    if (dead % 2 == 0) AdvertisingService::shared().showInterstitial();
}

void GamePlayUI::Restart() {
    if (leaving()) return;
    GameFlowManager::pauseToggleEvent.raise();
    reloadCurrentScene();
}

void GamePlayUI::Finish() {
    finished_ = true;
}

bool GamePlayUI::leaving() {
    const LevelLoader* loader = LevelLoader::instance();
    return loader && loader->isLoading();
}

void GamePlayUI::NewChallange() {
    AudioSystem::playNamed("Achievement");
}

void GamePlayUI::ShowInterstitial() {
    AdvertisingService::shared().showInterstitial();
}

void GamePlayUI::showInterstitialAfterReload() {
    AdvertisingService::shared().showInterstitial();
}

}  // namespace tenacts
