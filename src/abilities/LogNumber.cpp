// SPDX-License-Identifier: MIT
#include "abilities/LogNumber.h"

#include <fmt/format.h>

namespace tenacts {

std::string logNumber(float value) {
    return fmt::format("{}", value);
}

}  // namespace tenacts
