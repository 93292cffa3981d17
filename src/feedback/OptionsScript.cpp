// SPDX-License-Identifier: MIT
#include "feedback/OptionsScript.h"

namespace tenacts {

void OptionsScript::saveMute() {
    if (onOptionChanges.listenerCount() > 0) onOptionChanges.raise();
}

}  // namespace tenacts
