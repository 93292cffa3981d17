// SPDX-License-Identifier: MIT
#include "platform/engine/SafeText.h"

#include <fmt/format.h>

#include <cstdint>

namespace tenacts {
namespace {

// Checks and repairs text by walking it one UTF-8 sequence at a time. sequenceAt() does the
// decoding for all three public functions and reports a bad start as length 0. safeText() returns
// a plain copy when isSafeText() passes, and otherwise rebuilds the text piece by piece.
bool isControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

// The length of the well-formed UTF-8 sequence that starts at `i`, or 0 when there is none.
std::size_t sequenceAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t point = 0;
    // The lowest code point that needs this many bytes. C0 AF decodes to 0x2F, below 0x80, and is
    // refused as overlong.
    std::uint32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused here, before the loop reads past it.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
        point = (point << 6) | (next & 0x3F);
    }
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceAt(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

bool isSafeText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceAt(text, i);
        if (length == 0 || (length == 1 && isControl(static_cast<unsigned char>(text[i])))) return false;
        i += length;
    }
    return true;
}

std::string safeText(std::string_view text) {
    if (isSafeText(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceAt(text, i);
        const auto byte = static_cast<unsigned char>(text[i]);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte only, so a valid character right after a broken one is kept. A
            // broken sequence may thus give several marks.
            ++i;
        } else if (length == 1 && isControl(byte)) {
            // Line breaks and tabs count as control bytes too: a newline becomes \x0a.
            out += fmt::format("\\x{:02x}", byte);
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace tenacts
