// SPDX-License-Identifier: MIT
#include "platform/scenes/SceneValue.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace tenacts {

// Answers questions about one JSON value through a borrowed pointer that may be null, so a missing
// member can be queried like a real one. The kind tests, size, lookups, describe and dump check
// that pointer themselves. The as accessors dereference it straight away, so the matching kind
// test has to come first. A failed lookup returns an empty view, which lets lookups be chained
// without a check after each step.
bool SceneValue::isNull() const {
    return !value_ || value_->is_null();
}
bool SceneValue::isBool() const {
    return value_ && value_->is_boolean();
}
bool SceneValue::isNumber() const {
    return value_ && value_->is_number();
}
bool SceneValue::isInteger() const {
    if (!value_ || !value_->is_number()) return false;
    if (value_->is_number_integer()) return true;
    const double d = value_->get<double>();
    // Infinity equals its own floor, so the finite test is what keeps it out; 3.0 passes and 3.5
    // does not.
    return std::isfinite(d) && std::floor(d) == d;
}
bool SceneValue::isString() const {
    return value_ && value_->is_string();
}
bool SceneValue::isArray() const {
    return value_ && value_->is_array();
}
bool SceneValue::isObject() const {
    return value_ && value_->is_object();
}

bool SceneValue::asBool() const {
    return value_->get<bool>();
}
std::int64_t SceneValue::asInteger() const {
    // Must come before the signed branch: is_number_integer() also holds for unsigned values, and
    // a plain conversion would turn one above INT64_MAX negative.
    if (value_->is_number_unsigned()) {
        const auto u = value_->get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(u);
    }
    if (value_->is_number_integer()) return value_->get<std::int64_t>();
    const double d = value_->get<double>();
    // Casting a double outside the int64 range is undefined, so large values saturate first. The
    // limit sits just below 2^63, about 9.22e18.
    if (d >= 9.2e18) return INT64_MAX;
    if (d <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(d);
}
double SceneValue::asNumber() const {
    return value_->get<double>();
}
const std::string& SceneValue::asString() const {
    return value_->get_ref<const std::string&>();
}

std::size_t SceneValue::size() const {
    // The library reports size 1 for a string or number, hence the explicit kind check.
    if (!value_ || !(value_->is_array() || value_->is_object())) return 0;
    return value_->size();
}

SceneValue SceneValue::operator[](std::size_t index) const {
    // The library's const index operator does no bounds check of its own.
    if (!value_ || !value_->is_array() || index >= value_->size()) return SceneValue{};
    return SceneValue(&(*value_)[index]);
}

SceneValue SceneValue::member(std::string_view key) const {
    if (!value_ || !value_->is_object()) return SceneValue{};
    const auto it = value_->find(key);
    // A member written as null still yields a present view; isNull() holds for both cases.
    return it == value_->end() ? SceneValue{} : SceneValue(&*it);
}

void SceneValue::forEachMember(const std::function<void(const std::string&, SceneValue)>& visit) const {
    if (!value_ || !value_->is_object()) return;
    for (auto it = value_->begin(); it != value_->end(); ++it) visit(it.key(), SceneValue(&it.value()));
}

std::string SceneValue::describe() const {
    if (!value_) return "nothing";
    switch (value_->type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

std::string SceneValue::dump() const {
    if (!value_) return "nothing";
    constexpr std::size_t longest = 60;
    // With the default handler, dump would throw on invalid UTF-8; replace substitutes the bad
    // bytes instead.
    std::string text = value_->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Counted in bytes: a text of 61 keeps its first 57 plus the dots, 60 in all.
    if (text.size() > longest) text = text.substr(0, longest - 3) + "...";
    return text;
}

}  // namespace tenacts
