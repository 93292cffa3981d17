// SPDX-License-Identifier: MIT
#include "platform/services/AddressOpener.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/engine/Log.h"

// Checks a web address against a strict http/https grammar, then either hands it to `xdg-open` as
// a separate process or appends it to a list in memory. open() runs isAllowed() first, so neither
// path sees an address that failed the check. The mode and the recorded list sit in one
// function-local state that the static methods share without a lock, which is why calls must stay
// on one thread.
extern char** environ;

namespace tenacts {
namespace {

struct OpenerState {
    AddressOpener::Mode mode = AddressOpener::Mode::Launch;
    std::vector<std::string> requests;
};

// Built on the first call, so it is ready even when setMode() runs from another file's static
// initialiser.
OpenerState& state() {
    static OpenerState s;
    return s;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool isHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.';
}

bool validHost(std::string_view host) {
    if (host.empty()) return false;
    if (host.front() == '[') {
        // IPv6 literal: hex digits, ':' and '.' between brackets.
        if (host.size() < 4 || host.back() != ']') return false;
        for (const char c : host.substr(1, host.size() - 2)) {
            if (std::isxdigit(static_cast<unsigned char>(c)) == 0 && c != ':' && c != '.') return false;
        }
        return true;
    }
    if (host.front() == '.' || host.front() == '-' || host.back() == '-') return false;
    if (host.find("..") != std::string_view::npos) return false;
    for (const char c : host) {
        if (!isHostChar(c)) return false;
    }
    return true;
}

// The length limit comes before the sum, so `value` stays at or below 99999 and cannot overflow.
// "65535" passes, "65536" and "0" fail, and "00080" counts as 80.
bool validPort(std::string_view port) {
    if (port.empty() || port.size() > 5) return false;
    int value = 0;
    for (const char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value > 0 && value <= 65535;
}

// The address as a log line may show it: control characters and non-ASCII bytes escaped.
std::string printable(std::string_view url) {
    std::string out;
    for (const char c : url.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        // Quotes and backslashes are escaped too, because open() logs the result between quotes; a
        // newline becomes \x0a and cannot begin a log line of its own.
        if (u < 0x20 || u >= 0x7f || c == '"' || c == '\\') {
            out += fmt::format("\\x{:02x}", u);
        } else {
            out += c;
        }
    }
    if (url.size() > 200) out += "...";
    return out;
}

bool launch(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser's chatter does not belong in the game's terminal, and it must not read the game's input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // argv needs writable character pointers, so the name and the address are copied into local
    // strings that outlive the spawn call.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error comes back as the return value, not through errno. Zero means only that the opener
    // process started, not that a page was shown.
    const int error = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::write(fmt::format("AddressOpener: could not start xdg-open: {}", std::strerror(error)));
        return false;
    }
    // Reap it whenever it ends, so that no zombie is left behind; the game does not wait for the browser.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

bool AddressOpener::isAllowed(std::string_view url) {
    if (url.empty() || url.size() > maxLength) return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return false;  // spaces, control characters, raw non-ASCII
    }
    std::size_t at = 0;
    if (startsWithNoCase(url, "https://")) {
        at = 8;
    } else if (startsWithNoCase(url, "http://")) {
        at = 7;
    } else {
        return false;
    }
    const std::string_view rest = url.substr(at);
    // With no '/', '?' or '#' this is npos, and substr() then takes the whole rest as the
    // authority.
    const std::size_t end = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, end);
    // "user@host" is refused: it is how an address hides where it really leads.
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    const std::size_t colon = authority.rfind(':');
    const std::size_t bracket = authority.rfind(']');
    // A colon inside brackets belongs to the IPv6 address. In "[::1]:8080" the last colon (5) lies
    // after the bracket (4), so the port is "8080" and the host "[::1]"; in "[::1]" the last colon
    // (2) lies before it, so there is no port.
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
        if (!validPort(authority.substr(colon + 1))) return false;
        host = authority.substr(0, colon);
    }
    return validHost(host);
}

bool AddressOpener::open(const std::string& url) {
    if (!isAllowed(url)) {
        Log::write(fmt::format("AddressOpener: refused address \"{}\"", printable(url)));
        return false;
    }
    if (state().mode == Mode::Record) {
        state().requests.push_back(url);
        Log::write(fmt::format("AddressOpener: recorded \"{}\"", url));
        return true;
    }
    return launch(url);
}

void AddressOpener::setMode(Mode mode) {
    state().mode = mode;
}

AddressOpener::Mode AddressOpener::mode() {
    return state().mode;
}

// This is the live list, not a copy: a later open() in Record mode or clearRequests() changes it
// and may invalidate references to its elements.
const std::vector<std::string>& AddressOpener::requests() {
    return state().requests;
}

void AddressOpener::clearRequests() {
    state().requests.clear();
}

}  // namespace tenacts
