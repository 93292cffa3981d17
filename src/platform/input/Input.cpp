// SPDX-License-Identifier: MIT
#include "platform/input/Input.h"

#include <cmath>

namespace tenacts {
namespace {

// Keeps one shared record of the actions down now, those down a frame earlier and the new presses
// a menu has used, and answers queries by comparing them. beginFrame must come before the frame's
// writes: it copies the current states over the earlier ones, so a press written first would never
// read as new.
size_t slot(Action a) {
    return static_cast<size_t>(a);
}

float digital(bool negative, bool positive) {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

// A tie goes to the digital value: Right held (1) beats a stick at -1, while a stick at 0.4 counts
// only when the digital value is 0.
float pick(float digitalValue, float analog) {
    return std::abs(analog) > std::abs(digitalValue) ? analog : digitalValue;
}

}  // namespace

Input::State& Input::state() {
    static State s;
    return s;
}

bool Input::held(Action a) {
    return state().now[slot(a)];
}
bool Input::pressed(Action a) {
    return state().now[slot(a)] && !state().before[slot(a)] && !state().consumed[slot(a)];
}
bool Input::released(Action a) {
    return !state().now[slot(a)] && state().before[slot(a)];
}

float Input::horizontal() {
    return pick(digital(held(Action::Left), held(Action::Right)), state().stick.x);
}

float Input::vertical() {
    return pick(digital(held(Action::Down), held(Action::Up)), state().stick.y);
}

void Input::consumePresses() {
    for (Action a : kAllActions) {
        if (state().now[slot(a)] && !state().before[slot(a)]) state().consumed[slot(a)] = true;
    }
}

bool Input::consumed(Action a) {
    return state().consumed[slot(a)];
}

void Input::beginFrame() {
    state().before = state().now;
    state().consumed.fill(false);
}
void Input::setHeld(Action a, bool down) {
    state().now[slot(a)] = down;
}
void Input::setStick(Vec2 stick) {
    state().stick = stick;
}
void Input::setAll(const std::array<bool, kAllActions.size()>& held, Vec2 stick) {
    State& s = state();
    s.now = held;
    s.stick = stick;
}
void Input::reset() {
    state() = State{};
}

}  // namespace tenacts
