// SPDX-License-Identifier: MIT
// The built game under a virtual X display: it opens its window, plays a few frames of a test scene and
// writes a screenshot whose pixels are checked. Skipped where xvfb-run is not installed.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/Rgb.h"

// Launches the built game as a child process and judges it from outside, by its exit code, its
// stderr text, the files it leaves and the pixels of its screenshot. The fixture gives each test a
// scratch folder and a ready argument list; run() spawns the command with an edited copy of this
// process's environment, waits for it and returns a Finished. Tests that need a window first skip
// without xvfb-run and then put it in front of the game's arguments, while the tests of failed
// starts run the executable directly. Runs within one test share stdout.txt and stderr.txt, so
// each run overwrites the output of the one before.
extern char** environ;

namespace tenacts::testing {
namespace {

namespace fs = std::filesystem;

/// How far a pixel may stray from the colour drawn (blending and rounding).
constexpr int kTolerance = 6;

// The default suits flat fills. The caption count passes 40 instead, so that glyph pixels slightly
// off pure white still count.
bool near(Rgb a, Rgb b, int tolerance = kTolerance) {
    return closeTo(a, b, tolerance);
}

// Looks through PATH for an executable entry of that name. An unset PATH reads as an empty list
// and gives false.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry, as in "/usr/bin::/bin", is passed over instead of standing for the
        // current folder.
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// How a child ended: its exit status, or 128 plus the signal number if it was killed, with its
// stderr text in errors.
struct Finished {
    // Stays -1 when the program could not be spawned; a real exit status lies in 0 to 255, so the
    // two cannot be confused.
    int code = -1;
    std::string errors;
};

/// Runs a program (no shell) with the environment changed as given ("NAME=value" sets, "NAME" removes),
/// its stdout and stderr in files of `dir`.
Finished run(const std::vector<std::string>& args, const std::vector<std::string>& envChanges,
             const fs::path& dir) {
    // The changes go into a copy, so they reach the child and leave this process's own environment
    // as it was.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& change : envChanges) {
        // For a bare name find() gives npos and substr() then takes the whole string, so both
        // forms yield the name.
        const std::string name = change.substr(0, change.find('='));
        // The '=' belongs to the comparison: "DISPLAY" removes "DISPLAY=:0" but leaves
        // "WAYLAND_DISPLAY=..." alone. Removing before adding keeps a name from appearing twice.
        std::erase_if(env, [&](const std::string& v) { return v.rfind(name + "=", 0) == 0; });
        if (change.find('=') != std::string::npos) env.push_back(change);
    }
    // These pointers borrow the strings of args. The cast only satisfies the signature of
    // posix_spawnp, which does not change the strings.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Taken only after env has its last entry, because a later push_back could move the strings
    // and leave the pointers dangling.
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);

    const fs::path out = dir / "stdout.txt";
    const fs::path err = dir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC gives a second run in the same folder empty files to start with. With files in place
    // of pipes, a talkative child cannot block on a full pipe while this process waits for it.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Finished result;
    // A name without a slash, such as xvfb-run, is searched for on PATH. Failure comes back as the
    // return value, not through errno.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    // Done before the result is looked at, so that the early return releases the actions too.
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.errors = "cannot start " + args[0];
        return result;
    }
    int status = 0;
    // stderr.txt is read only after this, when the child has finished writing.
    waitpid(pid, &status, 0);
    // The shell's convention for signals: a child killed by SIGSEGV (11) gives 139, which no
    // expected code here equals.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(err);
    result.errors.assign(std::istreambuf_iterator<char>(in), {});
    return result;
}

// Gives each test its own folder, with a data folder inside for the game's save files.
class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes running at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() / ("tenacts-desktop-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so an earlier failed run may have left a folder of this name.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        // A failed test keeps its folder, so the screenshot and the child's output can be looked
        // at.
        if (!HasFailure()) fs::remove_all(dir);
    }

    // The order is relied on: tests overwrite index 0 (the executable), 4 (the scene name) and 6
    // (the data folder) in the result. New fixed arguments belong after these; those in `more` go
    // last.
    std::vector<std::string> game(std::vector<std::string> more) const {
        // The scene comes from tests/data as its assets folder: tests/data/scenes/desktop-test.json.
        std::vector<std::string> args{TENACTS_EXECUTABLE};
        for (std::string a : {"--assets", TENACTS_TEST_DATA, "--scene", "desktop-test", "--data-dir"}) {
            args.push_back(a);
        }
        args.push_back((dir / "data").string());
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    fs::path dir;
};

