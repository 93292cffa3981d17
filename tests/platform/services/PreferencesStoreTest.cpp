// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/PreferencesStore.h"

namespace tenacts {
namespace {

namespace fs = std::filesystem;
using FlushStep = PreferencesStore::FlushStep;

// Tests PreferencesStore, which keeps named ints, floats and strings in memory and saves them as
// one JSON file, and the functions that pick the data folder. A test typically opens a store on a
// file in its own folder, changes values, flushes, and opens a second store to see what reached
// the disk. Broken, torn or blocked files are made with plain file calls that bypass the store.
// Failures inside a flush come from a static hook that is asked before each step. LogCapture holds
// the log lines, which linesMentioning counts.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes without the store's temp file and rename, so a test can plant broken or half-written
// content. The stream is closed on return, so the bytes can be read back at once.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// This must match the name the store writes to before its rename. += appends to the file name,
// giving preferences.json.tmp, where replace_extension would drop the .json.
fs::path tempFileOf(const fs::path& file) {
    auto temp = file;
    temp += ".tmp";
    return temp;
}

std::vector<fs::path> corruptCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("preferences.json.corrupt-")) {
            found.push_back(entry.path());
        }
    }
    // A directory iterator gives entries in no fixed order, so they are sorted to make the result
    // repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

// Counts the log lines that contain all the given parts, in whatever order they appear. Tests name
// the parts that matter and stay independent of the wording between them.
int linesMentioning(const LogCapture& log, std::initializer_list<std::string> parts) {
    return static_cast<int>(
        std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
            return std::all_of(parts.begin(), parts.end(),
                               [&](const std::string& part) { return line.find(part) != std::string::npos; });
        }));
}

