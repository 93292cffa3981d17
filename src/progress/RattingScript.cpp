// SPDX-License-Identifier: MIT
#include "progress/RattingScript.h"

#include "feedback/AudioSystem.h"
#include "platform/services/AddressOpener.h"

namespace tenacts {

namespace {

/// The highest value that still sends the player to the store page.
constexpr int kStorePageUpTo = 3;

void click() {
    if (AudioSystem* sounds = AudioSystem::init.get()) sounds->PlaySound("Click");
}

}  // namespace

void RattingScript::onCreate() {
    init = this;
}

void RattingScript::onStart() {
    setActiveIfLinked(RattingHolder, false);
}

void RattingScript::OpenRatting() {
    setActiveIfLinked(RattingHolder, true);
    // RateVal survives from an earlier opening, so the button stays hidden until Rate sets a fresh
    // value for Submit to use.
    setActiveIfLinked(SubmitButton, false);
    for (const Ref<GameObject>& star : Stars) setActiveIfLinked(star, false);
    click();
}

void RattingScript::Rate(int Val) {
    // With five images and Val 3, indices 0 and 1 are hidden and 2 to 4 shown; Val 1 shows all
    // five.
    for (std::size_t i = 0; i < Stars.size(); ++i)
        setActiveIfLinked(Stars[i], static_cast<int>(i) + 1 >= Val);
    RateVal = Val;
    setActiveIfLinked(SubmitButton, true);
    click();
}

void RattingScript::Submit() {
    if (RateVal <= kStorePageUpTo) AddressOpener::open(Link);
    click();
    setActiveIfLinked(RattingHolder, false);
}

}  // namespace tenacts
