// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/SafeText.h"
#include "platform/input/InputScript.h"

namespace tenacts {
namespace {

// Turns the arguments into filled launch options, or into an exit code when the process should end
// at once. CLI11 first checks single values and writes them into the caller's structure;
// hand-written tests then refuse combinations that do not fit the chosen mode. Those tests must
// come after the parse, because they ask the option objects how often each was given. Help and
// refusals go to separate streams, and an empty result means the run goes on.
constexpr const char* kExitCodes =
    "\nExit codes:\n"
    "  0  success\n"
    "  1  --check found problems in scene or template files\n"
    "  2  an unknown option or a bad option value\n"
    "  3  a file named on the command line cannot be read or is malformed (with its line)\n"
    "  4  the scene asked for is not in the scene list or cannot be loaded\n"
    "  5  the data folder cannot be created or written\n"
    "  6  the desktop could not open a window\n";

// CLI11's range check lets NaN through: every comparison with it is false.
std::string finiteSeconds(const std::string& text) {
    // A CLI11 validator accepts with an empty string and refuses with a message. std::stod throws
    // on text without a number or out of range, and both cases fall through to the message.
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        // std::stod stops at the first character it cannot use: "5s" gives 5 with one of two
        // characters used, so it is refused. It also reads "nan" and "inf", which only the
        // isfinite test stops.
        if (used == text.size() && std::isfinite(v)) return {};
    } catch (const std::exception&) {
    }
    return "'" + safeText(text) + "' is not a number of seconds";
}

}  // namespace

// Options may already be partly filled when an exit code comes back, so the caller should use them
// only on an empty result.
std::optional<ExitCode> parseCommandLine(int argc, const char* const* argv, LaunchOptions& options,
                                         std::ostream& out, std::ostream& err) {
    CLI::App app{"tenacts: a 2D precision platformer against the clock"};
    app.footer(kExitCodes);
    app.add_flag("--check", options.check,
                 "Validate the bundled scenes and templates (or the FILES given) and exit");
    app.add_option("files", options.checkFiles, "Scene or template files for --check");
    app.add_flag("--headless", options.headless,
                 "Run without a window, at full speed, with a fixed frame time");
    app.add_option("--scene", options.scene, "Scene to start in (default: the first of the scene list)");
    // Checked by the run itself, so that a missing script is reported like a malformed one (exit 3).
    auto* input = app.add_option("--input", options.input,
                                 "Input script or recording to play (headless, or watched in the window; "
                                 "default: none)");
    // The validators run in the order added, so the range check sees only finite numbers. The
    // pointer is kept because count() tells whether the option was typed, even with a value equal
    // to the default.
    auto* seconds =
        app.add_option("--seconds", options.seconds, "Headless: how long the run lasts, in game seconds")
            ->type_name("SECONDS")
            ->check(CLI::Validator(finiteSeconds, ""))
            ->check(CLI::Range(0.0, InputScript::kLongestScriptSeconds).description("0 to 86400"))
            ->capture_default_str();
    app.add_option("--data-dir", options.dataDir,
                   "Folder of the preferences file (default: $XDG_DATA_HOME/tenacts, else "
                   "~/.local/share/tenacts; a screenshot or a desktop replay uses a temporary one)");
    auto* report = app.add_option("--report", options.report,
                                  "Headless: also write the JSON report to this file "
                                  "(default: only printed)");
    auto* record = app.add_option("--record", options.record,
                                  "Desktop: write what you play as an input script "
                                  "(default: none)");
    auto* screenshot =
        app.add_option("--screenshot", options.screenshot,
                       "Desktop: write a PNG of frame N (see --frames) and exit (default: none)");
    auto* frames = app.add_option("--frames", options.frames, "Desktop: the frame that --screenshot captures")
                       ->type_name("N")
                       ->check(CLI::Range(1L, 1000000L).description("1 to 1000000"))
                       ->capture_default_str();
    // The default depends on the mode, so it is only described in the help text and not set here.
    // The match is exact: "House" is refused.
    app.add_option("--ads", options.ads,
                   "Advertising policy: house, none or scripted (default: house on the "
                   "desktop, scripted headless)")
        ->check(CLI::IsMember({"house", "none", "scripted"}));
    auto* log = app.add_flag("--log", options.log, "Desktop: show the game's log on stderr (default: off)");
    auto* fullscreen = app.add_flag("--fullscreen", options.fullscreen,
                                    "Desktop: start in fullscreen (F11 toggles; default: off)");
    auto* stop = app.add_flag("--stop-at-scene-change", options.stopAtSceneChange,
                              "Headless: end the run when the first scene is left (default: off)");
    auto* summary =
        app.add_flag("--summary", options.summary,
                     "Headless: print one line (scene, clock, rank) instead of the report; --report "
                     "still writes all of it (default: off)");
    // The help shows the folder that options holds at this moment, so the caller must set it
    // beforehand. The directory check applies to a folder given on the command line, not to that
    // default.
    app.add_option("--assets", options.assetsDir, "Folder of the game's scenes, templates, layers and sounds")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory.description(""))
        ->capture_default_str();

    try {
        // Every option must be declared before this call, which fills the bound fields and throws
        // for help as well as for errors.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so it must be caught first, or --help would end as
        // a bad command line.
        out << app.help();
        return ExitCode::Ok;
    } catch (const CLI::ParseError& e) {
        // The message can quote what the user typed, so it passes through safeText before it is
        // printed.
        err << "tenacts: " << safeText(e.what()) << "\n(run tenacts --help for the options)\n";
        return ExitCode::BadCommandLine;
    }

    // Gives the later tests the same wording and exit code as a parse error.
    auto refuse = [&err](const std::string& why) {
        err << "tenacts: " << why << "\n(run tenacts --help for the options)\n";
        return ExitCode::BadCommandLine;
    };
    if (!options.checkFiles.empty() && !options.check)
        return refuse("file arguments are only taken by --check");
    // A check run is neither a desktop nor a headless game, so the mode tests below do not concern
    // it.
    if (options.check) return std::nullopt;

    // An option that would be ignored is refused: a run that silently does something else misleads.
    const std::vector<std::pair<CLI::Option*, const char*>> desktopOnly = {{record, "--record"},
                                                                           {screenshot, "--screenshot"},
                                                                           {frames, "--frames"},
                                                                           {log, "--log"},
                                                                           {fullscreen, "--fullscreen"}};
    const std::vector<std::pair<CLI::Option*, const char*>> headlessOnly = {{report, "--report"},
                                                                            {seconds, "--seconds"},
                                                                            {stop, "--stop-at-scene-change"},
                                                                            {summary, "--summary"}};
    // Walks the list of the mode not chosen and reports the first option found. With --headless
    // --record r, the desktop list is taken, --record counts 1 and the run is refused.
    for (const auto& [option, name] : options.headless ? desktopOnly : headlessOnly) {
        if (option->count() > 0) {
            return refuse(std::string(name) + (options.headless
                                                   ? " is for the desktop game, not --headless runs"
                                                   : " is for --headless runs only"));
        }
    }
    // In a headless run the loop has already refused --record. On the desktop a playing script
    // shuts out the player's own input, so there would be no play to record.
    if (!options.headless && input->count() > 0 && record->count() > 0) {
        return refuse("--record cannot be used while --input plays a script");
    }
    // The reverse is allowed: --screenshot alone captures the frame number that options already
    // holds.
    if (frames->count() > 0 && screenshot->count() == 0)
        return refuse("--frames is only taken with --screenshot");
    return std::nullopt;
}

}  // namespace tenacts
