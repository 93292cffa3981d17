// SPDX-License-Identifier: MIT
// Arbitrary bytes as the preferences file. A file the store refuses is moved aside byte for byte and the
// store starts empty; one it accepts survives a change, a flush and a reopen with every value it held.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/services/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tenacts;
    static const fs::path folder =
        fs::temp_directory_path() / ("tenacts-prefs-fuzz-" + std::to_string(::getpid()));
    static LogCapture quiet;
    quiet.clear();
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "preferences.json";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;

    PreferencesStore store;
    if (!store.open(file)) std::abort();
    if (!fs::exists(file)) {
        // Refused: the only other file is the copy set aside, exactly as it was.
        int copies = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (readAll(entry.path()) != bytes) std::abort();
            ++copies;
        }
        if (copies != 1 || !store.keys().empty()) std::abort();
        return 0;
    }
    const auto before = store.toJson();
    store.setInt("fuzz-probe", 7);
    if (!store.flush()) std::abort();
    PreferencesStore reopened;
    if (!reopened.open(file) || !fs::exists(file) || reopened.getInt("fuzz-probe") != 7) std::abort();
    auto after = reopened.toJson();
    after.erase("fuzz-probe");
    auto expected = before;
    expected.erase("fuzz-probe");
    if (after != expected) std::abort();
    return 0;
}