// Log lines go into the JSON report, which refuses bytes that are not UTF-8.
bool reportCanHold(const std::vector<std::string>& lines) {
    try {
        // dump() is strict by default and throws when a string is not valid UTF-8, which makes it
        // the check itself; its text is not needed.
        static_cast<void>(nlohmann::json(lines).dump());
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// Comparing with == would call 0.0f and -0.0f equal, so a lost sign would go unnoticed.
bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// A fresh folder per test. The fault hook and folder permissions are put back even when a test stops early.
class PreferencesFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter keeps tests in one process apart and the process id keeps parallel test runs
        // apart.
        static int next = 0;
        folder_ = fs::path(::testing::TempDir()) /
                  ("tenacts-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }

    void TearDown() override {
        PreferencesStore::setFlushFaultForTesting({});
        std::error_code ignored;
        // Permissions come back before anything is deleted, because a folder without write
        // permission cannot be emptied. The top folder is first, since it must be readable for the
        // walk below it. Errors go to ignored so that a failed clean-up does not throw out of
        // TearDown.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored)) {
            if (entry.is_directory(ignored)) {
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            }
        }
        fs::remove_all(folder_, ignored);
    }

    fs::path file() const { return preferencesFile(folder_); }

    fs::path folder_;
};

TEST_F(PreferencesFile, RoundTripsEveryKindBitExactly) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"i.zero", 0},
        {"i.one", 1},
        {"i.negative", -17},
        {"i.max", std::numeric_limits<int>::max()},
        {"i.min", std::numeric_limits<int>::min()},
    };
    // 0.1f and 1.0f / 3.0f come back unchanged only if enough digits are written. -0.0f shows
    // whether the sign is kept, and denorm_min() whether the smallest value is rounded to zero.
    const std::vector<std::pair<std::string, float>> floats = {
        {"f.zero", 0.0f},
        {"f.negativeZero", -0.0f},
        {"f.whole", 2.0f},
        {"f.tenth", 0.1f},
        {"f.third", 1.0f / 3.0f},
        {"f.negative", -41.75f},
        {"f.large", 1e10f},
        {"f.tiny", 1e-10f},
        {"f.max", std::numeric_limits<float>::max()},
        {"f.lowest", std::numeric_limits<float>::lowest()},
        {"f.smallestNormal", std::numeric_limits<float>::min()},
        {"f.denormal", std::numeric_limits<float>::denorm_min()},
    };
    // The explicit length of 3 in s.nul keeps the zero byte and the b behind it, so the test
    // covers a value that a C string would cut short.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"s.empty", ""},
        {"s.rank", "PERFECT"},
        {"s.unicode", "ñandú 日本語 🎮"},
        {"s.utf8Edges", "\xc2\x80 \xed\x9f\xbf \xef\xbf\xbf \xf4\x8f\xbf\xbf"},
        {"s.escapes", "quote \" backslash \\ newline \n tab \t bell \x07 delete \x7f"},
        {"s.nul", std::string("a\0b", 3)},
    };

    PreferencesStore written;
    ASSERT_TRUE(written.open(file()));
    for (const auto& [key, value] : ints) written.setInt(key, value);
    for (const auto& [key, value] : floats) written.setFloat(key, value);
    for (const auto& [key, value] : strings) written.setString(key, value);
    // Keys differing only in case are different keys, here of different kinds.
    written.setInt("Star3", 1);
    written.setString("star3", "lower");
    written.setFloat("STAR3", 0.5f);
    written.setString("ключ ✓", "unicode key");
    ASSERT_TRUE(written.flush());
    EXPECT_FALSE(written.dirty());

    PreferencesStore read;
    ASSERT_TRUE(read.open(file()));
    EXPECT_EQ(read.keys(), written.keys());
    // The fallback 12345 is none of the stored values, so a missing key or a value of the wrong
    // kind cannot pass as a correct read.
    for (const auto& [key, value] : ints) EXPECT_EQ(read.getInt(key, 12345), value) << key;
    for (const auto& [key, value] : floats) {
        EXPECT_TRUE(sameBits(read.getFloat(key, 12345.0f), value)) << key << " read " << read.getFloat(key);
        // Still a float, even when it is whole.
        EXPECT_EQ(read.getInt(key, 12345), 12345) << key;
    }
    for (const auto& [key, value] : strings) EXPECT_EQ(read.getString(key, "fallback"), value) << key;
    EXPECT_EQ(read.getInt("Star3"), 1);
    EXPECT_EQ(read.getString("star3"), "lower");
    EXPECT_EQ(read.getFloat("STAR3"), 0.5f);
    EXPECT_FALSE(read.hasKey("sTAR3"));
    EXPECT_EQ(read.getString("ключ ✓"), "unicode key");

    // The file is plain JSON and says what the report says.
    const auto text = readBytes(file());
    EXPECT_EQ(nlohmann::json::parse(text), written.toJson());
    // The decimal point tells a whole float from an int in the file. Written as plain 2, f.whole
    // would come back as an int and getFloat would return its fallback.
    EXPECT_NE(text.find("\"f.whole\": 2.0"), std::string::npos) << text;
}

TEST(PreferencesValues, MissingKeysAndKeysOfAnotherKindReadAsTheFallback) {
    // This store is never opened, so values can be used with no file behind it.
    PreferencesStore store;
    store.setInt("int", 5);
    store.setFloat("float", 1.5f);
    store.setString("string", "text");

    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getFloat("missing"), 0.0f);
    EXPECT_EQ(store.getString("missing"), "");
    EXPECT_EQ(store.getInt("Int", -1), -1);

    // Numbers are not converted between kinds: the int 5 does not read as 5.0f, nor 1.5f as 1.
    EXPECT_EQ(store.getInt("float", -1), -1);
    EXPECT_EQ(store.getInt("string", -1), -1);
    EXPECT_EQ(store.getFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.getFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(store.getString("int", "fallback"), "fallback");
    EXPECT_EQ(store.getString("float", "fallback"), "fallback");

    // A write replaces a value of any kind.
    store.setString("int", "now text");
    EXPECT_EQ(store.getInt("int", -1), -1);
    EXPECT_EQ(store.getString("int"), "now text");
}

