// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tenacts {

/// Text as a log line, a report or a terminal may show it: bytes that are not UTF-8 become U+FFFD and
/// control bytes become "\xNN", so a broken file quoted in a message can neither stop a JSON writer nor
/// steer a terminal. Valid, plain text comes back unchanged.
std::string safeText(std::string_view text);

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF),
/// which is all a JSON parser takes.
bool isValidUtf8(std::string_view text);

/// True when `text` is valid UTF-8 without control bytes, i.e. safeText(text) == text.
bool isSafeText(std::string_view text);

}  // namespace tenacts