// Checks go from coarse to fine: exit code, file, picture size, then single pixels. The early ones
// are fatal because the later ones build on them.
TEST_F(DesktopWindow, DrawsTheSceneIntoItsScreenshot) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb)";
    const fs::path shot = dir / "shot.png";
    const fs::path recording = dir / "played.txt";
    // -a lets xvfb-run pick a free display number, so parallel runs do not collide; -s hands the
    // screen size and depth to the X server.
    std::vector<std::string> args{"xvfb-run", "-a", "-s", "-screen 0 1280x720x24"};
    for (const std::string& a :
         game({"--screenshot", shot.string(), "--frames", "3", "--record", recording.string()})) {
        args.push_back(a);
    }
    // Sound is not what this looks at; a machine without a sound server must not matter. The system's
    // X and session-bus libraries keep a few bytes to the end of any SDL program, which a sanitized build
    // would report as leaks of ours; our own code's leaks are caught by the in-process suites.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options are separated by colons and a later one wins, so the caller's settings stay and only
    // leak detection is overridden: "a=1" becomes "ASAN_OPTIONS=a=1:detect_leaks=0".
    const std::string noLeakCheck =
        std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    const Finished done = run(args, {"SDL_AUDIODRIVER=dummy", noLeakCheck}, dir);
    ASSERT_EQ(done.code, 0) << done.errors;
    ASSERT_TRUE(fs::exists(shot)) << done.errors;
    EXPECT_TRUE(fs::exists(recording));

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // A fixed pixel format lets the shifts below find red, green and blue whatever layout the PNG
    // was loaded in.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr) << SDL_GetError();
    // The pixel reader below checks no bounds, so the size has to be right before any point is
    // read.
    ASSERT_EQ(image->w, 1280);
    ASSERT_EQ(image->h, 720);
    auto pixel = [&](int x, int y) {
        // pitch is the row length in bytes, padding included; divided by 4 it is the step in
        // pixels from one row to the next, which need not equal the width.
        const Uint32 v = static_cast<const Uint32*>(image->pixels)[y * (image->pitch / 4) + x];
        return Rgb{static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
                   static_cast<int>(v & 0xff)};
    };
    const Rgb background{0x20, 0x40, 0x60};
    const Rgb white{255, 255, 255};
    // 72 pixels per world unit, the origin at (640, 360): see the scene file.
    const struct {
        // Worked for the disc: 6 * 72 = 432 pixels left of the origin puts its middle at (208,
        // 360). The point (268, 300) is 60 pixels off on both axes, about 85 from the middle, so
        // it falls outside the disc but inside its square.
        const char* what;
        int x;
        int y;
        Rgb color;
    } expected[] = {
        {"the red box's middle", 640, 360, {255, 0, 0}},
        {"the red box, near its corner", 640 - 130, 360 + 130, {255, 0, 0}},
        {"the red box's outline", 640 + 144, 360, white},
        {"beside the red box", 640 + 160, 360, background},
        {"the blue disc", 640 - 6 * 72, 360, {0, 0, 255}},
        {"the blue disc's square, outside the disc", 640 - 6 * 72 + 60, 360 - 60, background},
        {"the green diamond", 640 + 6 * 72 + 60, 360, {0, 255, 0}},
        {"the green diamond's square, outside the diamond", 640 + 6 * 72 + 60, 360 - 60, background},
        {"the yellow corner widget", 50, 30, {255, 255, 0}},
        {"the background in the far corner", 1275, 715, background},
    };
    for (const auto& e : expected) {
        // Not fatal, so one run names every point that is off.
        EXPECT_TRUE(near(pixel(e.x, e.y), e.color))
            << e.what << " at " << e.x << "," << e.y << ": " << pixel(e.x, e.y);
    }
    // The caption above the box is drawn in white somewhere on its line, and nowhere far from it.
    int lit = 0;
    // 252 pixels is 3.5 world units above the origin, so this covers rows 78 to 137 around the
    // caption's line.
    for (int y = 360 - 252 - 30; y < 360 - 252 + 30; ++y) {
        for (int x = 540; x < 740; ++x) lit += near(pixel(x, y), white, 40) ? 1 : 0;
    }
    // The searched area is 200 by 60, so over 100 of 12000 pixels must be close to white; the
    // exact glyph shapes do not matter.
    EXPECT_GT(lit, 100);
    SDL_FreeSurface(image);
}

