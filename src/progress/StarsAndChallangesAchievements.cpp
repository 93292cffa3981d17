// SPDX-License-Identifier: MIT
#include "progress/StarsAndChallangesAchievements.h"

#include <string>

#include "platform/services/PreferencesStore.h"

namespace tenacts {

namespace {

/// Shows entry i of `marks` when the flag `literal` + (i + 1) is set, hides it otherwise.
void showOwned(const std::vector<Ref<GameObject>>& marks, const std::string& literal) {
    const PreferencesStore& store = PreferencesStore::shared();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (GameObject* mark = marks[i].get())
            mark->setActive(store.getInt(literal + std::to_string(i + 1)) > 0);
    }
}

}  // namespace

void StarsAndChallangesAchievements::onEnable() {
    showOwned(stars, "Star");
    showOwned(Challanges, "challange");
}

}  // namespace tenacts
