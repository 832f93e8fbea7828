#pragma once
// The demo files: the stand-in executable with the demo table, the GXT file
// with the demo texts and a second language file with their German texts,
// as bytes.

#include <string>

namespace qm::demo {

constexpr const char* kDemoExeName = "gta-vc.exe";
constexpr const char* kDemoGxtName = "demo.gxt";
constexpr const char* kDemoGermanGxtName = "demo-de.gxt";

// The demo executable: kDemoExeSize bytes of filler with DemoTable() at kDemoMenuOffset.
[[nodiscard]] std::string DemoExeBytes();
// The demo GXT file with the texts of DemoTexts() in the game's character codes.
[[nodiscard]] std::string DemoGxtBytes();
// The German demo GXT file: the texts of DemoGermanTexts(), the same keys in the same order.
[[nodiscard]] std::string DemoGermanGxtBytes();

} // namespace qm::demo
