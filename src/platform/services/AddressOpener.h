// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tenacts {

/// Opens web addresses in the player's browser. Only well-formed http and https addresses are accepted: the
/// scheme, "://", a host (letters, digits, '-' and '.', or a bracketed IPv6 address), an optional port, then
/// an optional path, query or fragment; printable ASCII only (no spaces, no control characters, no
/// user name before the host), at most 2048 characters. Main thread only.
class AddressOpener {
public:
    enum class Mode {
        /// Starts `xdg-open` with the address as its one argument (no shell).
        Launch,
        /// Only records the address (headless runs and tests).
        Record,
    };

    static constexpr std::size_t maxLength = 2048;

    /// Opens `url`, or records it in Record mode. A refused address writes one log line and returns false;
    /// so does a failed launch. Returns true once the opener was started (or the address recorded).
    static bool open(const std::string& url);
    /// Whether open() would accept `url`.
    static bool isAllowed(std::string_view url);

    /// Chosen at start-up (Launch by default; headless runs and tests choose Record).
    static void setMode(Mode mode);
    static Mode mode();
    /// Addresses accepted in Record mode, in order.
    static const std::vector<std::string>& requests();
    /// Forgets the recorded addresses (tests).
    static void clearRequests();
};

}  // namespace tenacts
