// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// The hub map's five-star rating prompt. A chosen value of 3 or less sends the player to the store page;
/// which value each star control passes, and the order of the star images, are authored.
class RattingScript : public Component {
public:
    /// The prompt of the current scene; set on creation.
    static inline Ref<RattingScript> init;

    /// The address of the game's store page, opened by Submit.
    std::string Link;
    /// The star images, in authored order.
    std::vector<Ref<GameObject>> Stars;
    /// Hidden until a rating is chosen.
    Ref<GameObject> SubmitButton;
    /// The prompt panel.
    Ref<GameObject> RattingHolder;
    /// The value of the last Rate; kept when the prompt opens again.
    int RateVal = 0;

    /// Shows the prompt with no star and no submit control.
    void OpenRatting();
    /// Shows Stars[i] for every i with i + 1 >= Val, hides the others, and offers the submit control.
    void Rate(int Val);
    /// Opens Link when the value is 3 or less, then closes the prompt.
    void Submit();

    void onCreate() override;
    void onStart() override;
};

}  // namespace tenacts