/// The screenshot's pixels, read back as RGB.
class Picture {
public:
    // If loading or converting fails, image_ stays null and nothing is thrown. Callers must check
    // loaded() before at() or count(), which both dereference it.
    explicit Picture(const fs::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            image_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (image_) SDL_FreeSurface(image_);
    }
    // The surface has one owner; a copy would free it a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool loaded() const { return image_ != nullptr; }
    // x and y must lie inside the picture, as no bounds are checked.
    Rgb at(int x, int y) const {
        const Uint32 v = static_cast<const Uint32*>(image_->pixels)[y * (image_->pitch / 4) + x];
        return Rgb{static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
                   static_cast<int>(v & 0xff)};
    }
    /// Pixels of that colour above the notice strip.
    int count(Rgb color) const {
        int n = 0;
        // The last 40 rows are left out, so in a picture 720 high rows 0 to 679 count and a notice
        // at the bottom cannot add to the number.
        for (int y = 0; y < image_->h - 40; ++y) {
            for (int x = 0; x < image_->w; ++x) n += near(at(x, y), color) ? 1 : 0;
        }
        return n;
    }

private:
    SDL_Surface* image_ = nullptr;
};

// xvfb-run takes its own options first and treats the rest as the command, so the game's arguments
// must follow them.
std::vector<std::string> underXvfb(const std::vector<std::string>& game) {
    std::vector<std::string> args{"xvfb-run", "-a", "-s", "-screen 0 1280x720x24"};
    args.insert(args.end(), game.begin(), game.end());
    return args;
}

// Silent audio and no leak report, as changes for run(); the caller's other sanitizer options are
// kept.
std::vector<std::string> quietEnvironment() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {"SDL_AUDIODRIVER=dummy",
            std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0"};
}

// The headless report tells on which frame the exit was taken, and two desktop runs stop on either
// side of it. With the exit on frame 150 they last 151 and 152 frames: the first must still show
// the walk, the second the empty scene. A desktop loop one frame early or late fails one of the
// two.
TEST_F(DesktopWindow, PlaysAnInputScriptFrameForFrameAsAHeadlessRunDoes) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb)";
    const fs::path script = dir / "walk.txt";
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // child reads it.
    std::ofstream(script) << "0 press right\n1.0 hold jump 0.3\n4 release right\n";
    const std::string assets = std::string(TENACTS_TEST_DATA) + "/headless";
    // Both kinds of run start from these arguments, so they get the same scene and the same input.
    const std::vector<std::string> walk{TENACTS_EXECUTABLE, "--assets",     assets, "--scene", "walk",
                                        "--input",          script.string()};

    // Headless, the walk reaches its exit on some frame; its picture is the last of the walk.
    std::vector<std::string> headless = walk;
    for (const char* a : {"--headless", "--seconds", "5", "--data-dir"}) headless.push_back(a);
    // The headless and desktop runs get separate data folders, so nothing saved by the first can
    // change the others.
    headless.push_back((dir / "headless").string());
    headless.push_back("--report");
    headless.push_back((dir / "report.json").string());
    const Finished ran = run(headless, quietEnvironment(), dir);
    ASSERT_EQ(ran.code, 0) << ran.errors;
    long exitFrame = -1;
    const nlohmann::json report = nlohmann::json::parse(std::ifstream(dir / "report.json"));
    for (const auto& e : report["timeline"]) {
        // value() supplies an empty text for events that carry no scene.
        if (e.value("scene", "") == "end") exitFrame = e["frame"];
    }
    // Still -1 if the walk never reached its exit; the frame counts below would then mean nothing.
    ASSERT_GT(exitFrame, 0);

    const Rgb white{255, 255, 255};
    for (const long frames : {exitFrame + 1, exitFrame + 2}) {
        SCOPED_TRACE(frames);
        const fs::path shot = dir / ("frame-" + std::to_string(frames) + ".png");
        std::vector<std::string> desktop = walk;
        for (const std::string& a :
             {std::string("--screenshot"), shot.string(), std::string("--frames"), std::to_string(frames),
              std::string("--data-dir"), (dir / "desktop").string()}) {
            desktop.push_back(a);
        }
        const Finished done = run(underXvfb(desktop), quietEnvironment(), dir);
        ASSERT_EQ(done.code, 0) << done.errors;
        const Picture picture(shot);
        ASSERT_TRUE(picture.loaded()) << IMG_GetError();
        // The character is a white box; the scene after the exit is empty.
        if (frames == exitFrame + 1) {
            EXPECT_GT(picture.count(white), 1000) << "the walk's last frame still shows the character";
        } else {
            EXPECT_EQ(picture.count(white), 0) << "the next frame is the scene after the exit";
        }
    }
}

