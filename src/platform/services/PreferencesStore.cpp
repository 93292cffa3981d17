// SPDX-License-Identifier: MIT
#include "platform/services/PreferencesStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/SafeText.h"

namespace tenacts {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value>;
using FlushFault = std::function<bool(PreferencesStore::FlushStep)>;

// One hook for the whole process, so it acts on every store, not just one. It is empty by default.
FlushFault& flushFault() {
    static FlushFault hook;
    return hook;
}

// False makes flush() stop on the spot, with no clean-up and no log line, as if the program had
// ended there. The temp file may stay behind, which is the state open() has to cope with.
bool proceed(PreferencesStore::FlushStep step) {
    const auto& hook = flushFault();
    return !hook || hook(step);
}

std::string errorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// The temp file sits beside the real one, because a rename can only replace a file in one step
// within the same filesystem.
fs::path tempFileFor(const fs::path& file) {
    auto temp = file;
    temp += ".tmp";
    return temp;
}

// A bare file name has an empty parent, and an empty path cannot be opened for syncing, so it
// becomes the current folder.
fs::path folderOf(const fs::path& file) {
    const auto folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Closes on every early return, so a failed flush never leaks a descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // A close can report a late write error, so the flush checks it.
    int close() {
        // The member is set to -1 before the call, so the destructor does not close the same
        // number again; by then it might belong to another file.
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Returns 0 or the errno; ENOENT means there is no file at all.
int readWhole(const fs::path& file, std::string& bytes) {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return errno;
    std::array<char, 16 * 1024> chunk{};
    for (;;) {
        // A single read may return less than the file holds, so only a result of 0 marks the end.
        // On an error, `bytes` keeps what was read so far and the caller must not use it.
        const ssize_t got = ::read(fd.get(), chunk.data(), chunk.size());
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

// A write may take only part of the bytes: if 60 of 100 go out, the view shrinks to the last 40
// and the loop carries on. A signal before anything was written just repeats the call.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

// Without this the rename may not survive a power loss. Filesystems that cannot sync a folder say EINVAL;
// there is nothing more to do on them.
int syncFolder(const fs::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return errno;
    if (::fsync(fd.get()) != 0 && errno != EINVAL) return errno;
    return 0;
}

bool needsEscape(char c) {
    // Without the cast, the bytes of non-ASCII UTF-8 characters would be negative where char is
    // signed and would count as control characters.
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

// Non-ASCII bytes are written as they are, which gives valid JSON only because setString() and
// put() turn away text that is not UTF-8.
void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    while (!text.empty()) {
        // Plain runs go in whole; a byte at a time is most of a flush's own cost otherwise.
        const auto plain = std::find_if(text.begin(), text.end(), needsEscape) - text.begin();
        out.append(text.substr(0, static_cast<std::size_t>(plain)));
        text.remove_prefix(static_cast<std::size_t>(plain));
        if (text.empty()) break;
        const char c = text.front();
        text.remove_prefix(1);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(c));
        }
    }
    out += '"';
}

// The shortest text that reads back as the same float. A whole number gets ".0" so that it reads back as a
// float and not as an int.
std::string floatText(float value) {
    // `value` must be finite, which setFloat() and the reader ensure; the shortest form of any
    // float then fits well within 32 characters.
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    std::string text(buffer.data(), end);
    // 3.0f prints as "3" and becomes "3.0", while "0.1" and "1e+20" already read as floats and
    // stay as they are.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// Going through the text keeps the number as the file shows it: 0.1f gives 0.1, where a plain
// widening would give 0.10000000149011612.
double floatTextAsDouble(float value) {
    const auto text = floatText(value);
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

bool sameValue(const Value& a, const Value& b) {
    // The kind is part of the value: int 1 and float 1.0 differ, so replacing one with the other
    // counts as a change and is saved.
    if (a.index() != b.index()) return false;
    // By bits: -0.0 and 0.0 are different values to keep.
    if (const auto* f = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// Reads the file event by event: the floats need their own text (through a double they could round twice),
// and the first value of an unknown kind, a repeated key or an out-of-range number stops the read with
// a reason instead of being dropped. The member names are the ones the parser calls.
class FileReader {
public:
    using json = nlohmann::json;

    // Values go straight into the caller's map, so a read that fails halfway leaves it partly
    // filled. The caller has to discard it then, as open() does.
    explicit FileReader(Values& values) : values_(values) {}

    const std::string& reason() const { return reason_; }

    bool null() { return refuse("null"); }
    bool boolean(bool) { return refuse("true or false"); }
    bool binary(json::binary_t&) { return refuse("binary data"); }
    bool start_array(std::size_t) { return refuse("an array"); }
    // Not reached in practice, since start_array() already stops the parse; the parser's interface
    // demands it.
    bool end_array() { return refuse("an array"); }

    bool number_integer(json::number_integer_t value) { return putInteger(value); }
    bool number_unsigned(json::number_unsigned_t value) {
        // Integers without a minus sign arrive here. The limit is checked while the value is still
        // unsigned, as a huge one could turn negative in the cast and be reported or stored
        // wrongly.
        if (value > static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max())) {
            return refuse("an integer out of range");
        }
        return putInteger(static_cast<json::number_integer_t>(value));
    }
    bool number_float(json::number_float_t, const json::string_t& text) {
        // The parser hands integers too long for 64 bits over as floats; they are still integers.
        if (text.find_first_of(".eE") == std::string::npos) return refuse("an integer out of range");
        // Parsed from the text straight to float. "1e39" is too large and "1e-60" too small for a
        // float, so both are refused rather than turned into infinity or zero.
        float value = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        const bool whole = end == text.data() + text.size();
        if (error != std::errc() || !whole) return refuse("a number out of float range");
        return put(value);
    }
    bool string(json::string_t& value) { return put(std::move(value)); }

    bool start_object(std::size_t) {
        // Depth 0 is the outermost object, the only one allowed. Any value that opens an object
        // inside it is refused, which keeps the store flat.
        if (depth_ > 0) return refuse("an object");
        ++depth_;
        return true;
    }
    bool end_object() {
        --depth_;
        return true;
    }
    bool key(json::string_t& key) {
        // The parser would accept a repeated key; here it stops the read, because choosing either
        // value would silently lose the other.
        if (values_.contains(key)) {
            reason_ = fmt::format("key '{}' appears twice", safeText(key));
            return false;
        }
        // Kept for the value event that follows: put() stores under it and refuse() names it.
        key_ = std::move(key);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const json::exception& error) {
        // Keep the parser's sentence, without its id prefix and the raw bytes it quotes.
        std::string_view message = error.what();
        if (const auto close = message.find("] "); close != std::string_view::npos) {
            message.remove_prefix(close + 2);
        }
        if (const auto quoted = message.find("; last read"); quoted != std::string_view::npos) {
            message = message.substr(0, quoted);
        }
        reason_ = "not valid JSON: " + safeText(message);
        return false;
    }

private:
    bool putInteger(json::number_integer_t value) {
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return refuse("an integer out of range");
        }
        return put(static_cast<int>(value));
    }

    bool put(Value value) {
        // A file that holds just 5 or "text" has valid JSON but no object, so no key was read and
        // there is nowhere to put the value.
        if (depth_ == 0) return refuse("a single value");
        values_.emplace(std::move(key_), std::move(value));
        return true;
    }

    bool refuse(std::string_view kind) {
        reason_ = depth_ == 0 ? fmt::format("the file holds {} instead of an object", kind)
                              : fmt::format("key '{}' holds {}", safeText(key_), kind);
        return false;
    }

    Values& values_;
    std::string key_;
    std::string reason_;
    int depth_ = 0;
};

// Empty when the bytes hold a flat object of known kinds; otherwise why not.
std::string parseFile(const std::string& bytes, Values& values) {
    // A zero-length file is reported by its own reason instead of the parser's syntax error;
    // either way open() treats it as corrupt.
    if (bytes.empty()) return "the file is empty";
    FileReader reader(values);
    if (nlohmann::json::sax_parse(bytes, &reader)) return {};
    return reader.reason().empty() ? std::string("not valid JSON") : reader.reason();
}

// Digits and one dash only, so it suits a file name; UTC keeps the names in order across time zone
// and daylight-saving changes.
std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    std::array<char, 32> buffer{};
    const auto length = std::strftime(buffer.data(), buffer.size(), "%Y%m%d-%H%M%S", &utc);
    return std::string(buffer.data(), length);
}

// `error` is 0 when the move worked, else the errno. `target` is the last name tried in either
// case, so the log can show it.
struct MoveAside {
    fs::path target;
    int error = 0;
};

// Never replaces an earlier copy: a second broken file within the same second gets "-2", "-3", ...
MoveAside moveAside(const fs::path& file) {
    // Taken once, so that all attempts share one stamp and differ only by their number.
    const auto stamp = utcStamp();
    fs::path target;
    for (int copy = 1; copy <= 1000; ++copy) {
        target = file;
        target += copy == 1 ? fmt::format(".corrupt-{}", stamp) : fmt::format(".corrupt-{}-{}", stamp, copy);
        // The kernel checks and renames in one step, so an existing copy cannot be overwritten
        // between a check and the move.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            return {target, 0};
        }
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return {target, errno};
        // This filesystem cannot refuse to replace; look first. Only another running game could race us.
        std::error_code ignored;
        // symlink_status does not follow links, so a link that points nowhere still counts as a
        // taken name.
        if (fs::exists(fs::symlink_status(target, ignored))) continue;
        if (::rename(file.c_str(), target.c_str()) == 0) return {target, 0};
        return {target, errno};
    }
    // All 1000 names were taken; the broken file is still where it was.
    return {target, EEXIST};
}

}  // namespace

PreferencesStore& PreferencesStore::shared() {
    static PreferencesStore store;
    return store;
}

// True means later changes will be saved to `file`. False leaves the store usable in memory only:
// file_ stays empty, so flush() and tick() do nothing. Whatever the store held before is dropped
// by close() without saving.
bool PreferencesStore::open(const fs::path& file) {
    close();

    // Left by a flush that never reached its rename: the real file is still the whole old version.
    const auto temp = tempFileFor(file);
    if (::unlink(temp.c_str()) == 0) {
        Log::write(
            fmt::format("PREFS removed stale temp file '{}' left by an interrupted save", temp.string()));
    }

    std::string bytes;
    const int readError = readWhole(file, bytes);
    // A first run: the path is remembered but nothing is created until a change is flushed.
    if (readError == ENOENT) {
        file_ = file;
        return true;
    }
    // Loaded into a separate map, so a file that breaks off halfway never leaves some of its
    // values in the store.
    Values loaded;
    const std::string reason =
        readError != 0 ? "cannot read it: " + errorText(readError) : parseFile(bytes, loaded);
    if (reason.empty()) {
        values_ = std::move(loaded);
        file_ = file;
        return true;
    }

    const auto moved = moveAside(file);
    if (moved.error != 0) {
        Log::write(fmt::format(
            "PREFS CORRUPT '{}' ({}) could not be moved aside to '{}': {}; playing without saving",
            file.string(), reason, moved.target.string(), errorText(moved.error)));
        // file_ is still empty from close(), which keeps a later flush from replacing the broken
        // file that could not be preserved.
        return false;
    }
    // The result is ignored on purpose: the move has already taken effect, and a failed sync only
    // makes it less sure to survive a power loss.
    syncFolder(folderOf(file));
    Log::write(fmt::format("PREFS CORRUPT '{}' ({}) moved aside to '{}'; starting with an empty store",
                           file.string(), reason, moved.target.string()));
    file_ = file;
    return true;
}

// Forgets everything without writing it; call flush() first to keep pending changes.
void PreferencesStore::close() {
    values_.clear();
    file_.clear();
    dirty_ = false;
    dirtySeconds_ = 0.0;
}

// No conversion between kinds: a key that holds 3.0 as a float gives `fallback` here, just like a
// missing key.
int PreferencesStore::getInt(const std::string& key, int fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const auto* value = std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

float PreferencesStore::getFloat(const std::string& key, float fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const auto* value = std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

std::string PreferencesStore::getString(const std::string& key, const std::string& fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const auto* value = std::get_if<std::string>(&found->second);
    return value ? *value : fallback;
}

void PreferencesStore::setInt(const std::string& key, int value) {
    put(key, value);
}

void PreferencesStore::setFloat(const std::string& key, float value) {
    // JSON has no way to write infinity or NaN, and one such number would make the whole file
    // unreadable at the next start. A refused value leaves the old one in place.
    if (!std::isfinite(value)) {
        Log::write(fmt::format("PREFS REFUSED float for '{}': {} cannot be saved", safeText(key), value));
        return;
    }
    put(key, value);
}

void PreferencesStore::setString(const std::string& key, const std::string& value) {
    // Invalid bytes would be written unescaped and the parser would then reject the whole file, so
    // one bad string could cost every other entry.
    if (!isValidUtf8(value)) {
        Log::write(fmt::format("PREFS REFUSED string for '{}': not valid UTF-8", safeText(key)));
        return;
    }
    put(key, value);
}

void PreferencesStore::put(const std::string& key, Value value) {
    if (!isValidUtf8(key)) {
        Log::write(fmt::format("PREFS REFUSED key '{}': not valid UTF-8", safeText(key)));
        return;
    }
    // `value` is copied, not moved, so it is still intact for the comparison when the key already
    // exists.
    const auto [slot, added] = values_.try_emplace(key, value);
    if (!added) {
        // Setting the same value again does not mark the store dirty, so code may set a preference
        // every frame without causing disk writes.
        if (sameValue(slot->second, value)) return;
        slot->second = std::move(value);
    }
    markDirty();
}

bool PreferencesStore::hasKey(const std::string& key) const {
    return values_.contains(key);
}

void PreferencesStore::deleteKey(const std::string& key) {
    // Removing a key that is not there changes nothing, so it causes no save.
    if (values_.erase(key) > 0) markDirty();
}

void PreferencesStore::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    markDirty();
}

std::vector<std::string> PreferencesStore::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& entry : values_) result.push_back(entry.first);
    return result;
}

nlohmann::json PreferencesStore::toJson() const {
    auto result = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<int>(&value)) {
            result[key] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            result[key] = floatTextAsDouble(*f);
        } else {
            result[key] = std::get<std::string>(value);
        }
    }
    return result;
}

