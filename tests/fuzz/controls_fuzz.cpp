// SPDX-License-Identifier: MIT
// Arbitrary bytes as controls.json: reading never crashes or throws, and a file it refuses leaves the
// default controls and an error naming the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
    std::string error;
    const Controls controls = Controls::load(file, error);
    if (!error.empty() && error.rfind(file.string(), 0) != 0) std::abort();
    (void)controls.actionsForKey("Space");
    return 0;
}