// A data folder that cannot be written must not stop the game: it exits with 0, warns on stderr
// and shows a notice.
TEST_F(DesktopWindow, TellsThePlayerOnScreenWhenProgressCannotBeSavedAndPlaysOn) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb)";
    const fs::path shot = dir / "shot.png";
    std::vector<std::string> args = game({"--screenshot", shot.string(), "--frames", "2"});
    args[6] = "/proc";  // the --data-dir value: a folder nobody can make files in
    const Finished done = run(underXvfb(args), quietEnvironment(), dir);
    ASSERT_EQ(done.code, 0) << done.errors;
    EXPECT_NE(done.errors.find("Progress will not be saved"), std::string::npos) << done.errors;
    const Picture picture(shot);
    ASSERT_TRUE(picture.loaded()) << IMG_GetError();
    const Rgb background{0x20, 0x40, 0x60};
    EXPECT_TRUE(near(picture.at(1275, 400), background));
    // An ordinary run of this scene shows plain background at this same point, so a different
    // colour here comes from the notice.
    EXPECT_FALSE(near(picture.at(1275, 715), background)) << "a notice strip runs along the bottom";
}

// No --data-dir is given, which is the case under test, so game() cannot build these arguments.
TEST_F(DesktopWindow, AScreenshotRunWithoutADataFolderLeavesThePlayersSaveAlone) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb)";
    std::vector<std::string> args{TENACTS_EXECUTABLE, "--assets",     TENACTS_TEST_DATA,          "--scene",
                                  "desktop-test",     "--screenshot", (dir / "shot.png").string()};
    std::vector<std::string> env = quietEnvironment();
    // Both places where a default data folder could go are moved into the test's folder. That
    // keeps the real save out of reach and makes any folder the game creates visible here.
    env.push_back("XDG_DATA_HOME=" + (dir / "xdg").string());
    env.push_back("HOME=" + (dir / "home").string());
    const Finished done = run(underXvfb(args), env, dir);
    ASSERT_EQ(done.code, 0) << done.errors;
    // Shows that the run did its work, so the missing folders below are not just the result of a
    // run that did nothing.
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
    EXPECT_FALSE(fs::exists(dir / "xdg" / "tenacts"));
    EXPECT_FALSE(fs::exists(dir / "home" / ".local"));
}

TEST_F(DesktopWindow, ExitsWithAClearCodeWhenItCannotStart) {
    // No display to talk to: an X11 build of SDL cannot open anything.
    const std::vector<std::string> noDisplay{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11"};
    std::vector<std::string> unknownScene = game({});
    // Index 4 is the value of --scene in the list game() builds.
    unknownScene[4] = "no-such-scene";
    const struct {
        const char* what;
        std::vector<std::string> args;
        int code;
        const char* message;
    } cases[] = {
        {"no display", game({}), 6, "cannot open a window"},
        {"an unknown scene, found before any window opens", unknownScene, 4,
         "unknown scene \"no-such-scene\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The unknown scene is also run without a display. Getting 4 and not 6 proves that the
        // scene is looked up before a window is tried.
        const Finished done = run(c.args, noDisplay, dir);
        EXPECT_EQ(done.code, c.code) << done.errors;
        EXPECT_NE(done.errors.find(c.message), std::string::npos) << done.errors;
    }
}

TEST_F(DesktopWindow, ExitsWithAClearCodeWhenItsModuleIsMissing) {
    // The same executable under another name in a folder of its own (a link: the file is large), where no
    // desktop module lies beside it. A headless run never needs the module.
    const fs::path folder = fs::path(TENACTS_EXECUTABLE).parent_path() / dir.filename();
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::error_code ec;
    // The error_code form does not throw, so the folder can be removed before the test is skipped.
    fs::create_hard_link(TENACTS_EXECUTABLE, folder / "tenacts", ec);
    if (ec) {
        fs::remove_all(folder);
        GTEST_SKIP() << "cannot link the executable: " << ec.message();
    }
    std::vector<std::string> args = game({});
    args[0] = (folder / "tenacts").string();
    const Finished desktop = run(args, {}, dir);
    std::vector<std::string> headless = args;
    // Inserted right after the program name; the rest of the command is the same as in the desktop
    // run.
    headless.insert(headless.begin() + 1, {"--headless", "--seconds", "0.1"});
    const Finished headlessRun = run(headless, {}, dir);
    // TearDown does not know this folder, so it goes before the checks. Each Finished already
    // holds its own copy of stderr.
    fs::remove_all(folder);

    // The same code as for a missing display; only the message tells the two apart.
    EXPECT_EQ(desktop.code, 6) << desktop.errors;
    EXPECT_NE(desktop.errors.find("the desktop cannot start"), std::string::npos) << desktop.errors;
    EXPECT_NE(desktop.errors.find("tenacts-desktop.so"), std::string::npos) << desktop.errors;
    EXPECT_EQ(headlessRun.code, 0) << headlessRun.errors;
}

}  // namespace
}  // namespace tenacts::testing
