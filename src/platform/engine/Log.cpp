// SPDX-License-Identifier: MIT
#include "platform/engine/Log.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/SafeText.h"

namespace tenacts {
namespace {

struct SinkEntry {
    int handle;
    Log::Sink sink;
};

std::vector<SinkEntry>& sinks() {
    static std::vector<SinkEntry> list;
    return list;
}

int nextHandle = 1;

}  // namespace

void Log::write(std::string_view line) {
    // Lines quote files and names from outside; every sink (the report, the terminal) gets them safe.
    if (!isSafeText(line)) {
        const std::string safe = safeText(line);
        write(safe);
        return;
    }
    // Copy so that a sink may add or remove sinks while being called.
    const auto snapshot = sinks();
    for (const auto& entry : snapshot) entry.sink(line);
}

int Log::addSink(Sink sink) {
    const int handle = nextHandle++;
    sinks().push_back({handle, std::move(sink)});
    return handle;
}

void Log::removeSink(int handle) {
    auto& list = sinks();
    std::erase_if(list, [handle](const SinkEntry& e) { return e.handle == handle; });
}

LogCapture::LogCapture()
    : handle_(Log::addSink([this](std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() {
    Log::removeSink(handle_);
}

bool LogCapture::contains(std::string_view line) const {
    return count(line) > 0;
}

int LogCapture::count(std::string_view line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace tenacts