TEST_F(PreferencesFile, DeleteKeyAndDeleteAllReachTheFile) {
    PreferencesStore store;
    ASSERT_TRUE(store.open(file()));
    store.setInt("LevelNum", 7);
    store.setString("LevelRank3", "GOLD");
    store.setFloat("MusicVolumeA", 0.5f);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(store.hasKey("LevelNum"));
    EXPECT_FALSE(store.hasKey("levelnum"));

    // Deleting changes memory at once, but the file follows only with the flush, so the result is
    // checked through a second store.
    store.deleteKey("LevelRank3");
    EXPECT_FALSE(store.hasKey("LevelRank3"));
    EXPECT_EQ(store.getString("LevelRank3"), "");
    ASSERT_TRUE(store.flush());
    PreferencesStore afterDelete;
    ASSERT_TRUE(afterDelete.open(file()));
    EXPECT_EQ(afterDelete.keys(), (std::vector<std::string>{"LevelNum", "MusicVolumeA"}));

    store.deleteAll();
    EXPECT_TRUE(store.keys().empty());
    EXPECT_EQ(store.getInt("LevelNum"), 0);
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.flush());
    PreferencesStore afterReset;
    ASSERT_TRUE(afterReset.open(file()));
    EXPECT_TRUE(afterReset.keys().empty());
}

TEST_F(PreferencesFile, OnlyRealChangesMakeTheStoreDirty) {
    PreferencesStore store;
    ASSERT_TRUE(store.open(file()));
    EXPECT_FALSE(store.dirty());
    // Storing 0 under a missing key is a real change, although getInt would have returned 0
    // anyway, because the key now exists.
    store.setInt("Mute", 0);
    store.setFloat("EffectVolumA", 0.0f);
    store.setString("LevelRank1", "GOLD");
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.flush());

    // Components write back settings they have just read; that must not cost a write.
    store.setInt("Mute", 0);
    store.setFloat("EffectVolumA", 0.0f);
    store.setString("LevelRank1", "GOLD");
    store.deleteKey("missing");
    EXPECT_FALSE(store.dirty());

    // Each change acts on the store as the one before left it, so the order matters: the rank has
    // to be there before it can be deleted, and the reset still finds the two remaining keys. The
    // first entry needs a bitwise comparison, as -0.0f == 0.0f is true.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"negative zero over zero", [&] { store.setFloat("EffectVolumA", -0.0f); }},
        {"same number, other kind", [&] { store.setFloat("Mute", 0.0f); }},
        {"another rank", [&] { store.setString("LevelRank1", "SILVER"); }},
        {"a deleted key", [&] { store.deleteKey("LevelRank1"); }},
        {"reset", [&] { store.deleteAll(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.flush());
    }
    // The store is already empty here, so a second reset changes nothing and must not cost a
    // write.
    store.deleteAll();
    EXPECT_FALSE(store.dirty());
}

TEST(PreferencesValues, RefusesWhatTheFileCouldNotHold) {
    PreferencesStore store;
    store.setFloat("volume", 0.5f);
    store.setString("rank", "GOLD");
    LogCapture log;

    // JSON has no number for NaN or infinity, so these are turned away when set instead of
    // spoiling the file at the next flush.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
        store.setFloat("volume", bad);
    }
    const std::vector<std::string> notUtf8 = {
        "\xff",              // never a UTF-8 byte
        "\x80",              // continuation without a lead
        "\xe6\x97",          // cut short
        "\xc0\xaf",          // overlong "/"
        "\xed\xa0\x80",      // surrogate
        "\xf4\x90\x80\x80",  // past U+10FFFF
    };
    for (const auto& bad : notUtf8) {
        store.setString("rank", bad);
        // Keys go into the file as well, so the same bytes are tried as a key and not just as a
        // value.
        store.setInt(bad, 1);
    }

    EXPECT_EQ(store.getFloat("volume"), 0.5f);
    EXPECT_EQ(store.getString("rank"), "GOLD");
    // keys() is sorted and does not follow the order of writing: volume was set first but comes
    // second.
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"rank", "volume"}));
    // Each refused call logs one line: 3 floats, then a value and a key for each of the 6 strings,
    // 3 + 2 * 6 = 15.
    EXPECT_EQ(linesMentioning(log, {"PREFS REFUSED"}), static_cast<int>(3 + 2 * notUtf8.size()));
    // The refusal itself must not copy the bad bytes into the log, or the report could not be
    // written.
    EXPECT_TRUE(reportCanHold(log.lines()));
}