void PreferencesStore::markDirty() {
    // The countdown runs from the first unsaved change and later ones do not restart it; otherwise
    // a steady stream of changes could put off the save forever.
    if (dirty_) return;
    dirty_ = true;
    dirtySeconds_ = 0.0;
}

// One key per line in byte order, so that a player or a diff can read the file.
std::string PreferencesStore::serialize() const {
    if (values_.empty()) return "{}\n";
    std::string out = "{\n";
    out.reserve(values_.size() * 40);
    bool first = true;
    for (const auto& [key, value] : values_) {
        // The separator goes before each entry, because JSON allows no comma after the last one.
        // Two entries give "{", a line `"a": 1,`, a line `"b": 2.0` and "}".
        out += first ? "  " : ",\n  ";
        first = false;
        appendQuoted(out, key);
        out += ": ";
        if (const auto* i = std::get_if<int>(&value)) {
            // The longest int, -2147483648, needs 11 characters, so the conversion cannot run out
            // of room.
            std::array<char, 16> digits{};
            out.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), *i).ptr);
        } else if (const auto* f = std::get_if<float>(&value)) {
            out += floatText(*f);
        } else {
            appendQuoted(out, std::get<std::string>(value));
        }
    }
    out += "\n}\n";
    return out;
}

// Always returns false so that flush() can return it directly. dirty_ stays set, and a later flush
// tries again from the start.
bool PreferencesStore::failFlush(std::string_view what, const fs::path& path, int error) {
    Log::write(fmt::format("PREFS FLUSH FAILED '{}': {} '{}': {}", file_.string(), what, path.string(),
                           errorText(error)));
    return false;
}

