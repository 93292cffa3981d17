// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

namespace tenacts {

/// The names controls.json may use: keys as the desktop names the places on a keyboard ("Space", "A",
/// "Left Shift") and gamepad buttons ("a", "dpleft", "lefttrigger"). Case matters.
class KeyNames {
public:
    static const std::vector<std::string_view>& keys();
    static const std::vector<std::string_view>& buttons();
    static bool isKey(std::string_view name);
    static bool isButton(std::string_view name);
};

}  // namespace tenacts