struct CorruptCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    std::string name;
    std::string bytes;
    // A piece of the text the log line must contain to say what was wrong with the file.
    std::string reason;

    // googletest finds this by argument lookup and prints the name; otherwise a failure could put
    // the raw broken bytes into the output.
    friend void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }
};

// Valid JSON is not enough: the file must be one flat object of ints, floats and strings, each key
// once. One bad entry rejects the whole file, so the good LevelNum in NestedObject is not kept
// either. The number cases lie just past a limit: 2147483648 is one more than the largest int,
// -2147483649 one less than the smallest, and 1e39 is above the largest float, about 3.4e38.
std::vector<CorruptCase> corruptCases() {
    return {
        {"Truncated", R"({"LevelNum": 3, "Star1": )", "not valid JSON"},
        {"Empty", "", "empty"},
        {"BinaryGarbage", std::string("\x00\xff\xfe\x89PNG\r\n\x1a\n\x00\x00", 12), "not valid JSON"},
        {"NotUtf8", "{\"LevelRank1\": \"\xff\xfe\"}", "not valid JSON"},
        {"TrailingGarbage", R"({"Star1": 1} and more)", "not valid JSON"},
        {"NotAnObject", "[1, 2, 3]", "instead of an object"},
        {"BareNumber", "7", "instead of an object"},
        {"NestedObject", R"({"LevelNum": 3, "settings": {"Mute": 1}})", "key 'settings' holds an object"},
        {"NestedArray", R"({"Stars": [1, 0]})", "key 'Stars' holds an array"},
        {"Null", R"({"Mute": null})", "key 'Mute' holds null"},
        {"NullUnderUnicodeKey", R"({"ключ": null})", "key 'ключ' holds null"},
        {"Boolean", R"({"Mute": true})", "key 'Mute' holds true or false"},
        {"IntegerAboveInt", R"({"Tdead": 2147483648})", "key 'Tdead' holds an integer out of range"},
        {"IntegerBelowInt", R"({"Tdead": -2147483649})", "key 'Tdead' holds an integer out of range"},
        {"IntegerPast64Bits", R"({"Tdead": 123456789012345678901234567890})", "out of range"},
        {"FloatPastFloat", R"({"EffectVolumA": 1e39})", "out of float range"},
        {"RepeatedKey", R"({"Star1": 1, "Star1": 0})", "key 'Star1' appears twice"},
    };
}

class CorruptFile : public PreferencesFile, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFile, IsMovedAsideAndTheStoreStartsEmpty) {
    const auto& corrupt = GetParam();
    writeBytes(file(), corrupt.bytes);
    LogCapture log;

    PreferencesStore store;
    // A broken file is no failure to open as long as it could be moved aside; the store is then
    // bound to the now free name.
    ASSERT_TRUE(store.open(file()));
    EXPECT_TRUE(store.keys().empty());
    EXPECT_EQ(store.file(), file());
    EXPECT_FALSE(fs::exists(file()));

