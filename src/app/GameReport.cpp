// SPDX-License-Identifier: MIT
#include "app/GameReport.h"

namespace tenacts {

nlohmann::json GameReport::levelState() { return nullptr; }

nlohmann::json GameReport::notifications() { return nlohmann::json::array(); }

}  // namespace tenacts
