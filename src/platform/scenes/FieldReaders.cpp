// SPDX-License-Identifier: MIT
// The readers of the plain field kinds; everything that needs the scene (references, templates,
// bindings) goes through the FieldContext instead.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scenes/ComponentRegistry.h"
#include "platform/scenes/FieldCodec.h"

namespace tenacts::detail {

namespace {

// Turns authored values into plain field values: flags, numbers, strings, vectors, colours,
// rotations, enum values and registered rows. A single-value reader checks the kind and range
// first, reports a mismatch through the FieldContext and writes its output only on success, so a
// rejected value leaves the field as it was. The vector, colour and rotation readers share
// readNumbers, which fills a local array that is used only when the whole list was good.
// readRecord passes the members of an object to the readers registered for them, and FieldPlace
// keeps track of the nested place for messages.
void wrongKind(const SceneValue& value, std::string_view expected, FieldContext& context) {
    context.problem("expected " + std::string(expected) + ", found " + value.describe() + " " + value.dump());
}

// Returns false after reporting, with `out` untouched, so a caller can carry on with further
// elements and still know that one failed.
bool readNumber(const SceneValue& value, float& out, FieldContext& context) {
    if (!value.isNumber()) {
        wrongKind(value, "a number", context);
        return false;
    }
    const double d = value.asNumber();
    // A finite double can still be too large for a float: 1e39 is refused because the float
    // maximum is about 3.4e38, and converting a value beyond it is undefined behaviour.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        context.problem("number out of range: " + value.dump());
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

/// The numbers of a short list that holds only numbers a float can hold; false for anything else.
bool plainNumbers(const SceneValue& value, float* out, std::size_t minimum, std::size_t maximum) {
    const nlohmann::json* list = value.raw();
    // The size is checked before anything is written, because `out` has room for `maximum` numbers
    // at most.
    if (!list || !list->is_array() || list->size() < minimum || list->size() > maximum) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& n = (*list)[i];
        if (!n.is_number()) return false;
        const double d = n.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        // Earlier elements may already be stored when a later one fails. That does no harm:
        // readNumbers goes over the list again, and its callers drop their array when it returns
        // false.
        out[i] = static_cast<float>(d);
    }
    return true;
}

/// Two or three numbers; `minimum` is how many must be given.
bool readNumbers(const SceneValue& value, float* out, std::size_t minimum, std::size_t maximum,
                 std::string_view expected, FieldContext& context) {
    // Most vectors are fine: read them straight; the places of the elements matter only for a problem.
    if (plainNumbers(value, out, minimum, maximum)) return true;
    if (!value.isArray() || value.size() < minimum || value.size() > maximum) {
        wrongKind(value, expected, context);
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        FieldPlace place(context, i);
        // readNumber stands before `&& ok` so that it runs for every element. For ["a", 1, true]
        // both [0] and [2] are reported, not just the first.
        ok = readNumber(value[i], out[i], context) && ok;
    }
    return ok;
}

// The value of one hex digit in either case, so 'c' and 'C' both give 12; -1 marks any other
// character.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void readBool(const SceneValue& value, bool& out, FieldContext& context) {
    if (!value.isBool()) return wrongKind(value, "true or false", context);
    out = value.asBool();
}

void readInt(const SceneValue& value, int& out, FieldContext& context) {
    if (!value.isInteger()) return wrongKind(value, "a whole number", context);
    const std::int64_t i = value.asInteger();
    // The check is made on the 64-bit value, before narrowing. With a 32-bit int, 3000000000 is
    // reported here instead of turning into some other number.
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
        return context.problem("whole number out of range: " + value.dump());
    }
    out = static_cast<int>(i);
}

void readFloat(const SceneValue& value, float& out, FieldContext& context) {
    readNumber(value, out, context);
}

void readString(const SceneValue& value, std::string& out, FieldContext& context) {
    if (!value.isString()) return wrongKind(value, "a string", context);
    out = value.asString();
}

void readVec2(const SceneValue& value, Vec2& out, FieldContext& context) {
    float v[2] = {0, 0};
    if (readNumbers(value, v, 2, 2, "[x, y]", context)) out = {v[0], v[1]};
}

