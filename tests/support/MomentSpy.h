// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace tenacts::testing {

/// Records each moment it receives as "<label>.<moment>" into a shared journal.
class MomentSpy : public Component {
public:
    // The journal is kept by reference and must outlive the spy. Several spies can share one, and
    // its entries then show the order of moments across their objects.
    MomentSpy(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onTriggerEnter(Collider2D&) override { note("triggerEnter"); }
    // The collider passed in is dropped, so an entry tells which spy was touched but not by what.
    void onTriggerStay(Collider2D&) override { note("triggerStay"); }
    void onTriggerExit(Collider2D&) override { note("triggerExit"); }
    void onCollisionBegin(const Collision2D&) override { note("collision"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    // Appends at the end, so journal order is call order: label "a" and moment "create" give
    // "a.create".
    void note(const char* moment) { journal_.push_back(label_ + "." + moment); }
    std::vector<std::string>& journal_;
    std::string label_;
};

}  // namespace tenacts::testing
