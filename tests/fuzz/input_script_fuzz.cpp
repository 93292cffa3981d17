// SPDX-License-Identifier: MIT
// Arbitrary bytes as an input script: reading never crashes, an error names the line and is safe to
// print, and a script it accepts writes out and reads back to the same changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/SafeText.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tenacts;
    constexpr float kFrame = 1.0f / 60.0f;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = InputScript::parse(text, "fuzz.txt", kFrame);
    if (!parsed.script) {
        if (parsed.error.rfind("fuzz.txt:", 0) != 0 || !isSafeText(parsed.error)) std::abort();
        return 0;
    }
    const long last = static_cast<long>(InputScript::kLongestScriptSeconds * 2 / kFrame) + 2;
    for (const auto& c : parsed.script->changes()) {
        if (c.frame < 0 || c.frame > last) std::abort();
    }
    const auto again = InputScript::parse(parsed.script->toText(kFrame), "again.txt", kFrame);
    if (!again.script || again.script->changes() != parsed.script->changes()) std::abort();
    return 0;
}
