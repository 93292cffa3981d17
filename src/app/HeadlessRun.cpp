// SPDX-License-Identifier: MIT
#include "app/HeadlessRun.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <ostream>

#include "app/GameSetup.h"
#include "app/RunReport.h"
#include "feedback/NotificationScript.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SafeText.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/QuitRequest.h"
#include "platform/ui/UiInput.h"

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
    RunReport report(engine);
    if (auto failed = GameSetup::prepare(engine, options, err)) return {*failed, {}};
    const std::string start = GameSetup::startScene(engine, options);
    if (auto failed = GameSetup::loadStartScene(engine, options, start, err)) return {*failed, {}};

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
    return {ExitCode::Ok, report.finish(engine)};
}

std::string summaryLine(const nlohmann::json& report) {
    std::string line = fmt::format("Ended in \"{}\" after {:.1f} s", report.value("scene", ""),
                                   report.value("seconds", 0.0));
    // The time a finished level counts is the one at its finish; its display runs on while it fades out.
    const nlohmann::json* finish = nullptr;
    if (const auto timeline = report.find("timeline"); timeline != report.end() && timeline->is_array()) {
        for (const auto& e : *timeline) {
            if (e.value("event", "") == "finish") finish = &e;
        }
    }
    if (!finish && !(report.contains("clock") && report["clock"].is_number())) return safeText(line);
    const nlohmann::json& from = finish ? *finish : report;
    const int deaths = report.value("deaths", 0);
    line += fmt::format("; {} with {:.2f} s on the clock, rank {}, {} {}",
                        finish ? "level finished" : "level left", from.value("clock", 0.0),
                        from.value("rank", ""), deaths, deaths == 1 ? "death" : "deaths");
    return safeText(line);
}

ExitCode runHeadless(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    if (options.report) {
        // Found out before the run, not after it has been printed.
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::absolute(*options.report, ec).parent_path();
        if (!std::filesystem::is_directory(folder, ec)) {
            err << "tenacts: --report: the folder '" << safeText(folder.string()) << "' does not exist\n";
            return ExitCode::BadCommandLine;
        }
    }
    HeadlessResult result = playHeadless(options, err);
    if (result.code != ExitCode::Ok) return result.code;
    // Texts from the game's files are UTF-8 already; a stray byte must still never cost the report.
    const std::string text = result.report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    out << (options.summary ? summaryLine(result.report) : text) << "\n";
    if (options.report) {
        std::ofstream file(*options.report, std::ios::binary | std::ios::trunc);
        file << text << "\n";
        if (!file) {
            err << "tenacts: the report cannot be written to '" << safeText(options.report->string())
                << "'\n";
            return ExitCode::DataDirUnusable;
        }
    }
    return ExitCode::Ok;
}

}  // namespace tenacts
