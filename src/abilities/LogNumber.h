// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tenacts {

/// A number as the abilities write it into log lines: the shortest text that reads back as the same
/// float ("-7.5", "12", "-0.1"), so a log line can be compared with the value that made it.
std::string logNumber(float value);

}  // namespace tenacts
