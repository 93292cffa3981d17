// SPDX-License-Identifier: MIT
#include "progress/ActScript.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/kit/LevelExit.h"
#include "platform/services/PreferencesStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace tenacts {

namespace {

constexpr int kLastLevel = 10;
/// "PERFECT", "GOLD", "SILVER", "BRONZE" and anything else.
constexpr std::size_t kRankColours = 5;
/// The medal stays dark unless the level was finished at gold or better.
constexpr Color kDullMedal{0.0f, 0.0f, 0.0f, 0.5f};

}  // namespace

void ActScript::OpenLevel() {
    PreferencesStore::shared().setInt("LastPlayerLevel", LevelNumber);
}

void ActScript::ShowElements() {
    const PreferencesStore& store = PreferencesStore::shared();
    const int n = LevelNumber;
    const std::string number = std::to_string(n);

    if (TextLabel* title = LevelNameText.get()) {
        // The last act has a name of its own; the menu list only has room for its short form.
        if (n == kLastLevel) {
            title->setText(UI ? "Kesh" : "Keshmire");
        } else {
            title->setText("Act " + number);
        }
    }
    if (LevelExit* exit = flvl.get()) exit->targetScene = "mission " + number;

    UnlockedLevel = store.getInt("LevelNum");
    // A level counts as completed once the unlock mark has passed it.
    const bool completed = n < UnlockedLevel;
    setActiveIfLinked(LevelBlocker, !completed);
    if (!UI) setActiveIfLinked(LevelDone, completed);
    setActiveIfLinked(Star, store.getInt("Star" + number) > 0);
    if (TextLabel* time = LevelTime_Text.get())
        time->setText(TimerDisplay(store.getFloat("LevelBestTime" + number)));

    const std::string rank = store.getString("LevelRank" + number);
    if (TextLabel* rankText = RankName_Text.get()) {
        rankText->setText(rank);
        rankText->setColor(GetRankColor(rank));
    }
    setActiveIfLinked(Challlange, store.getInt("challange" + number) > 0);
    if (Image* medal = RankImage.get()) {
        const bool golden = rank == "PERFECT" || rank == "GOLD";
        medal->setColor(golden ? GetRankColor("GOLD") : kDullMedal);
    }
    if (!UI) showHover(false);
}

std::string ActScript::TimerDisplay(float T) const {
    // A stored time is never below zero; one from a damaged store reads as no time rather than "-1:-5".
    if (!(T > 0.0f)) T = 0.0f;
    // Kept in floating point so even an absurd stored time prints instead of overflowing an integer.
    const float minutes = std::floor(T / 60.0f);
    const float wholeSeconds = std::floor(std::fmod(T, 60.0f));
    return fmt::format("{:02.0f}:{:02.0f}", minutes, wholeSeconds);
}

Color ActScript::GetRankColor(const std::string& nm) const {
    std::size_t index = kRankColours - 1;
    if (nm == "PERFECT") {
        index = 0;
    } else if (nm == "GOLD") {
        index = 1;
    } else if (nm == "SILVER") {
        index = 2;
    } else if (nm == "BRONZE") {
        index = 3;
    }
    return index < _colors.size() ? _colors[index] : Color::white();
}

void ActScript::onEnable() {
    // Menu entries refresh each time their list is shown; hub portals refresh on their first frame.
    if (UI) ShowElements();
}

void ActScript::onStart() {
    // A short list would leave ranks uncoloured (white); say so once instead of guessing colours.
    if (_colors.size() < kRankColours) {
        Log::write(fmt::format("ActScript \"{}\": _colors has {} colours, needs {}", gameObject().name(),
                               _colors.size(), kRankColours));
    }
    ShowElements();
}

void ActScript::onTriggerEnter(Collider2D& /*other*/) {
    showHover(true);
}

void ActScript::onTriggerExit(Collider2D& /*other*/) {
    showHover(false);
    ShowElements();
}

void ActScript::showHover(bool hovered) {
    setActiveIfLinked(HoverUI, hovered);
    setActiveIfLinked(NotHoverUI, !hovered);
}

}  // namespace tenacts
