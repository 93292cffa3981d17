// SPDX-License-Identifier: MIT
#include "feedback/NotificationScript.h"

#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace tenacts {

namespace {

// Shows banners and logs their texts in one list shared by all instances, which outlives them and
// grows until clearShownTexts empties it.
std::vector<std::string>& shownList() {
    static std::vector<std::string> texts;
    return texts;
}

}  // namespace

const std::vector<std::string>& NotificationScript::shownTexts() {
    return shownList();
}

void NotificationScript::clearShownTexts() {
    shownList().clear();
}

void NotificationScript::onCreate() {
    init = this;
}

void NotificationScript::onStart() {
    if (GameObject* holder = NotifHolder.get()) holder->setActive(false);
}

// Doesn't stop at the first match: with duplicate names each row is logged and the last one's
// picture stays. An unknown name shows nothing.
void NotificationScript::ShowNotification(const std::string& name, const std::string& text) {
    for (const Notifs& row : Notifications) {
        if (row.Name == name) ShowNotification(name + text, row.Image);
    }
}

// Logs before touching the controls, so the text is recorded even when the label or holder is
// missing.
void NotificationScript::ShowNotification(const std::string& text, const Ref<Picture>& image) {
    shownList().push_back(text);
    if (TextLabel* label = NotifName.get()) label->setText(text);
    if (Image* picture = NotifImage.get()) picture->setPicture(image);
    if (GameObject* holder = NotifHolder.get()) holder->setActive(true);
}

}  // namespace tenacts
