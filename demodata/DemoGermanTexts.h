#pragma once
// The German texts of the demo table, for the second demo language file:
// the keys of DemoTexts() but one, so that the editor can switch between the
// two, and texts a good deal longer, as German texts are. Three of them the
// game would draw wrongly, for the reasons the game's own German texts give:
// a long centred row that wraps onto the row below (menu 24, item 2), a long
// option text that runs into its value (menu 12, item 4), and a text that
// the German file lacks (menu 12, item 7). Every text here was made up for
// this project.

#include "base/TextKey.h"

#include <string>
#include <utility>
#include <vector>

namespace qm::demo {

// Key name and text (UTF-8) of every key in the German demo GXT file, in file
// order: the keys of DemoTexts(), in the same order, without those of
// DemoGermanMissingKeys().
[[nodiscard]] const std::vector<std::pair<std::string, std::string>>& DemoGermanTexts();
// The keys the English file has and the German one lacks.
[[nodiscard]] std::vector<TextKey> DemoGermanMissingKeys();

} // namespace qm::demo
