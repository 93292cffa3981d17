// SPDX-License-Identifier: MIT
#include "app/HeadlessRun.h"

#include <cmath>
#include <fstream>
#include <ostream>

#include "app/GameSetup.h"
#include "feedback/NotificationScript.h"
#include "app/RunReport.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/ui/UiInput.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/QuitRequest.h"

namespace tenacts {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

}  // namespace

HeadlessResult playHeadless(const LaunchOptions& options, std::ostream& err) {
    std::optional<InputScript> script;
    if (options.input) {
        auto parsed = InputScript::load(*options.input, kFrameTime);
        if (!parsed.script) {
            err << "tenacts: " << parsed.error << "\n";
            return {ExitCode::BadInputFile, {}};
        }
        script = std::move(parsed.script);
    } else {
        script.emplace();
    }

    LogCapture log;
    Input::reset();
    QuitRequest::clear();
    AudioMixer::shared().clearPlayed();
    NotificationScript::clearShownTexts();
    AddressOpener::setMode(AddressOpener::Mode::Record);
    // Headless runs stand for a player who gets an interstitial whenever one is asked for and watches
    // every rewarded video to the end; --ads none stands for one who never gets any.
    AdvertisingService& ads = AdvertisingService::shared();
    ads.reset();
    ads.setPolicy(AdvertisingService::policyFromName(options.ads.empty() ? "scripted" : options.ads).value());
    ads.script().interstitialAvailable = true;
    ads.script().rewardedOutcome = true;

    Engine engine;
    if (auto failed = GameSetup::prepare(engine, options, err)) return {*failed, {}};
    const std::string start = GameSetup::startScene(engine, options);
    if (start.empty() || !engine.scenes().loadNow(start)) {
        err << "tenacts: unknown scene \"" << start << "\"\n";
        for (const std::string& line : log.lines()) err << "  " << line << "\n";
        return {ExitCode::UnknownScene, {}};
    }

    RunReport report(start);
    InputScriptPlayer player(*script);
    // Menus answer the focus keys as on the desktop, so a recording that went through them replays.
    UiInput ui;
    ui.setWindowSize({1280.0f, 720.0f});
    const long frames = std::lround(options.seconds / kFrameTime);
    for (long frame = 0; frame < frames; ++frame) {
        Input::beginFrame();
        player.applyFrame(frame);
        ui.update(kFrameTime);
        engine.step(kFrameTime);
        AdvertisingService::shared().tick(kFrameTime);
        PreferencesStore::shared().tick(kFrameTime);
        report.afterFrame(engine);
        if (options.stopAtSceneChange && SceneManager::activeScene().name != start) break;
        if (QuitRequest::asked()) break;  // the menu's Quit ends a run as it ends the game
    }
    GameSetup::shutdown();
    return {ExitCode::Ok, report.finish(engine, log.lines())};
}

ExitCode runHeadless(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    HeadlessResult result = playHeadless(options, err);
    if (result.code != ExitCode::Ok) return result.code;
    const std::string text = result.report.dump(2);
    out << text << "\n";
    if (options.report) {
        std::ofstream file(*options.report, std::ios::binary | std::ios::trunc);
        file << text << "\n";
        if (!file) {
            err << "tenacts: the report cannot be written to '" << options.report->string() << "'\n";
            return ExitCode::DataDirUnusable;
        }
    }
    return ExitCode::Ok;
}

}  // namespace tenacts
