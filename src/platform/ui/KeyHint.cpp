// SPDX-License-Identifier: MIT
#include "platform/ui/KeyHint.h"

#include "platform/engine/GameObject.h"
#include "platform/input/Controls.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/TextLabel.h"

namespace tenacts {

// Builds the hint in one pass from left to right, copying plain text and swapping each placeholder
// for a key name. Inserted names are not scanned again.
std::string KeyHint::fill(const std::string& format) {
    const Controls& controls = Controls::current();
    std::string out;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t open = format.find('{', at);
        // Without an opening brace, close becomes npos as well, so one test below ends the loop
        // for either missing brace.
        const std::size_t close = open == std::string::npos ? open : format.find('}', open);
        if (close == std::string::npos) break;
        out.append(format, at, open - at);
        const auto action = actionFromName(std::string_view(format).substr(open + 1, close - open - 1));
        if (action && !controls.keys(*action).empty()) {
            out += Controls::displayName(controls.keys(*action).front());
        } else {
            // A known action with no key bound also keeps its braces and name.
            out.append(format, open, close - open + 1);
        }
        at = close + 1;
    }
    // Copies the tail, including an unclosed brace.
    out.append(format, at, std::string::npos);
    return out;
}

// The text is worked out only here, so a key remapped meanwhile shows after the next enabling.
void KeyHint::onEnable() {
    const std::string text = fill(format);
    if (TextLabel* label = getComponent<TextLabel>()) label->setText(text);
    if (TextRenderer* world = getComponent<TextRenderer>()) world->setText(text);
}

}  // namespace tenacts
