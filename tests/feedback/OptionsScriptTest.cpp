// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/OptionsScript.h"
#include "platform/engine/SceneManager.h"
#include "platform/kit/LevelExit.h"
#include "platform/services/AdvertisingService.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "progress/GameUI.h"
#include "support/HubFixture.h"

namespace tenacts::testing {
namespace {

/// Counts the settings-changed notices it hears.
class NoticeCounter : public Component {
public:
    // Starts at 0 for each listener, so a count covers only what is raised after the component is
    // created. A test that calls listen() before open() also counts notices raised while the
    // screen starts; one that calls it afterwards does not.
    int heard = 0;
    // The notice is a static member of OptionsScript and belongs to no single screen, so the
    // subscription made here has to be undone in onDestroy with the same object and method.
    void onCreate() override { OptionsScript::onOptionChanges.add(*this, &NoticeCounter::settingsChanges); }
    void onDestroy() override {
        OptionsScript::onOptionChanges.remove(*this, &NoticeCounter::settingsChanges);
    }
    void settingsChanges() { ++heard; }
};

/// Binds `Save` to a control's change notification, as the screens are authored.
void bindSave(AuthoredEvent& event, OptionsScript& options) {
    // The invoker drops the value that comes with the event, which lets one binding serve both
    // sliders and toggles. Its cast holds because the target is set from an OptionsScript just
    // above.
    AuthoredCall call;
    call.target = Ref<Object>(&options);
    call.operation = "Save";
    call.invoker = [](Object& target, const AuthoredValue&) { static_cast<OptionsScript&>(target).Save(); };
    event.calls.push_back(std::move(call));
}

// Compared whole with keys(), so one leftover or missing key fails a test. The list is in
// alphabetical order. Six names end in "A", the default suffix of open(); FirstPlay and Mute carry
// no suffix.
const std::vector<std::string> kDefaultsAndMark = {"AutoResetA",   "BackGroundParallaxA", "BlendModeA",
                                                   "EffectVolumA", "FirstPlay",           "MusicVolumeA",
                                                   "Mute",         "ParticlesLimitA"};

/// A menu holder whose settings panel holds the options screen with its six controls and three labels;
/// the controls' change notifications call Save.
class OptionsScreen : public HubFixture {
protected:
    // Call this after the store is filled: creating the screen either resets or loads the
    // settings, depending on whether FirstPlay is already stored. The screen comes to life when
    // the batch goes out of scope at the end, with `options` and `panel` already set.
    void open(const std::string& hashKey = "A") {
        GameObject& menus = object("Menus");
        panel = child(menus, "SettingUI");
        ObjectBatch batch;  // every link is set before the screen is created, as a scene file does
        auto slider = [this](const char* name) {
            return Ref<Slider>(child(*panel, name).addComponent<Slider>());
        };
        auto toggle = [this](const char* name) {
            return Ref<Toggle>(child(*panel, name).addComponent<Toggle>());
        };
        auto& script = panel->addComponent<OptionsScript>();
        // The suffix has to be in place before creation, since the first reset or load already
        // builds its store keys from it: "EffectVolum" with "B" gives "EffectVolumB".
        script.SaveHashkey = hashKey;
        script.EffectVolum = slider("EffectVolum");
        script.MusicVolume = slider("MusicVolume");
        script.ParticlesLimit = slider("ParticlesLimit");
        script.EffectVolum_Text = label(*panel, "EffectVolum_Text");
        script.MusicVolume_Text = label(*panel, "MusicVolume_Text");
        script.ParticlesLimit_Text = label(*panel, "ParticlesLimit_Text");
        script.BlendMode = toggle("BlendMode");
        script.AutoReset = toggle("AutoReset");
        script.BackGroundParallax = toggle("BackGroundParallax");
        auto& exit = child(*panel, "GoToMap").addComponent<LevelExit>();
        exit.targetScene = "map";
        exit.activateOnTouch = false;
        script.GoToMainMenu = exit;
        // From here on setValue reaches Save through the notification, while the WithoutNotify
        // setters change a control without saving. The tests rely on that difference.
        for (Slider* s : {script.EffectVolum.get(), script.MusicVolume.get(), script.ParticlesLimit.get()})
            bindSave(s->onValueChanged, script);
        for (Toggle* t : {script.BlendMode.get(), script.AutoReset.get(), script.BackGroundParallax.get()})
            bindSave(t->onValueChanged, script);
        // The holder sits on the parent, not on the panel, because it hides the panel when it is
        // created and must stay active itself to show it again.
        auto& holder = menus.addComponent<GameUI>();
        holder.SettingUI = panel;
        options = script;
    }
    // Effect, music, particles: the same order as sliders(), so expected lists in the tests line
    // up.
    std::vector<std::string> labels() const {
        return {options->EffectVolum_Text->text(), options->MusicVolume_Text->text(),
                options->ParticlesLimit_Text->text()};
    }
    std::vector<float> sliders() const {
        return {options->EffectVolum->value(), options->MusicVolume->value(),
                options->ParticlesLimit->value()};
    }
    // Blend mode, auto reset, parallax. The order matters when reading an expected list such as
    // {true, false, true}.
    std::vector<bool> toggles() const {
        return {options->BlendMode->isOn(), options->AutoReset->isOn(), options->BackGroundParallax->isOn()};
    }
    /// A listener of the notice in the scene.
    Ref<NoticeCounter> listen() { return object("Listener").addComponent<NoticeCounter>(); }

