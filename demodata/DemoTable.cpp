/*
 * Builds the demo's menu table in two steps: DemoMenus lists the pages, with Question, Notice and
 * SlotPage for the shapes that recur, and DemoTable copies them into the fixed-size table. A
 * page's place in the list is its menu number, and parents and targets refer to other pages by
 * that number. The keys used here get their texts from DemoTexts(), except for the two that
 * DemoMissingKeys() names.
 */
#include "DemoTable.h"

#include "MenuPages.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace qm::demo {

namespace {

// The save slots' own keys; the game shows the texts FEM_SL1..FEM_SL8 in them.
const std::vector<const char*> kSlotKeys = {"QSLOT1", "QSLOT2", "QSLOT3", "QSLOT4",
                                            "QSLOT5", "QSLOT6", "QSLOT7", "QSLOT8"};

// A question under its paragraph: Yes, and No below it.
MenuScreenRecord Question(const char* title, std::int8_t parent, std::int8_t unknown, const char* label,
                          std::uint16_t yes, std::uint8_t yesTarget, std::uint8_t noTarget, const char* yesKey = "QYES",
                          const char* noKey = "QNO")
{
    // The label is row 0, Yes row 1 and No row 2. Menu 5 shows the path: Yes leads to the notice
    // in menu 28, whose OK leads back to menu 4, while No goes to menu 4 at once. Only the Yes row
    // is given a position; No leaves its own at the default. Menu 25 passes its own keys to get
    // Spanish answers.
    return MakePage(
        title, parent, unknown,
        {{label, kLabel}, {yesKey, yes, yesTarget, 0, 320, 220, kCenter}, {noKey, kChangeMenuNo, noTarget}});
}

// A notice under its paragraph: OK.
MenuScreenRecord Notice(const char* title, std::int8_t parent, std::int8_t unknown, const char* label,
                        std::uint8_t target)
{
    // The target is stored apart from the parent, yet each notice in the table gives the same
    // number for both, so a notice moved to another parent needs both changed.
    return MakePage(title, parent, unknown, {{label, kLabel}, {"QOK", kBack, target, 0, 320, 220, kCenter}});
}

// A page of the eight save slots under its paragraph, then one more row.
MenuScreenRecord SlotPage(const char* title, std::int8_t parent, std::int8_t unknown, const char* label,
                          std::uint16_t function, std::uint8_t target, const RowPlan& last)
{
    // The label has to come first: it puts the slots at rows 1 to 8 and the closing row at 9. The
    // pages whose parent is a slot page (menus 3, 5, 7 to 10 and 28) have the Unknown value 1,
    // which is the first slot and not the label.
    std::vector<RowPlan> rows{{label, kLabel}};
    for (const RowPlan& slot : SaveSlotRows(kSlotKeys, function, target, 80, 140))
        rows.push_back(slot);
    // Passed in because the pages end differently: menus 2 and 4 with QBACK, menu 6 with QRETURN
    // and kReturnFromSaving.
    rows.push_back(last);
    return MakePage(title, parent, unknown, rows);
}

// The order is part of the data: a page inserted in the middle shifts the later ones, and parents
// and targets then name the wrong pages. Unknown counts rows from 0: menu 17 has parent 12 and
// Unknown 9, and row 9 of menu 12 is QDEFAULT, which opens it. Menus 29 and 32 have QLOADGAM,
// QOPTIONS, QSTATS and QQUIT at the same rows, 1, 3, 4 and 5, since the pages these open have no
// fixed parent and their one Unknown value must fit both menus.
std::vector<MenuScreenRecord> DemoMenus()
{
    // Closes menus 0, 2 and 4, whose parent is kNoPage too.
    const RowPlan backToNoPage{"QBACK", kBack, kNoPage, 0, 320, 400, kCenter};
    // One menu a row or a few, as the table reads best.
    // clang-format off
    return {
        /* 0 */ MakePage("QSTATS", kNoPage, 4,
                         {{"QSTATHLP", kLabel, 0, 36}, {"QSTDAYS", kNoFunction, 0, 0, 320, 180, kCenter}, {"QSTMISS"},
                          {"QSTSHOTS"}, {"QCREDIT", kChangeMenu, 24}, backToNoPage}),
        /* 1 */ Question("QNEWTTL", kNoPage, 0, "QNEWWARN", kStartNewGame, 0, kNoPage),
        /* 2 */ SlotPage("QLOADGAM", kNoPage, 1, "QLOADHLP", kChangeMenu, 3, backToNoPage),
        /* 3 */ Question("QLOADCF", 2, 1, "QLOADWRN", kChangeMenuYes, 0, 2),
        /* 4 */ SlotPage("QDELGAME", kNoPage, 2, "QDELHLP", kChangeMenu, 5, backToNoPage),
        /* 5 */ Question("QDELCF", 4, 1, "QDELWRN", kChangeMenuYes, 28, 4),
        /* 6 */ SlotPage("QSAVEGAM", -1, 0, "QSAVEHLP", kSaveGame, 7,
                         {"QRETURN", kReturnFromSaving, 0, 0, 320, 400, kCenter}),
        /* 7 */ Question("QOVERTTL", 6, 1, "QOVERWRN", kChangeMenuYes, 8, 6),
        /* 8 */ Notice("QSAVEDT", 6, 1, "QSAVEDOK", 6),
        /* 9 */ Notice("QSAVEERR", 6, 1, "QSAVEFLD", 6),
        /* 10 */ Notice("QLOADERR", 2, 1, "QLOADFLD", 2),
        /* 11 */ MakePage("QAUDIO", 27, 0,
                          {{"QMUSICV", kMusicVolume, 0, 0, 160, 70}, {"QSFXVOL", kSfxVolume}, {"QMP3BOOS", kMp3Boost},
                           {"QRADIO", kRadioStation}, {"QSPEAKER", kSpeakers}, {"QDYNACOU", kDynamicAcoustics},
                           {"QAUDHW", kAudioHardware, 0, 0, 40, 244}, {"QBACK", kBack, 27}},
                          kLeft),
        /* 12 */ MakePage("QDISPLAY", 27, 1,
                          {{"QBRIGHT", kBrightness, 0, 0, 160, 70}, {"QDRAWDIS", kDrawDistance},
                           {"QFRAMELM", kFrameLimiter}, {"QSUBTITL", kSubtitles}, {"QWIDESCR", kWideScreen},
                           {"QRADAR", kRadarMode}, {"QHUD", kHudMode}, {"QSCREENR", kScreenResolution},
                           {"QLEGSHOW", kMapLegend}, {"QDEFAULT", kChangeMenu, 17}, {"QBACK", kBack, 27}},
                          kLeft),
        /* 13 */ MakePage("QCONTROL", 27, 2,
                          {{"QCONFKEY", kChangeMenu, 26, 0, 160, 83}, {"QINVMOUS", kInvertMouse},
                           {"QMOUSTEE", kMouseSteering}, {"QMOUSSEN", kMouseSensitivity},
                           {"QSTDCTRL", kStandardControls}, {"QSKIN", kChangeMenu, 21}, {"QDEFAULT", kChangeMenu, 18},
                           {"QBACK", kBack, 27}},
                          kLeft),
        /* 14 */ MakePage("QMAP", kNoPage, 2,
                          {{"QMAPHLP", kLabel}, {"QLEGEND", kChangeMenu, 22, 0, 320, 330, kCenter},
                           {"QBACK", kBack, kNoPage}}),
        /* 15 */ MakePage("QLANG", 27, 3,
                          {{"QLANGEN", kLanguageEnglish, 0, 0, 320, 140, kCenter}, {"QLANGFR", kChangeMenu, 19},
                           {"QLANGDE", kLanguageGerman}, {"QLANGIT", kLanguageItalian}, {"QLANGES", kChangeMenu, 25},
                           {"QBACK", kBack, 27}}),
        /* 16 */ Question("QQUITTTL", kNoPage, 5, "QQUITWRN", kQuitGame, 0, kNoPage),
        /* 17 */ Question("QDEFTTL", 12, 9, "QDEFDISP", kRestoreDefaults, 12, 12),
        /* 18 */ Question("QDEFTTL", 13, 6, "QDEFCTRL", kRestoreDefaults, 13, 13),
        /* 19 */ MakePage("QFRTTL", 15, 1,
                          {{"QFRLANG", kLanguageFrench, 0, 0, 320, 150, kCenter}, {"QFRSUBT", kSubtitles},
                           {"QFRWIDE", kWideScreen}, {"QFRECRAN", kChangeMenu, 20}, {"QFRBACK", kBack, 15}}),
        /* 20 */ MakePage("QFRECRAN", 19, 3,
                          {{"QFRLUM", kBrightness, 0, 0, 320, 150, kCenter}, {"QFRDIST", kDrawDistance},
                           {"QFRIMG", kFrameLimiter}, {"QFRBACK", kBack, 19}}),
        // The player setup: the game draws it on a screen of its own, not at these places.
        /* 21 */ MakePage("QSKIN", 13, 5,
                          {{"QSKINHLP", kNoFunction, 0, 0, 40, 60, kLeft}, {"QSKINLD", kPlayerSkin, 0, 0, 40, 60, kLeft},
                           {"QBACK", kBack, 13, 0, 600, 440, kLeft}}),
        /* 22 */ MakePage("QLEGTTL", 14, 1,
                          {{"QLGSAFE", kNoFunction, 0, 0, 320, 150, kCenter}, {"QLGSHOP"}, {"QLGMISS"}, {"QLGYOU"},
                           {"QBACK", kBack, 14}}),
        /* 23 */ Notice("QKEYHTTL", 26, 2, "QBINDHLP", 26),
        /* 24 */ MakePage("QCREDTTL", 0, 4,
                          {{"QCRED1", kNoFunction, 0, 0, 320, 140, kCenter}, {"QCRED2"}, {"QCRED3"}, {"QBACK", kBack, 0}}),
        /* 25 */ Question("QESSALTT", 15, 4, "QESSALWR", kQuitGame, 0, 15, "QESSI", "QESNO"),
        /* 26 */ MakePage("QCONFKEY", 13, 0,
                          {{"QONFOOT", kUpdateControls, 30, 0, 320, 150, kCenter}, {"QINCAR", kUpdateControls, 30, 1},
                           {"QKEYHELP", kChangeMenu, 23}, {"QBACK", kBack, 13}}),
        /* 27 */ MakePage("QOPTIONS", kNoPage, 3,
                          {{"QAUDIO", kChangeMenu, 11, 0, 320, 132, kCenter}, {"QDISPLAY", kChangeMenu, 12},
                           {"QCONTROL", kChangeMenu, 13}, {"QLANG", kChangeMenu, 15}, {"QBACK", kBack, kNoPage}}),
        /* 28 */ Notice("QDELDONE", 4, 1, "QDELDOK", 4),
        /* 29 */ MakePage("QMAIN", -1, 0,
                          {{"QNEWGAME", kChangeMenu, 1, 0, 320, 170, kCenter}, {"QLOADGAM", kChangeMenu, 2},
                           {"QDELGAME", kChangeMenu, 4}, {"QOPTIONS", kChangeMenu, 27}, {"QSTATS", kChangeMenu, 0},
                           {"QQUIT", kChangeMenu, 16}}),
        // The key bindings: a screen of their own.
        /* 30 */ MakePage("QBINDTTL", 26, 0,
                          {{"QACTFIRE", kNoFunction, 0, 0, 300, 60, kRight}, {"QACTJUMP"}, {"QACTSPRT"},
                           {"QACTENTR"}, {"QACTLOOK"}, {"QACTHORN"}, {"QACTCROU"}, {"QACTAIM"}, {"QACTNEXT"},
                           {"QACTPREV"}, {"QACTCAM"}, {"QBACK", kBack, 26, 0, 320, 400, kCenter}}),
        /* 31 */ Notice("QBRIEF", 32, 6, "QBRIEFHL", 32),
        /* 32 */ MakePage("QPAUSE", -1, 0,
                          {{"QRESUME", kResumeGame, 0, 0, 320, 170, kCenter}, {"QLOADGAM", kChangeMenu, 2},
                           {"QMAP", kChangeMenu, 14}, {"QOPTIONS", kChangeMenu, 27}, {"QSTATS", kChangeMenu, 0},
                           {"QQUIT", kChangeMenu, 16}, {"QBRIEF", kChangeMenu, 31}}),
    };
    // clang-format on
}

} // namespace

// Builds the table anew on each call and returns it by value. It relies on kSlotKeys, which is set
// up during program start, so it must not be called from a static initialiser in another source
// file.
MenuTableRecords DemoTable()
{
    const std::vector<MenuScreenRecord> menus = DemoMenus();
    // Has to come before the copy: with fewer menus the loop would read past the end of the
    // vector, and with more the surplus would be dropped without notice. The numbers beside the
    // pages are only comments, so this count is what notices a page left out or added; two swapped
    // pages pass it.
    if (menus.size() != static_cast<std::size_t>(kMenuCount))
        throw std::logic_error("the demo table needs 33 menus");
    MenuTableRecords table{};
    for (int n = 0; n < kMenuCount; ++n)
        table[static_cast<std::size_t>(n)] = menus[static_cast<std::size_t>(n)];
    return table;
}

} // namespace qm::demo