    const auto copies = corruptCopies(folder_);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readBytes(copies[0]), corrupt.bytes);
    // The player gets a single line that names both the old and the new path and the reason.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(linesMentioning(log, {"PREFS CORRUPT", file().string(), copies[0].string(), corrupt.reason}), 1)
        << log.lines()[0];
    EXPECT_TRUE(reportCanHold(log.lines())) << log.lines()[0];

    // The game saves to a fresh file and leaves the copy for the player.
    store.setInt("LevelNum", 2);
    ASSERT_TRUE(store.flush());
    // Saving must go to the fresh file and leave the copy's bytes as they were.
    EXPECT_EQ(readBytes(copies[0]), corrupt.bytes);
    PreferencesStore reread;
    ASSERT_TRUE(reread.open(file()));
    EXPECT_EQ(reread.getInt("LevelNum"), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CorruptFile, ::testing::ValuesIn(corruptCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(PreferencesFile, NeverOverwritesAnEarlierCorruptCopy) {
    // Take the names that a move in the next few seconds would try first.
    std::vector<std::pair<fs::path, std::string>> earlier;
    const std::time_t now = std::time(nullptr);
    // Copies are named after the UTC time in whole seconds. Taking the seconds from one before now
    // to three after means that the plain name is in use whichever of them the store falls into.
    for (std::time_t second = now - 1; second <= now + 3; ++second) {
        std::tm utc{};
        ::gmtime_r(&second, &utc);
        std::array<char, 32> stamp{};
        std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &utc);
        auto path = file();
        path += std::string(".corrupt-") + stamp.data();
        earlier.emplace_back(path, "earlier copy " + std::to_string(second));
        writeBytes(path, earlier.back().second);
    }

    PreferencesStore store;
    writeBytes(file(), "{broken");
    ASSERT_TRUE(store.open(file()));
    // This second break can fall into the same second as the first, so the store must step around
    // its own earlier copy too.
    writeBytes(file(), "{broken again");
    ASSERT_TRUE(store.open(file()));

    for (const auto& [path, bytes] : earlier) EXPECT_EQ(readBytes(path), bytes) << path;
    std::multiset<std::string> contents;
    for (const auto& copy : corruptCopies(folder_)) contents.insert(readBytes(copy));
    for (const auto& entry : earlier) {
        // One matching entry is taken out for each earlier copy, so what remains is what the store
        // added. Erasing by iterator removes a single entry, where erasing by value would also
        // hide duplicates.
        if (const auto found = contents.find(entry.second); found != contents.end()) contents.erase(found);
    }
    EXPECT_EQ(contents, (std::multiset<std::string>{"{broken", "{broken again"}));
}

TEST_F(PreferencesFile, StaysInMemoryWhenABrokenFileCannotBeMovedAside) {
    struct Case {
        const char* name;
        fs::path file;
        bool needsNonRoot;
    };
    // Root renames in a read-only folder anyway, so that case runs only for a normal user.
    const Case cases[] = {
        {"read-only folder", file(), true},
        {"a file where its folder should be", folder_ / "blocker" / "preferences.json", false},
    };
    writeBytes(folder_ / "blocker", "not a folder");
    writeBytes(file(), "{broken");
    // This comes after both files are written, since nothing can be created here afterwards. The
    // folder can still be listed and its files read, but a rename needs write permission on the
    // folder.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) continue;
        LogCapture log;
        PreferencesStore store;
        // Opening fails here, unlike with a broken file that could be moved, and the store is left
        // without a file name.
        EXPECT_FALSE(store.open(c.file));
        EXPECT_TRUE(store.file().empty());
        EXPECT_EQ(linesMentioning(log, {"PREFS CORRUPT", c.file.string(), "could not be moved aside"}), 1);

        // It plays on in memory and never writes over what it could not read.
        store.setInt("LevelNum", 4);
        EXPECT_EQ(store.getInt("LevelNum"), 4);
        // With no file to write to, flush has nothing to do and counts as a success.
        EXPECT_TRUE(store.flush());
        // Ten seconds are well past the delay for automatic saving, so a write by tick would show
        // in the checks after the loop.
        store.tick(10.0);
    }
    EXPECT_EQ(readBytes(file()), "{broken");
    EXPECT_EQ(readBytes(folder_ / "blocker"), "not a folder");
}

