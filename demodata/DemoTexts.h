#pragma once
// The texts of the demo table, as the demo GXT file holds them. Every text
// here was made up for this project.

#include "base/TextKey.h"

#include <string>
#include <utility>
#include <vector>

namespace qm::demo {

// Key name and text (UTF-8) of every key in the demo GXT file, in file order.
[[nodiscard]] const std::vector<std::pair<std::string, std::string>>& DemoTexts();
// Keys that the demo table uses but the GXT file leaves out, so that the
// bracketed fallback shows.
[[nodiscard]] std::vector<TextKey> DemoMissingKeys();

} // namespace qm::demo