// Writes the whole store to a temp file, syncs it, renames it over the real one and syncs the
// folder, in that order, so the real name always refers to a complete old or new version. True
// also covers having nothing to save or no file to save to.
bool PreferencesStore::flush() {
    if (file_.empty() || !dirty_) return true;
    const std::string text = serialize();
    const auto temp = tempFileFor(file_);

    if (!proceed(FlushStep::WriteTemp)) return false;
    // O_TRUNC matters when a temp file is left from an earlier attempt: without it, a shorter text
    // would keep the old file's tail.
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid()) return failFlush("cannot create temp file", temp, errno);
    if (const int error = writeAll(fd.get(), text); error != 0) {
        fd.close();
        ::unlink(temp.c_str());
        return failFlush("cannot write temp file", temp, error);
    }

    if (!proceed(FlushStep::SyncTemp)) return false;
    // The bytes must be on disk before the rename. Otherwise a power loss could leave the new name
    // pointing at a file with missing content, with the old version already gone.
    if (::fsync(fd.get()) != 0) {
        // Saved first, because the close and unlink that follow may overwrite errno.
        const int error = errno;
        fd.close();
        ::unlink(temp.c_str());
        return failFlush("cannot sync temp file", temp, error);
    }
    if (const int error = fd.close(); error != 0) {
        ::unlink(temp.c_str());
        return failFlush("cannot close temp file", temp, error);
    }

    if (!proceed(FlushStep::Rename)) return false;
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return failFlush("cannot rename temp file", temp, error);
    }

    if (!proceed(FlushStep::SyncFolder)) return false;
    const auto folder = folderOf(file_);
    // The new file is already in place by now, so there is no temp file to remove. A failure keeps
    // the store dirty, and the next flush writes it all again.
    if (const int error = syncFolder(folder); error != 0) {
        return failFlush("cannot sync folder", folder, error);
    }

    // Cleared only after the last step, so a failure anywhere above leaves the changes marked as
    // unsaved.
    dirty_ = false;
    dirtySeconds_ = 0.0;
    return true;
}

void PreferencesStore::tick(double unscaledSeconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps; adding NaN once would stop the countdown from ever ending.
    if (file_.empty() || !dirty_ || !(unscaledSeconds > 0.0)) return;
    dirtySeconds_ += unscaledSeconds;
    // The save comes only once the total passes the delay; reaching it exactly still waits for the
    // next tick.
    if (dirtySeconds_ <= autoFlushDelay) return;
    // A folder that refuses writes would otherwise be retried, and logged, every frame.
    if (!flush()) dirtySeconds_ = 0.0;
}

// Passing an empty function removes the hook, which a test must do when finished, as it would
// otherwise affect the stores used after it.
void PreferencesStore::setFlushFaultForTesting(std::function<bool(FlushStep)> hook) {
    flushFault() = std::move(hook);
}

}  // namespace tenacts
