// SPDX-License-Identifier: MIT
// Arbitrary bytes as controls.json: reading never crashes or throws, and a file it refuses leaves the
// default controls and problems that each name the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/input/Controls.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tenacts;
    namespace fs = std::filesystem;
    static const fs::path file =
        fs::temp_directory_path() / ("tenacts-controls-fuzz-" + std::to_string(::getpid()) + ".json");
    static LogCapture quiet;
    quiet.clear();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << std::string(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const Controls controls = Controls::load(file, problems);
    for (const std::string& problem : problems) {
        if (problem.rfind(file.string(), 0) != 0) std::abort();
    }
    (void)controls.actionsForKey("Space");
    return 0;
}
