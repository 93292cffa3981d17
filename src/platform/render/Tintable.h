// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Color.h"

namespace tenacts {

/// Anything drawn with a colour that others may change at run time (renderers, UI images, text):
/// tween alpha tracks and effects find it on an object with dynamic_cast. Main thread only.
class Tintable {
public:
    virtual ~Tintable() = default;
    /// The colour it is drawn with now, channels 0 to 1.
    virtual Color tint() const = 0;
    /// Replaces the colour it is drawn with, channels 0 to 1.
    virtual void setTint(Color) = 0;
};

}  // namespace tenacts