struct Interruption {
    const char* name;
    // The step at which the hook returns false, so the flush ends just before it is carried out.
    FlushStep step;
    // True once the rename is done: the new file already has its final name and just the sync of
    // the folder is missing.
    bool newVersionLands;

    friend void PrintTo(const Interruption& i, std::ostream* out) { *out << i.name; }
};

class InterruptedFlush : public PreferencesFile, public ::testing::WithParamInterface<Interruption> {};

TEST_P(InterruptedFlush, LeavesTheOldOrTheNewFileNeverATornOne) {
    PreferencesStore store;
    ASSERT_TRUE(store.open(file()));
    store.setInt("LevelNum", 3);
    store.setString("LevelRank2", "GOLD");
    store.setFloat("LevelBestTime2", 41.5f);
    ASSERT_TRUE(store.flush());
    const auto oldVersion = store.toJson();

    // Longer than the old file, so that a torn mix could pass for neither version.
    store.setInt("LevelNum", 4);
    store.deleteKey("LevelRank2");
    store.setString("LevelRank3", "PERFECT");
    for (int door = 1; door <= 50; ++door) store.setInt("Keydoor" + std::to_string(door), 1);
    const auto newVersion = store.toJson();

    std::vector<FlushStep> reached;
    // The hook is asked before each step, and false stops the flush there as a crash would.
    // reached shows that the flush got as far as the intended step and no further. The hook refers
    // to this test's locals, so it must be removed before they go.
    PreferencesStore::setFlushFaultForTesting([&](FlushStep step) {
        reached.push_back(step);
        return step != GetParam().step;
    });
    EXPECT_FALSE(store.flush());
    // The store stays dirty even where the new file is already in place, because a rename may be
    // lost in a power cut until the folder is synced.
    EXPECT_TRUE(store.dirty());
    ASSERT_FALSE(reached.empty());
    EXPECT_EQ(reached.back(), GetParam().step);
    PreferencesStore::setFlushFaultForTesting({});

    // The next start, after the crash.
    PreferencesStore restarted;
    ASSERT_TRUE(restarted.open(file()));
    EXPECT_EQ(restarted.toJson(), GetParam().newVersionLands ? newVersion : oldVersion);
    EXPECT_TRUE(corruptCopies(folder_).empty());
    EXPECT_FALSE(fs::exists(tempFileOf(file())));

    // Had the game lived on, its next flush would land the new version.
    ASSERT_TRUE(store.flush());
    PreferencesStore later;
    ASSERT_TRUE(later.open(file()));
    EXPECT_EQ(later.toJson(), newVersion);
}

