#pragma once
// Menu records written row by row as the game's own menus are: a row whose
// X and Y are left at 0, 0 stands below the row before, and the rows that
// name no alignment take the page's. For the demo table and the tests.

#include "format/MenuFormat.h"

#include <cstdint>
#include <vector>

namespace qm::demo {

// The function codes the pages use, as indices into the editor's function list.
enum PageFunction : std::uint16_t {
    kNoFunction = 0,
    kLabel = 1,
    kChangeMenuYes = 2,
    kChangeMenuNo = 3,
    kChangeMenu = 4,
    kFrameLimiter = 8,
    kSubtitles = 10,
    kWideScreen = 11,
    kBrightness = 12,
    kMusicVolume = 13,
    kSfxVolume = 14,
    kRadioStation = 15,
    kLanguageEnglish = 16,
    kLanguageFrench = 17,
    kLanguageGerman = 18,
    kLanguageItalian = 19,
    kLanguageSpanish = 20,
    kStartNewGame = 23,
    kReturnFromSaving = 24,
    kSaveGame = 28,
    kMapLegend = 31,
    kRadarMode = 32,
    kHudMode = 33,
    kBack = 34,
    kUpdateControls = 35,
    kInvertMouse = 39,
    kQuitGame = 40,
    kResumeGame = 41,
    kScreenResolution = 43,
    kAudioHardware = 44,
    kSpeakers = 45,
    kPlayerSkin = 46,
    kRestoreDefaults = 47,
    kStandardControls = 48,
    kDynamicAcoustics = 49,
    kMouseSteering = 50,
    kDrawDistance = 51,
    kMouseSensitivity = 52,
    kMp3Boost = 53,
};

enum PageAlignment : std::uint16_t { kAuto = 0, kLeft = 1, kRight = 2, kCenter = 3 };

// Parent Menu and Target Menu 33: "no page", back to the start or the pause menu.
constexpr std::uint8_t kNoPage = 33;
// A row's alignment left to the page.
constexpr std::uint16_t kPagesAlignment = 0xFFFF;

struct RowPlan {
    const char* key;
    std::uint16_t function = kNoFunction;
    std::uint8_t target = 0;
    std::uint8_t parameter = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t alignment = kPagesAlignment;
};

// A record with these rows in slots 1, 2, ...; rows with kPagesAlignment take alignment.
[[nodiscard]] MenuScreenRecord MakePage(const char* title, std::int8_t parent, std::int8_t unknown,
                                        const std::vector<RowPlan>& rows, std::uint16_t alignment = kAuto);

// The eight save-slot rows (Function Parameter 2..9) of a load, delete or
// save page, the first at x, y, left-aligned, the others below it.
[[nodiscard]] std::vector<RowPlan> SaveSlotRows(const std::vector<const char*>& keys, std::uint16_t function,
                                                std::uint8_t target, std::uint16_t x, std::uint16_t y);

} // namespace qm::demo
