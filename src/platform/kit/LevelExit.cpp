// SPDX-License-Identifier: MIT
#include "platform/kit/LevelExit.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/kit/LevelLoader.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/physics/Collider2D.h"

namespace tenacts {

void LevelExit::goToTargetScene() {
    if (targetScene.empty()) {
        Log::write("LevelExit \"" + gameObject().name() + "\": no target scene");
        return;
    }
    LevelLoader* loader = LevelLoader::instance();
    // The scene is already on its way out: walking back into the exit during the fade must not
    // finish the level a second time.
    if (loader && loader->isLoading()) return;
    onExit.invoke();
    Time::setTimeScale(1.0f);
    if (loader) {
        loader->loadScene(targetScene);
    } else {
        SceneManager::loadScene(targetScene);
    }
}

void LevelExit::onTriggerEnter(Collider2D& other) {
    if (!activateOnTouch || !isActiveAndEnabled()) return;
    const PlatformerCharacter* character = other.gameObject().getComponentInParent<PlatformerCharacter>();
    if (!character || character->isDead()) return;
    goToTargetScene();
}

}  // namespace tenacts
