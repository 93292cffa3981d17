// SPDX-License-Identifier: MIT
#include "platform/services/DataDirectory.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/SafeText.h"

namespace tenacts {
namespace {

namespace fs = std::filesystem;

// Relative values are ignored, as the base-directory convention asks: they would move with the working
// folder.
bool usable(const char* value) {
    return value != nullptr && fs::path(value).is_absolute();
}

// A game started by a service manager may have no HOME; the account database still knows the folder.
std::string accountHome() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (error != 0 || found == nullptr) return {};
    return found->pw_dir != nullptr ? std::string(found->pw_dir) : std::string();
}

}  // namespace

fs::path dataDirectoryFor(const char* xdgDataHome, const char* home) {
    if (usable(xdgDataHome)) return fs::path(xdgDataHome) / "tenacts";
    if (usable(home)) return fs::path(home) / ".local" / "share" / "tenacts";
    return {};
}

fs::path defaultDataDirectory() {
    const char* home = std::getenv("HOME");
    const std::string fallbackHome = usable(home) ? std::string() : accountHome();
    const auto dir =
        dataDirectoryFor(std::getenv("XDG_DATA_HOME"), usable(home) ? home : fallbackHome.c_str());
    if (dir.empty()) {
        Log::write("DATA DIR none: neither XDG_DATA_HOME nor a home folder is set; playing without saving");
        return {};
    }
    return ensureDataDirectory(dir) ? dir : fs::path();
}

std::string dataDirectoryProblem(const fs::path& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    std::string problem;
    if (error || !fs::is_directory(dir, error)) {
        problem = fmt::format("cannot create '{}': {}", dir.string(),
                              error ? error.message() : std::string("it is not a folder"));
    } else {
        // Permissions alone do not say it (read-only mounts, full disks, root): make a file and remove it.
        const fs::path probe = dir / fmt::format(".write-probe-{}", ::getpid());
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            problem =
                fmt::format("cannot write in '{}': {}", dir.string(), std::generic_category().message(errno));
        } else {
            ::close(fd);
            ::unlink(probe.c_str());
        }
    }
    if (!problem.empty()) Log::write("DATA DIR " + safeText(problem));
    return problem;
}

bool ensureDataDirectory(const fs::path& dir) {
    return dataDirectoryProblem(dir).empty();
}

fs::path preferencesFile(const fs::path& dir) {
    return dir / "preferences.json";
}

}  // namespace tenacts
