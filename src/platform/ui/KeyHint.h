// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace tenacts {

/// Writes a hint that names the player's own keys into the text label or world text on its object:
/// each "{action}" in `format` ("{jump}", "{down}", "{confirm}" …) becomes the first key bound to that
/// action in the controls the game plays with, so a remapped key is the one the sign names.
class KeyHint : public Component {
public:
    /// The hint with placeholders, e.g. "Jump with {jump}".
    std::string format;

    /// `format` with every placeholder replaced; an unknown action name is left as written.
    static std::string fill(const std::string& format);

    void onEnable() override;
};

}  // namespace tenacts
