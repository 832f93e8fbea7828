/*
 * Holds the demo's texts as pairs of key name and text, grouped by theme in the source but handed
 * out sorted by name. The list is built and sorted once, on the first call of DemoTexts, and later
 * calls share that one read-only vector. DemoMissingKeys is its counterpart and names keys that
 * must stay out of the list. The two are kept apart by hand, since neither function looks at the
 * other's data.
 */
#include "DemoTexts.h"

#include <algorithm>

namespace qm::demo {

// The reference stays valid until the program's static objects are destroyed, so a caller can keep
// it without copying the vector. Walking it gives the names from QACTENTR to QYES, not the order
// of the rows below.
const std::vector<std::pair<std::string, std::string>>& DemoTexts()
{
    // The lambda is called on the spot and its result initialises the static. Sorting inside it
    // lets the static be const, so no caller can see the list unsorted. Threads that arrive during
    // the first call wait until the vector is complete. If building it throws, the static stays
    // uninitialised and the next call tries again.
    static const std::vector<std::pair<std::string, std::string>> texts = [] {
        // A new row can go in whichever group suits it, because the sort below sets the final
        // order. Its name must be unique and at most 8 characters long, the room that a key index
        // entry has. A text meant for GameUnitsFromUtf8 must also keep to Latin-1: é is U+00E9 and
        // passes that check, but a curly apostrophe is U+2019 and makes it throw. These plain
        // literals hold UTF-8 only if the compiler's execution character set is UTF-8.
        std::vector<std::pair<std::string, std::string>> t = {
            // Titles
            {"QMAIN", "Main Menu"},
            {"QNEWTTL", "Start New Game"},
            {"QLOADCF", "Confirm Load"},
            {"QQUITTTL", "Quit Game"},
            {"QDEFTTL", "Restore Defaults"},
            {"QBINDTTL", "Key Bindings"},
            {"QSAVEDT", "Game Saved"},
            {"QOVERTTL", "Overwrite Save"},
            {"QSAVEERR", "Save Failed"},
            {"QLOADERR", "Load Failed"},
            {"QPAUSE", "Paused"},
            {"QRADIOTT", "Radio Station"},
            {"QLEGTTL", "Map Legend"},
            // Main menu and shared items
            {"QNEWGAME", "New Game"},
            {"QLOADGAM", "Load Game"},
            {"QSAVEGAM", "Save Game"},
            {"QOPTIONS", "Options"},
            {"QMAP", "Game Map"},
            {"QSTATS", "Statistics"},
            {"QCREDIT", "Credits"},
            {"QQUIT", "Quit Game"},
            {"QYES", "Yes"},
            {"QNO", "No"},
            {"QOK", "OK"},
            {"QBACK", "Back"},
            {"QRETURN", "Return to Game"},
            {"QRESUME", "Resume"},
            {"QRESUME2", "Keep Playing"},
            // Questions and explanations
            {"QNEWWARN", "Start a new game? Progress since your last save will be lost."},
            {"QLOADWRN", "Load this game? Unsaved progress will be lost."},
            {"QQUITWRN", "Quit the game? Unsaved progress will be lost."},
            {"QLOADHLP", "Choose a saved game to load."},
            {"QSAVEHLP", "Choose a slot to save into."},
            {"QOVERWRN", "This slot already holds a saved game. Overwrite it?"},
            {"QSAVEDOK", "Your game has been saved."},
            {"QSAVEFLD", "The game could not be saved. Check the free disk space."},
            {"QLOADFLD", "This saved game cannot be loaded. It may be damaged."},
            {"QDEFDISP", "Restore the default display settings?"},
            {"QDEFCTRL", "Restore the default control settings?"},
            {"QBRIHLP", "Adjust until the symbol is only just visible."},
            {"QBINDHLP", "Select an action, then press the new key."},
            {"QMAPHLP", "Zoom with the mouse wheel, drag to move."},
            {"QSKINHLP", "Put your skins into the skins folder, then pick one here."},
            // Save slots
            {"QSLOT01", "Slot 1 - Harbour Heights, day 3"},
            {"QSLOT02", "Slot 2 - Coral Point, day 7"},
            {"QSLOT03", "Slot 3 - Old Town, day 12"},
            {"QSLOT04", "Slot 4 - empty"},
            {"QSLOT05", "Slot 5 - empty"},
            {"QSLOT06", "Slot 6 - Airfield, day 20"},
            {"QSLOT07", "Slot 7 - empty"},
            {"QSLOT08", "Slot 8 - empty"},
            {"QSLOT09", "Slot 9 - Quick Save"},
            {"QSLOT10", "Slot 10 - Auto Save"},
            // Audio
            {"QAUDIO", "Audio Setup"},
            {"QMUSICV", "Music Volume"},
            {"QSFXVOL", "Effects Volume"},
            {"QRADIO", "Radio Station"},
            {"QAUDHW", "Audio Hardware"},
            {"QSPEAKER", "Speaker Setup"},
            {"QDYNACOU", "Dynamic Acoustics"},
            {"QAUDREF", "Refresh Audio Devices"},
            {"QRADIO1", "Harbour FM"},
            {"QRADIO2", "Neon Nights"},
            {"QRADIO3", "Talk 101"},
            {"QRADIO4", "Palm Beat"},
            {"QRADIO5", "Static Jazz"},
            {"QRADIO6", "Radio Off"},
            // Display
            {"QDISPLAY", "Display Setup"},
            {"QBRIGHT", "Brightness"},
            {"QDRAWDIS", "Draw Distance"},
            {"QFRAMELM", "Frame Limiter"},
            {"QWIDESCR", "Widescreen"},
            {"QSUBTITL", "Subtitles"},
            {"QRADAR", "Radar"},
            {"QHUD", "Show HUD"},
            {"QSCREENR", "Screen Resolution"},
            {"QDEFAULT", "Restore Defaults"},
            // Controls
            {"QCONTROL", "Controls Setup"},
            {"QCONFKEY", "Configure Keys"},
            {"QSTDCTRL", "Standard Controls"},
            {"QINVMOUS", "Invert Mouse"},
            {"QMOUSTEE", "Mouse Steering"},
            {"QMOUSSEN", "Mouse Sensitivity"},
            {"QSKIN", "Player Skin"},
            {"QSKINLD", "Load Skin"},
            {"QONFOOT", "On Foot"},
            {"QINCAR", "In Vehicle"},
            {"QACTFIRE", "Fire"},
            {"QACTJUMP", "Jump"},
            {"QACTSPRT", "Sprint"},
            {"QACTENTR", "Enter Vehicle"},
            {"QACTLOOK", "Look Behind"},
            {"QACTHORN", "Horn"},
            // Map and statistics
            {"QLEGEND", "Show Legend"},
            {"QLGSAFE", "Safehouse"},
            {"QLGSHOP", "Shop"},
            {"QLGMISS", "Mission Start"},
            {"QLGYOU", "You Are Here"},
            {"QSTDAYS", "Days passed"},
            {"QSTMISS", "Missions completed"},
            {"QSTDIST", "Distance travelled"},
            {"QSTSHOTS", "Shots fired"},
            {"QCRED1", "Quillmark demo table"},
            {"QCRED2", "Every menu and text here is invented."},
            {"QCRED3", "Open your own game files with File > Open."},
            // Languages
            {"QLANG", "Language"},
            {"QLANGEN", "English"},
            {"QLANGFR", "Français"},
            {"QLANGDE", "Deutsch"},
            {"QLANGIT", "Italiano"},
            {"QLANGES", "Español"},
            // French
            {"QFRTTL", "Réglages de la langue"},
            {"QFRLANG", "Langue : français"},
            {"QFRSUBT", "Sous-titres"},
            {"QFRWIDE", "Écran large"},
            {"QFRECRAN", "Écran et luminosité"},
            {"QFRLUM", "Luminosité"},
            {"QFRDIST", "Distance d'affichage"},
            {"QFRIMG", "Limiteur d'images"},
            {"QFRBACK", "Retour"},
            // German
            {"QDETTL", "Spracheinstellungen"},
            {"QDELANG", "Sprache: Deutsch"},
            {"QDESUBT", "Untertitel"},
            {"QDEWIDE", "Breitbild"},
            {"QDESOUND", "Lautstärke und Töne"},
            {"QDEMUSIK", "Musiklautstärke"},
            {"QDEEFFEK", "Geräuschlautstärke"},
            {"QDERADIO", "Radiosender wählen"},
            {"QDEBACK", "Zurück"},
            // Spanish
            {"QESTTL", "Opciones de idioma"},
            {"QESLANG", "Idioma: español"},
            {"QESSUBT", "Subtítulos"},
            {"QESWIDE", "Pantalla panorámica"},
            {"QESSALIR", "Salir del juego"},
            {"QESSALTT", "¿Salir del juego?"},
            {"QESSALWR", "¿Seguro que quieres salir? Se perderá el progreso no guardado."},
            {"QESSI", "Sí"},
            {"QESNO", "No"},
            {"QESBACK", "Atrás"},
        };
        // The key index lists the keys in name order.
        std::sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // The rows are now in byte order: a name precedes longer names that begin with it, and
        // digits precede letters, so QRADIO, QRADIO1 to QRADIO6 and QRADIOTT follow one another.
        // std::sort does not preserve the order of equal elements, so with a repeated name it
        // would be open which text a first-match lookup finds.
        return t;
    }();
    return texts;
}

std::vector<TextKey> DemoMissingKeys()
{
    // Neither name may gain a row in DemoTexts, or a lookup would find it and the demo would lose
    // this case. QCREDTTL is easily confused with QCREDIT, which does have a text; they differ
    // from the sixth character on.
    return {TextKey::FromName("QMP3BOOS"), TextKey::FromName("QCREDTTL")};
}

} // namespace qm::demo
