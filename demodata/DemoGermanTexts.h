#pragma once
// The German texts of the demo table, for the second demo language file:
// the same keys as DemoTexts(), so that the editor can switch between the
// two, and texts a good deal longer, as German texts are, some of them too
// long for their place on the screen. Every text here was made up for this
// project.

#include <string>
#include <utility>
#include <vector>

namespace qm::demo {

// Key name and text (UTF-8) of every key in the German demo GXT file, in file
// order: the keys of DemoTexts(), in the same order.
[[nodiscard]] const std::vector<std::pair<std::string, std::string>>& DemoGermanTexts();

} // namespace qm::demo