void readVec3(const SceneValue& value, Vec3& out, FieldContext& context) {
    float v[3] = {0, 0, 0};
    // A missing z keeps the 0 it was given above, so [3, 4] is read as (3, 4, 0).
    if (readNumbers(value, v, 2, 3, "[x, y] or [x, y, z]", context)) out = {v[0], v[1], v[2]};
}

void readColor(const SceneValue& value, Color& out, FieldContext& context) {
    if (value.isString()) {
        const std::string& s = value.asString();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1, so the six-digit form gives an opaque colour.
            float channels[4] = {1, 1, 1, 1};
            bool ok = true;
            // Each step takes two digits, and the length check guarantees that s[i + 1] exists.
            // "#ff8000" gives 255, 128 and 0, which become 1, about 0.502 and 0.
            for (std::size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
                const int hi = hexDigit(s[i]);
                const int lo = hexDigit(s[i + 1]);
                // A bad digit only clears `ok`. The channel computed from it is meaningless but
                // never used, as control then falls through to the message below.
                if (hi < 0 || lo < 0) ok = false;
                channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = {channels[0], channels[1], channels[2], channels[3]};
                return;
            }
        }
        return wrongKind(value, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1)", context);
    }
    float v[4] = {1, 1, 1, 1};
    if (readNumbers(value, v, 3, 4, "a colour (\"#rrggbb\" or [r, g, b] / [r, g, b, a] from 0 to 1)",
                    context)) {
        out = {v[0], v[1], v[2], v[3]};
    }
}

void readRotation(const SceneValue& value, Quat& out, FieldContext& context) {
    // A lone number is an angle about z; a list must have exactly three angles, so [0, 90] is
    // refused.
    if (value.isNumber()) {
        float z = 0;
        if (readNumber(value, z, context)) out = Quat::fromZ(z);
        return;
    }
    float v[3] = {0, 0, 0};
    if (readNumbers(value, v, 3, 3, "a rotation (z degrees, or [x, y, z] degrees)", context)) {
        out = Quat::euler(v[0], v[1], v[2]);
    }
}

bool readEnum(const SceneValue& value, const std::type_info& type, long long& out, FieldContext& context) {
    // Looked up before the value is examined: without the registered names no value could be
    // matched, so even a well-formed one fails.
    const EnumType* names = context.registry().enumType(type);
    if (!names) {
        context.problem("the enum of this field is not registered (addEnum)");
        return false;
    }
    if (value.isString()) {
        for (const auto& [name, raw] : names->values) {
            // The match is exact, including case. The raw value goes out as a long long, whatever
            // the enum's own type.
            if (name == value.asString()) {
                out = raw;
                return true;
            }
        }
    }
    // The choices are spelled out only for a message.
    std::string choices;
    // The first name gets only an opening quote and later ones a comma too, so Low and High are
    // listed as "Low", "High".
    for (const auto& [name, raw] : names->values) choices += (choices.empty() ? "\"" : ", \"") + name + "\"";
    if (!value.isString()) {
        wrongKind(value, "one of " + choices, context);
    } else {
        context.problem("unknown value " + value.dump() + " (one of " + choices + ")");
    }
    return false;
}

void readRecord(const SceneValue& value, const std::type_info& type, void* record, FieldContext& context) {
    const RecordType* rows = context.registry().record(type);
    if (!rows) return context.problem("the record type of this field is not registered (addRecord)");
    if (!value.isObject()) return wrongKind(value, "an object (a " + rows->name + " row)", context);
    // The isObject check above must come first, since raw() is dereferenced here without a test of
    // its own.
    const nlohmann::json& members = *value.raw();
    for (auto it = members.begin(); it != members.end(); ++it) {
        // The place holds only a view of the key. The key belongs to the document, so it outlives
        // the place, which is left at the end of each pass, also on `continue`.
        FieldPlace place(context, std::string_view(it.key()));
        const FieldInfo* field = rows->field(it.key());
        if (!field) {
            context.problem("unknown field of " + rows->name);
            // The remaining members are still read, so one pass reports every unknown name.
            // Members that are absent leave their part of the record unchanged.
            continue;
        }
        field->read(SceneValue(&it.value()), record, context);
    }
}

// Reports the mismatch itself, so a caller only has to stop when this returns false.
bool expectArray(const SceneValue& value, FieldContext& context) {
    if (value.isArray()) return true;
    wrongKind(value, "a list", context);
    return false;
}

}  // namespace tenacts::detail