INSTANTIATE_TEST_SUITE_P(AtEachStep, InterruptedFlush,
                         ::testing::Values(Interruption{"BeforeWritingTemp", FlushStep::WriteTemp, false},
                                           Interruption{"BeforeSyncingTemp", FlushStep::SyncTemp, false},
                                           Interruption{"BeforeRename", FlushStep::Rename, false},
                                           Interruption{"BeforeSyncingFolder", FlushStep::SyncFolder, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesFile, IgnoresAndRemovesATornTempFile) {
    PreferencesStore store;
    ASSERT_TRUE(store.open(file()));
    store.setInt("LevelNum", 5);
    store.setString("LevelRank4", "SILVER");
    ASSERT_TRUE(store.flush());
    const auto text = readBytes(file());
    // Half of a valid file is what a crash in the middle of writing could leave. The real file is
    // whole, so its values must win and the torn text must not be treated as a corrupt save.
    writeBytes(tempFileOf(file()), text.substr(0, text.size() / 2));

    LogCapture log;
    PreferencesStore restarted;
    ASSERT_TRUE(restarted.open(file()));
    EXPECT_EQ(restarted.toJson(), store.toJson());
    EXPECT_FALSE(fs::exists(tempFileOf(file())));
    EXPECT_TRUE(corruptCopies(folder_).empty());
    EXPECT_EQ(linesMentioning(log, {"PREFS removed stale temp file", tempFileOf(file()).string()}), 1);
}

TEST_F(PreferencesFile, FailedFlushKeepsTheOldFileAndStaysDirty) {
    struct Case {
        const char* name;
        bool needsNonRoot;
        // block makes the next flush in the file's folder fail, and unblock undoes it so that a
        // retry can succeed.
        std::function<void(const fs::path& file)> block;
        std::function<void(const fs::path& file)> unblock;
    };
    // The folder at the temp name holds another one, so it is not empty and a plain remove cannot
    // clear it away. /dev/full can be opened, but writing to it fails with "no space left", and
    // the link at the temp name sends the flush there.
    const Case cases[] = {
        // Root writes in a read-only folder anyway, so that case runs only for a normal user.
        {"read-only folder", true,
         [](const fs::path& f) {
             fs::permissions(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
         },
         [](const fs::path& f) { fs::permissions(f.parent_path(), fs::perms::owner_all); }},
        {"temp name taken by a folder", false,
         [](const fs::path& f) { fs::create_directories(tempFileOf(f) / "inside"); },
         [](const fs::path& f) { fs::remove_all(tempFileOf(f)); }},
        {"disk full", false, [](const fs::path& f) { fs::create_symlink("/dev/full", tempFileOf(f)); },
         [](const fs::path& f) { fs::remove(tempFileOf(f)); }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) continue;
        if (std::string(c.name) == "disk full" && !fs::exists("/dev/full")) continue;
        // Each case has a folder of its own, so one that goes wrong does not get in the way of the
        // next.
        const auto folder = folder_ / c.name;
        fs::create_directories(folder);
        const auto file = preferencesFile(folder);
        PreferencesStore store;
        ASSERT_TRUE(store.open(file));
        store.setInt("LevelNum", 3);
        ASSERT_TRUE(store.flush());
        const auto oldText = readBytes(file);

        store.setInt("LevelNum", 4);
        // The obstacle is set up after open(), which would otherwise meet it while it clears stale
        // temp files.
        c.block(file);
        LogCapture log;
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(store.dirty());
        // The old file must be intact after the failure, because it is the last good save.
        EXPECT_EQ(readBytes(file), oldText);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(linesMentioning(log, {"PREFS FLUSH FAILED '" + file.string() + "'"}), 1) << log.lines()[0];

        c.unblock(file);
        // No value is set again before the retry: the store has kept the change and is still
        // dirty.
        EXPECT_TRUE(store.flush());
        PreferencesStore reread;
        ASSERT_TRUE(reread.open(file));
        EXPECT_EQ(reread.getInt("LevelNum"), 4);
    }
}

TEST_F(PreferencesFile, CloseForgetsUnsavedValuesWithoutWriting) {
    PreferencesStore store;
    ASSERT_TRUE(store.open(file()));
    store.setInt("LevelNum", 3);
    ASSERT_TRUE(store.flush());
    store.setInt("LevelNum", 9);

    // close() does not save, so a caller that wants to keep its changes has to flush first. The 9
    // is lost and the 3 from the last flush stays.
    store.close();
    EXPECT_TRUE(store.file().empty());
    EXPECT_TRUE(store.keys().empty());
    EXPECT_FALSE(store.dirty());
    PreferencesStore reread;
    ASSERT_TRUE(reread.open(file()));
    EXPECT_EQ(reread.getInt("LevelNum"), 3);
}

TEST_F(PreferencesFile, TickFlushesOnceTheOldestChangeIsOlderThanTheDelay) {
    PreferencesStore store;
    ASSERT_TRUE(store.open(file()));
    // Time without unsaved changes does not count. These ten seconds write no file, and they do
    // not shorten the wait after the first change either.
    for (int second = 0; second < 10; ++second) store.tick(1.0);
    EXPECT_FALSE(fs::exists(file()));

    store.setInt("Tdead", 1);
    store.tick(2.0);
    // A later change does not push the save back, or a busy level would never save.
    store.setInt("Tdead", 2);
    // This makes 2.0 + 1.0 = 3.0 seconds since the first change, which is not yet enough; the next
    // 0.25 seconds bring the flush. The second change is only 1.25 seconds old by then, so the
    // wait runs from the first one.
    store.tick(1.0);
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_TRUE(store.dirty());

    store.tick(0.25);
    // The single flush saves the newest value, 2, even though the older change started the wait.
    EXPECT_FALSE(store.dirty());
    PreferencesStore reread;
    ASSERT_TRUE(reread.open(file()));
    EXPECT_EQ(reread.getInt("Tdead"), 2);
}

TEST_F(PreferencesFile, TickRetriesAFailedFlushOnlyAfterAnotherDelay) {
    PreferencesStore store;
    ASSERT_TRUE(store.open(file()));
    store.setInt("Tdead", 1);
    int attempts = 0;
    PreferencesStore::setFlushFaultForTesting([&](FlushStep step) {
        // Counting the first step alone counts each flush once, and returning false makes each of
        // them fail.
        if (step == FlushStep::WriteTemp) ++attempts;
        return false;
    });

    store.tick(3.5);
    EXPECT_EQ(attempts, 1);
    // These 120 frames are 2 seconds, too short for a new attempt. Together with the 1.5 seconds
    // below they make 3.5, which is enough. Without this wait a full disk would be tried again on
    // each frame.
    for (int frame = 0; frame < 120; ++frame) store.tick(1.0 / 60.0);
    EXPECT_EQ(attempts, 1);
    store.tick(1.5);
    EXPECT_EQ(attempts, 2);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid once the variable changes.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        // A variable that was not set must be removed again, since an empty value is not the same
        // as none.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly in the middle of another test's
    // change.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* name_;
    // Empty when the variable was not set before.
    std::optional<std::string> old_;
};

TEST(DataDirectory, PrefersXdgDataHomeThenHome) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        fs::path expected;
    };
    // An XDG_DATA_HOME that is unset, empty or relative is passed over in favour of HOME. When
    // HOME cannot be used either, the result is an empty path and not a folder relative to
    // wherever the game was started.
    const Case cases[] = {
        {"/data/xdg", "/home/ada", "/data/xdg/tenacts"},
        {nullptr, "/home/ada", "/home/ada/.local/share/tenacts"},
        {"", "/home/ada", "/home/ada/.local/share/tenacts"},
        {"relative/data", "/home/ada", "/home/ada/.local/share/tenacts"},
        {nullptr, "relative/home", ""},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        // Streaming a null char pointer is undefined, so unset values are printed as a word.
        EXPECT_EQ(dataDirectoryFor(c.xdgDataHome, c.home), c.expected)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

TEST_F(PreferencesFile, DefaultDataDirectoryIsCreated) {
    // Points the lookup into the test's own folder, so the data folder of the user who runs the
    // tests is not touched.
    const ScopedEnvironment xdg("XDG_DATA_HOME", (folder_ / "xdg").string());
    const auto dir = defaultDataDirectory();
    EXPECT_EQ(dir, folder_ / "xdg" / "tenacts");
    EXPECT_TRUE(fs::is_directory(dir));
    // The second call meets a folder that already exists, which must count as success.
    EXPECT_EQ(defaultDataDirectory(), dir);
    EXPECT_EQ(preferencesFile(dir), dir / "preferences.json");

    writeBytes(folder_ / "taken", "a file");
    LogCapture log;
    // A plain file can neither serve as the folder nor have one made inside it. The second path
    // starts with the first, so the search for the first path below finds both log lines.
    EXPECT_FALSE(ensureDataDirectory(folder_ / "taken"));
    EXPECT_FALSE(ensureDataDirectory(folder_ / "taken" / "tenacts"));
    EXPECT_EQ(linesMentioning(log, {"DATA DIR cannot create", (folder_ / "taken").string()}), 2);
}

}  // namespace
}  // namespace tenacts