    Ref<GameObject> panel;
    Ref<OptionsScript> options;
};

// FirstPlay is left unset, which is what makes opening the screen take the first-run path. The
// values stored beforehand stand for earlier progress that has to vanish.
TEST_F(OptionsScreen, OnTheFirstRunWipesTheStoreAndShowsTheDefaults) {
    store().setInt("LevelNum", 6);
    store().setInt("Star3", 1);
    store().setFloat("LevelBestTime2", 40.0f);
    store().setInt("Tdead", 12);
    store().setInt("KeyRed", 1);
    // Whatever this leaves in the store must go as well, since the key list is compared exactly.
    AdvertisingService::shared().setAdsRemoved(true);
    // Listening has to start before open(), because the reset happens while the screen is being
    // created and its notice would otherwise be missed.
    Ref<NoticeCounter> counter = listen();
    open();
    EXPECT_EQ(OptionsScript::init, options);
    EXPECT_EQ(store().keys(), kDefaultsAndMark);
    EXPECT_EQ(store().getInt("FirstPlay"), 1);
    EXPECT_FLOAT_EQ(store().getFloat("EffectVolumA"), 1.0f);
    EXPECT_FLOAT_EQ(store().getFloat("MusicVolumeA"), 0.5f);
    EXPECT_FLOAT_EQ(store().getFloat("ParticlesLimitA"), 0.5f);
    EXPECT_EQ(labels(),
              (std::vector<std::string>{"Effect Volume 100%", "Music Volume 50%", "Particle Volume 50%"}));
    EXPECT_EQ(sliders(), (std::vector<float>{1.0f, 0.5f, 0.5f}));
    EXPECT_EQ(toggles(), std::vector<bool>(3, false));
    EXPECT_EQ(counter->heard, 1);  // once, at the end of the reset; the load raises none
}

// With FirstPlay stored as 1 the screen skips the reset, so LevelNum survives and the controls
// take the stored numbers.
TEST_F(OptionsScreen, OnLaterRunsKeepsEveryStoredValueAndOnlyLoadsIt) {
    store().setInt("FirstPlay", 1);
    store().setInt("LevelNum", 6);
    store().setFloat("EffectVolumA", 0.25f);
    store().setFloat("MusicVolumeA", 0.75f);
    store().setFloat("ParticlesLimitA", 0.999f);
    store().setInt("BlendModeA", 1);
    store().setInt("AutoResetA", 0);
    // Any value but 0 counts as on, not just 1: the 3 here is expected to switch the parallax
    // toggle on.
    store().setInt("BackGroundParallaxA", 3);
    Ref<NoticeCounter> counter = listen();
    open();
    EXPECT_EQ(store().getInt("LevelNum"), 6);
    EXPECT_EQ(labels(),
              (std::vector<std::string>{"Effect Volume 25%", "Music Volume 75%", "Particle Volume 99%"}));
    EXPECT_EQ(sliders(), (std::vector<float>{0.25f, 0.75f, 0.999f}));
    EXPECT_EQ(toggles(), (std::vector<bool>{true, false, true}));
    EXPECT_FLOAT_EQ(store().getFloat("MusicVolumeA"), 0.75f);  // loading the controls saved nothing
    EXPECT_EQ(counter->heard, 0);
}

TEST_F(OptionsScreen, ShowsEachValueAsAWholePercentageTruncatedTowardZero) {
    struct Case {
        float value;
        const char* shown;
    };
    // The percentage is value times 100 in float, cut to a whole number. 0.999 gives 99.9 and
    // shows 99; -0.015 gives -1.5 and shows -1, where rounding down would show -2. 0.29f lies just
    // below 0.29, yet the float product rounds to 29; computed in double it would be cut to 28.
    // 1e30 does not fit an int and shows the largest one.
    const std::vector<Case> cases = {{0.999f, "Effect Volume 99%"},       {0.5f, "Effect Volume 50%"},
                                     {0.29f, "Effect Volume 29%"},        {0.0f, "Effect Volume 0%"},
                                     {1.0f, "Effect Volume 100%"},        {-0.015f, "Effect Volume -1%"},
                                     {1e30f, "Effect Volume 2147483647%"}};
    store().setInt("FirstPlay", 1);
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The store is changed behind the screen's back, so Load has to be called by hand to bring
        // the label up to date.
        store().setFloat("EffectVolumA", c.value);
        options->Load();
        EXPECT_EQ(options->EffectVolum_Text->text(), c.shown);
    }
}

// The screen opens before the listener exists, so the notice of the first-run reset is not in the
// count. The controls are then set silently, which leaves one explicit Save to write all six
// values and raise a single notice.
TEST_F(OptionsScreen, SavingStoresEverySettingUnderItsSuffixAndRaisesTheNoticeOnce) {
    open("B");
    Ref<NoticeCounter> counter = listen();
    options->EffectVolum->setValueWithoutNotify(0.3f);
    options->MusicVolume->setValueWithoutNotify(0.2f);
    options->ParticlesLimit->setValueWithoutNotify(0.9f);
    options->AutoReset->setIsOnWithoutNotify(true);
    options->Save();
    EXPECT_FLOAT_EQ(store().getFloat("EffectVolumB"), 0.3f);
    EXPECT_FLOAT_EQ(store().getFloat("MusicVolumeB"), 0.2f);
    EXPECT_FLOAT_EQ(store().getFloat("ParticlesLimitB"), 0.9f);
    EXPECT_EQ(store().getInt("BlendModeB"), 0);
    EXPECT_EQ(store().getInt("AutoResetB"), 1);
    EXPECT_EQ(store().getInt("BackGroundParallaxB"), 0);
    // The suffix separates sets of settings: a screen opened with "B" has written nothing under
    // "A", not even its defaults.
    EXPECT_FALSE(store().hasKey("EffectVolumA"));
    EXPECT_EQ(labels(),
              (std::vector<std::string>{"Effect Volume 30%", "Music Volume 20%", "Particle Volume 90%"}));
    EXPECT_EQ(counter->heard, 1);

    // A player dragging a slider saves through its change notification.
    options->MusicVolume->setValue(0.6f);
    EXPECT_FLOAT_EQ(store().getFloat("MusicVolumeB"), 0.6f);
    EXPECT_EQ(counter->heard, 2);
    // Saving the mute setting is static and needs no screen, yet it raises the same notice, taking
    // the count from 2 to 3.
    OptionsScript::saveMute();
    EXPECT_EQ(counter->heard, 3);
}

// ClearAll has to write the FirstPlay mark back after wiping. Without it the next screen would
// take itself for a first run and wipe the progress made since, which the second half checks with
// LevelNum.
TEST_F(OptionsScreen, ARequestedResetLeavesOnlyTheDefaultsAndTheFirstRunMark) {
    open();
    store().setInt("LevelNum", 4);
    store().setString("LevelRank1", "GOLD");
    store().setInt("Mute", 1);
    store().setInt("AutoResetA", 1);
    Ref<NoticeCounter> counter = listen();
    options->ClearAll();
    EXPECT_EQ(store().keys(), kDefaultsAndMark);
    EXPECT_EQ(store().getInt("Mute"), 0);
    EXPECT_EQ(store().getInt("AutoResetA"), 0);
    EXPECT_EQ(counter->heard, 1) << "everything listening follows the defaults at once";

    // Progress made after the reset survives the next options screen.
    store().setInt("LevelNum", 2);
    // The whole root goes, holder included, because open() builds a complete new menu. The frame
    // after it lets the removal take effect before the second menu is made.
    destroy(options->gameObject().transform().root().gameObject());
    frames(1);
    open();
    EXPECT_EQ(store().getInt("LevelNum"), 2);
}

// Showing the panel loads the controls from the store again. The silent changes to 0.9 and off
// never reach Save, and closing does not save either, so the stored 0.4 and on come back.
TEST_F(OptionsScreen, ShowingThePanelAgainDropsControlChangesThatWereNotSaved) {
    store().setInt("FirstPlay", 1);
    store().setFloat("EffectVolumA", 0.4f);
    store().setInt("BlendModeA", 1);
    open();
    ASSERT_FALSE(panel->activeSelf());  // the menu holder hid it on creation
    GameUI::Init->ShowSettings(true);
    options->EffectVolum->setValueWithoutNotify(0.9f);
    options->BlendMode->setIsOnWithoutNotify(false);
    options->CloseSettings();
    GameUI::Init->ShowSettings(true);
    EXPECT_FLOAT_EQ(options->EffectVolum->value(), 0.4f);
    EXPECT_TRUE(options->BlendMode->isOn());
    EXPECT_EQ(options->EffectVolum_Text->text(), "Effect Volume 40%");
}

TEST_F(OptionsScreen, ClosesTheScenesSettingsPanelAndLeavesForTheHubMap) {
    // An empty scene under the name the exit targets is enough, as only the name of the active
    // scene is checked.
    engine.scenes().addBuiltScene("map", [] {});
    open();
    GameUI::Init->ShowSettings(true);
    options->CloseSettings();
    EXPECT_FALSE(panel->activeSelf());
    options->GottoMap();
    // The scene change is asked for by GottoMap and is looked at only after a frame has run.
    frames(1);
    EXPECT_EQ(SceneManager::activeScene().name, "map");
}

}  // namespace
}  // namespace tenacts::testing
