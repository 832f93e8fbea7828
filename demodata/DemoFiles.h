#pragma once
// The two demo files: the stand-in executable with the demo table and the
// GXT file with the demo texts, as bytes.

#include <string>

namespace qm::demo {

constexpr const char* kDemoExeName = "gta-vc.exe";
constexpr const char* kDemoGxtName = "demo.gxt";

// The demo executable: kDemoExeSize bytes of filler with DemoTable() at kDemoMenuOffset.
[[nodiscard]] std::string DemoExeBytes();
// The demo GXT file with the texts of DemoTexts() in the game's character codes.
[[nodiscard]] std::string DemoGxtBytes();

} // namespace qm::demo
