/*
 * Builds the demo menu table from short plans. DemoMenus lists each menu with its title, parent,
 * style and items; LayOut works out a position and an alignment for each item and turns the plan
 * into a record; DemoTable does this for all menus in order. A menu's number is its place in the
 * list, and parents and targets are written as such numbers, so a menu inserted in the middle
 * means renumbering the links to those after it.
 */
#include "DemoTable.h"

#include "MenuRecords.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace qm::demo {

namespace {

// Function codes, as indices into the editor's function list.
enum Function : std::uint16_t {
    // The numbers go into the item records as they are, so they must not be renumbered to close
    // the gaps. The enum is unscoped with a 16-bit base, which lets its names initialise
    // ItemPlan::function without a cast.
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
    // Used in two ways: menus 5 and 22 give it target 31, the station list, while the six stations
    // in menu 31 stay on their menu and carry the parameters 0 to 5.
    kRadioStation = 15,
    kLanguageEnglish = 16,
    kLanguageFrench = 17,
    kLanguageGerman = 18,
    kLanguageItalian = 19,
    kLanguageSpanish = 20,
    kUpdateSaves = 22,
    kStartNewGame = 23,
    // LayOut treats this like kBack: in a listed menu the item goes to the right edge.
    kReturnFromSaving = 24,
    kUpdateAudioList = 27,
    kSaveGame = 28,
    kMapLegend = 31,
    kRadarMode = 32,
    kHudMode = 33,
    kBack = 34,
    // Both items of menu 12 lead to menu 13; the parameter, 0 for QONFOOT and 1 for QINCAR, tells
    // them apart.
    kUpdateControls = 35,
    kInvertMouse = 39,
    kQuitGame = 40,
    kResumeGame = 41,
    kKeepPlaying = 42,
    kScreenResolution = 43,
    kAudioHardware = 44,
    kSpeakers = 45,
    kPlayerSkin = 46,
    // The parameter differs by the asking menu: 0 from menu 10, which returns to menu 6, and 1
    // from menu 11, which returns to menu 8.
    kRestoreDefaults = 47,
    kStandardControls = 48,
    kDynamicAcoustics = 49,
    kMouseSteering = 50,
    kDrawDistance = 51,
    kMouseSensitivity = 52,
    kMp3Boost = 53,
};

// Stored in the records as numbers. LayOut gives kCenter to headings and to all items of centred
// menus; the other three occur only in listed menus.
enum Alignment : std::uint16_t { kAuto = 0, kLeft = 1, kRight = 2, kCenter = 3 };

// A target of kSelf stands for the menu the item is in: items that change a
// setting stay on their menu.
constexpr std::uint8_t kSelf = 0xFF;

// Key and function are enough for an item that stays on its menu. The target comes before the
// parameter, so a parameter without a target needs kSelf written out, as in {"QRADIO2",
// kRadioStation, kSelf, 1}.
struct ItemPlan {
    const char* key;
    std::uint16_t function;
    std::uint8_t target = kSelf;
    std::uint8_t parameter = 0;
};

// Centered: navigation menus, items centred on the screen. Listed: settings
// and lists, items left-aligned in a column, Back at the right.
enum class Style { Centered, Listed };

struct MenuPlan {
    const char* title;
    // Signed, because the main menu has -1 here.
    std::int8_t parent;
    Style style;
    bool heading; // the first item is an explanatory line above the others
    std::vector<ItemPlan> items;
    // Copied into the record unchanged. The plans that set it to 1 are those with a yes item and a
    // no item.
    std::int8_t unknown = 0;
};

// Makes one item per save slot, all with the same function and target; the parameter is the slot
// number counted from 1, so QSLOT01 carries 1 and QSLOT10 carries 10. count must lie between 0 and
// the 10 names in kSlots, as it is not checked here.
std::vector<ItemPlan> SlotItems(std::uint16_t function, std::uint8_t target, int count)
{
    static const char* const kSlots[] = {"QSLOT01", "QSLOT02", "QSLOT03", "QSLOT04", "QSLOT05",
                                         "QSLOT06", "QSLOT07", "QSLOT08", "QSLOT09", "QSLOT10"};
    std::vector<ItemPlan> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        items.push_back({kSlots[i], function, target, static_cast<std::uint8_t>(i + 1)});
    return items;
}

// Appends b and then c to its own copy of a, so that the slot items can stand between a heading
// and a closing item within one expression.
std::vector<ItemPlan> Join(std::vector<ItemPlan> a, const std::vector<ItemPlan>& b, const std::vector<ItemPlan>& c = {})
{
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    return a;
}

// The 33 menus, numbered by their position. Parents form one tree rooted at
// the main menu (parent -1).
std::vector<MenuPlan> DemoMenus()
{
    using S = Style;
    // One menu a row, as the table reads best.
    // clang-format off
    return {
        /* 0 */ {"QMAIN", -1, S::Centered, false,
                 {{"QNEWGAME", kChangeMenu, 1}, {"QLOADGAM", kUpdateSaves, 2}, {"QSAVEGAM", kUpdateSaves, 4},
                  {"QOPTIONS", kChangeMenu, 29}, {"QMAP", kChangeMenu, 14}, {"QSTATS", kChangeMenu, 15},
                  {"QCREDIT", kChangeMenu, 30}, {"QQUIT", kChangeMenu, 16}}},
        /* 1 */ {"QNEWTTL", 0, S::Centered, true,
                 {{"QNEWWARN", kLabel}, {"QYES", kStartNewGame}, {"QNO", kChangeMenuNo, 0}}, 1},
        /* 2 */ {"QLOADGAM", 0, S::Listed, true,
                 Join({{"QLOADHLP", kLabel}}, SlotItems(kChangeMenu, 3, 10), {{"QBACK", kBack, 0}})},
        /* 3 */ {"QLOADCF", 2, S::Centered, true,
                 {{"QLOADWRN", kLabel}, {"QYES", kChangeMenuYes, 0}, {"QNO", kChangeMenuNo, 2}}, 1},
        /* 4 */ {"QSAVEGAM", 0, S::Listed, true,
                 Join({{"QSAVEHLP", kLabel}}, SlotItems(kSaveGame, 25, 8), {{"QRETURN", kReturnFromSaving, 0}})},
        /* 5 */ {"QAUDIO", 29, S::Listed, false,
                 {{"QMUSICV", kMusicVolume}, {"QSFXVOL", kSfxVolume}, {"QMP3BOOS", kMp3Boost},
                  {"QRADIO", kRadioStation, 31}, {"QAUDHW", kAudioHardware}, {"QSPEAKER", kSpeakers},
                  {"QDYNACOU", kDynamicAcoustics}, {"QAUDREF", kUpdateAudioList}, {"QBACK", kBack, 29}}},
        /* 6 */ {"QDISPLAY", 29, S::Listed, false,
                 {{"QBRIGHT", kChangeMenu, 7}, {"QDRAWDIS", kDrawDistance}, {"QFRAMELM", kFrameLimiter},
                  {"QWIDESCR", kWideScreen}, {"QSUBTITL", kSubtitles}, {"QRADAR", kRadarMode}, {"QHUD", kHudMode},
                  {"QSCREENR", kScreenResolution}, {"QDEFAULT", kChangeMenu, 10}, {"QBACK", kBack, 29}}},
        /* 7 */ {"QBRIGHT", 6, S::Centered, true,
                 {{"QBRIHLP", kLabel}, {"QBRIGHT", kBrightness}, {"QBACK", kBack, 6}}},
        /* 8 */ {"QCONTROL", 29, S::Listed, false,
                 {{"QCONFKEY", kChangeMenu, 12}, {"QSTDCTRL", kStandardControls}, {"QINVMOUS", kInvertMouse},
                  {"QMOUSTEE", kMouseSteering}, {"QMOUSSEN", kMouseSensitivity}, {"QSKIN", kChangeMenu, 17},
                  {"QDEFAULT", kChangeMenu, 11}, {"QBACK", kBack, 29}}},
        /* 9 */ {"QLANG", 29, S::Centered, false,
                 {{"QLANGEN", kLanguageEnglish}, {"QLANGFR", kLanguageFrench, 19}, {"QLANGDE", kLanguageGerman, 21},
                  {"QLANGIT", kLanguageItalian}, {"QLANGES", kLanguageSpanish, 23}, {"QBACK", kBack, 29}}},
        /* 10 */ {"QDEFTTL", 6, S::Centered, true,
                  {{"QDEFDISP", kLabel}, {"QYES", kRestoreDefaults, 6, 0}, {"QNO", kChangeMenuNo, 6}}, 1},
        /* 11 */ {"QDEFTTL", 8, S::Centered, true,
                  {{"QDEFCTRL", kLabel}, {"QYES", kRestoreDefaults, 8, 1}, {"QNO", kChangeMenuNo, 8}}, 1},
        /* 12 */ {"QCONFKEY", 8, S::Centered, false,
                  {{"QONFOOT", kUpdateControls, 13, 0}, {"QINCAR", kUpdateControls, 13, 1}, {"QBACK", kBack, 8}}},
        /* 13 */ {"QBINDTTL", 12, S::Listed, true,
                  {{"QBINDHLP", kLabel}, {"QACTFIRE", kLabel}, {"QACTJUMP", kLabel}, {"QACTSPRT", kLabel},
                   {"QACTENTR", kLabel}, {"QACTLOOK", kLabel}, {"QACTHORN", kLabel}, {"QBACK", kBack, 12}}},
        /* 14 */ {"QMAP", 0, S::Centered, true,
                  {{"QMAPHLP", kLabel}, {"QLEGEND", kMapLegend, 32}, {"QBACK", kBack, 0}}},
        /* 15 */ {"QSTATS", 0, S::Listed, false,
                  {{"QSTDAYS", kLabel}, {"QSTMISS", kLabel}, {"QSTDIST", kLabel}, {"QSTSHOTS", kLabel},
                   {"QBACK", kBack, 0}}},
        /* 16 */ {"QQUITTTL", 0, S::Centered, true,
                  {{"QQUITWRN", kLabel}, {"QYES", kQuitGame}, {"QNO", kChangeMenuNo, 0}}, 1},
        /* 17 */ {"QSKIN", 8, S::Centered, true,
                  {{"QSKINHLP", kLabel}, {"QSKINLD", kPlayerSkin}, {"QBACK", kBack, 8}}},
        /* 18 */ {"QSAVEDT", 4, S::Centered, true, {{"QSAVEDOK", kLabel}, {"QOK", kReturnFromSaving, 0}}},
        /* 19 */ {"QFRTTL", 9, S::Centered, false,
                  {{"QFRLANG", kLanguageFrench}, {"QFRSUBT", kSubtitles}, {"QFRWIDE", kWideScreen},
                   {"QFRECRAN", kChangeMenu, 20}, {"QFRBACK", kBack, 9}}},
        /* 20 */ {"QFRECRAN", 19, S::Listed, false,
                  {{"QFRLUM", kBrightness}, {"QFRDIST", kDrawDistance}, {"QFRIMG", kFrameLimiter},
                   {"QFRBACK", kBack, 19}}},
        /* 21 */ {"QDETTL", 9, S::Centered, false,
                  {{"QDELANG", kLanguageGerman}, {"QDESUBT", kSubtitles}, {"QDEWIDE", kWideScreen},
                   {"QDESOUND", kChangeMenu, 22}, {"QDEBACK", kBack, 9}}},
        /* 22 */ {"QDESOUND", 21, S::Listed, false,
                  {{"QDEMUSIK", kMusicVolume}, {"QDEEFFEK", kSfxVolume}, {"QDERADIO", kRadioStation, 31},
                   {"QDEBACK", kBack, 21}}},
        /* 23 */ {"QESTTL", 9, S::Centered, false,
                  {{"QESLANG", kLanguageSpanish}, {"QESSUBT", kSubtitles}, {"QESWIDE", kWideScreen},
                   {"QESSALIR", kChangeMenu, 24}, {"QESBACK", kBack, 9}}},
        /* 24 */ {"QESSALTT", 23, S::Centered, true,
                  {{"QESSALWR", kLabel}, {"QESSI", kQuitGame}, {"QESNO", kChangeMenuNo, 23}}, 1},
        /* 25 */ {"QOVERTTL", 4, S::Centered, true,
                  {{"QOVERWRN", kLabel}, {"QYES", kChangeMenuYes, 18}, {"QNO", kChangeMenuNo, 4}}, 1},
        /* 26 */ {"QSAVEERR", 4, S::Centered, true, {{"QSAVEFLD", kLabel}, {"QOK", kBack, 4}}},
        /* 27 */ {"QLOADERR", 2, S::Centered, true, {{"QLOADFLD", kLabel}, {"QOK", kBack, 2}}},
        /* 28 */ {"QPAUSE", 0, S::Centered, false,
                  {{"QRESUME", kResumeGame}, {"QRESUME2", kKeepPlaying}, {"QOPTIONS", kChangeMenu, 29},
                   {"QMAP", kChangeMenu, 14}, {"QQUIT", kChangeMenu, 16}}},
        /* 29 */ {"QOPTIONS", 0, S::Centered, false,
                  {{"QAUDIO", kChangeMenu, 5}, {"QDISPLAY", kChangeMenu, 6}, {"QCONTROL", kChangeMenu, 8},
                   {"QLANG", kChangeMenu, 9}, {"QBACK", kBack, 0}}},
        /* 30 */ {"QCREDTTL", 0, S::Listed, false,
                  {{"QCRED1", kLabel}, {"QCRED2", kLabel}, {"QCRED3", kLabel}, {"QBACK", kBack, 0}}},
        /* 31 */ {"QRADIOTT", 5, S::Listed, false,
                  {{"QRADIO1", kRadioStation, kSelf, 0}, {"QRADIO2", kRadioStation, kSelf, 1},
                   {"QRADIO3", kRadioStation, kSelf, 2}, {"QRADIO4", kRadioStation, kSelf, 3},
                   {"QRADIO5", kRadioStation, kSelf, 4}, {"QRADIO6", kRadioStation, kSelf, 5},
                   {"QBACK", kBack, 5}}},
        /* 32 */ {"QLEGTTL", 14, S::Listed, false,
                  {{"QLGSAFE", kLabel}, {"QLGSHOP", kLabel}, {"QLGMISS", kLabel}, {"QLGYOU", kLabel},
                   {"QBACK", kBack, 14}}},
    };
    // clang-format on
}

// Places the items of a menu on a 640 x 448 screen.
MenuScreenRecord LayOut(int n, const MenuPlan& plan)
{
    // Menus 2 reaches the limit exactly: a heading, ten slots and a Back item.
    if (plan.items.size() > static_cast<std::size_t>(kItemSlots))
        throw std::logic_error("demo menu with more than 12 items");

    std::vector<MenuItemRecord> items;
    // A heading has its own fixed line and is not counted as listed. A plan with heading set needs
    // at least one item, or the unsigned subtraction below would wrap.
    const std::size_t first = plan.heading ? 1 : 0;
    const std::size_t listed = plan.items.size() - first;
    // Long lists get a smaller step to stay on the screen. Menu 2 has 11 listed items starting at
    // 150: with 24 the last one lies at 150 + 10 * 24 = 390, with 30 it would lie at 450, below
    // the 448 lines. Menu 0 has 8 items, keeps 30 and ends at 120 + 7 * 30 = 330.
    const int step = listed > 8 ? 24 : 30;
    const int top = plan.heading ? 150 : 120;

    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        const ItemPlan& item = plan.items[i];
        if (std::string_view(item.key).size() > TextKey::kSize)
            throw std::logic_error("demo key longer than 8 characters");
        // These defaults hold for headings, even in listed menus, and for items of centred menus;
        // only y is still to be set.
        std::uint16_t x = 320;
        std::uint16_t y = 0;
        std::uint16_t alignment = kCenter;
        if (i < first) {
            y = 90;
        } else {
            y = static_cast<std::uint16_t>(top + static_cast<int>(i - first) * step);
            if (plan.style == Style::Listed) {
                // The item's function decides its column, not its key or its place in the list. In
                // menu 4 QRETURN goes to x 580, right-aligned, and the slots to x 60,
                // left-aligned; the labels of menu 15 also stand at 60 but get kAuto.
                const bool back = item.function == kBack || item.function == kReturnFromSaving;
                x = back ? 580 : 60;
                alignment = back ? kRight : item.function == kLabel ? kAuto : kLeft;
            }
        }
        // Resolved here because a plan does not know its own number: QMUSICV in menu 5 gets target
        // 5, the same key function in menu 22 gets 22.
        const std::uint8_t target = item.target == kSelf ? static_cast<std::uint8_t>(n) : item.target;
        // The parameter goes before the target here, the reverse of ItemPlan. Both are 8-bit
        // numbers, so the compiler would not notice a swap.
        items.push_back(MakeItem(item.key, item.function, item.parameter, target, x, y, alignment));
    }
    return MakeMenu(plan.title, plan.parent, plan.unknown, items);
}
} // namespace

// Builds the table anew on each call. A plan that breaks a limit throws std::logic_error, since
// the plans are fixed in this source and not user input.
MenuTableRecords DemoTable()
{
    const std::vector<MenuPlan> menus = DemoMenus();
    // Checked first because the loop indexes menus up to kMenuCount; a shorter list would be read
    // past its end and a longer one cut off.
    if (menus.size() != static_cast<std::size_t>(kMenuCount))
        throw std::logic_error("the demo table needs 33 menus");
    MenuTableRecords table{};
    for (int n = 0; n < kMenuCount; ++n)
        table[static_cast<std::size_t>(n)] = LayOut(n, menus[static_cast<std::size_t>(n)]);
    return table;
}

} // namespace qm::demo
