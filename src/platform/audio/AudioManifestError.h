// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace tenacts {

/// A clip manifest that cannot be used; what() names the file and the entry, e.g.
/// `clips.json: clips[3] "jump": layers[0]: unknown wave "sinus" (...)`.
class AudioManifestError : public std::runtime_error {
public:
    explicit AudioManifestError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tenacts
