// SPDX-License-Identifier: MIT
#include "app/DesktopLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <ostream>

#include "app/DesktopEntry.h"
#include "platform/engine/SafeText.h"

namespace tenacts {

namespace {

// Finds the desktop module in the running executable's folder, loads it and passes the launch
// options and error stream to its entry function, whose int becomes the exit code. If the /proc
// link cannot be read, the current directory is tried instead.
std::filesystem::path moduleFile() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::path(".") : exe.parent_path()) / kDesktopModuleFile;
}

}  // namespace

ExitCode runDesktopModule(const LaunchOptions& options, std::ostream& err) {
    const std::filesystem::path file = moduleFile();
    // Kept loaded to the end of the process: its objects may live in the game's singletons.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    const char* why = module ? nullptr : dlerror();
    using Entry = int (*)(const LaunchOptions*, std::ostream*);
    const auto entry = module ? reinterpret_cast<Entry>(dlsym(module, kDesktopEntryName)) : nullptr;
    if (!entry) {
        // The module loaded but its entry was not found, so dlsym's reason is read here; a failed
        // dlopen's was already taken above.
        if (module) why = dlerror();
        err << "tenacts: the desktop cannot start: " << safeText(why ? why : file.string()) << "\n";
        return ExitCode::DisplayFailed;
    }
    return static_cast<ExitCode>(entry(&options, &err));
}

}  // namespace tenacts
