/*
 * Holds the English demo texts, the list that decides which keys the demo's language files can
 * have. The texts are written down in groups that follow the menus and sorted by key once, on the
 * first call to DemoTexts(). That order then carries over: DemoGermanTexts() walks this list to
 * arrange its own, and both GXT files are made from the results. DemoMissingKeys() stands apart
 * from the list and names keys that the menu table uses but that have no text.
 */
#include "DemoTexts.h"

#include <algorithm>

namespace qm::demo {

// The reference is to one list that lives until the program ends, so callers can loop over it
// without a copy. A text added here also needs a German text or a new entry in
// DemoGermanMissingKeys(). Without one DemoGermanTexts() throws, and through DemoGermanGxtBytes()
// so does WriteDemoFolder(), before it writes a file.
const std::vector<std::pair<std::string, std::string>>& DemoTexts()
{
    // The sort is part of the initialiser, so no caller ever sees the list unsorted, and it can
    // stay const afterwards.
    static const std::vector<std::pair<std::string, std::string>> texts = [] {
        // A new entry can go into any group, but each key may stand here only once: the sort would
        // keep both copies side by side. One text can serve several places; QSTATS is the title of
        // menu 0 and a row in menus 29 and 32. Changing a text also changes which files count as
        // the demo's own, because WriteDemoFolder() compares whole GXT files with the current
        // bytes. A demo.gxt written with the earlier text is then refused, not replaced.
        std::vector<std::pair<std::string, std::string>> t = {
            // The start menu, the pause menu and the options
            {"QMAIN", "Main Menu"},
            {"QNEWGAME", "New Game"},
            {"QLOADGAM", "Load Game"},
            {"QDELGAME", "Delete Game"},
            {"QOPTIONS", "Options"},
            {"QSTATS", "Statistics"},
            {"QQUIT", "Quit Game"},
            {"QPAUSE", "Paused"},
            {"QRESUME", "Resume"},
            {"QMAP", "Game Map"},
            {"QBRIEF", "Mission Brief"},
            {"QAUDIO", "Audio Setup"},
            {"QDISPLAY", "Display Setup"},
            {"QCONTROL", "Controls Setup"},
            {"QLANG", "Language"},
            {"QBACK", "Back"},
            {"QYES", "Yes"},
            {"QNO", "No"},
            {"QOK", "OK"},
            {"QRETURN", "Return to Game"},
            // Questions and notices
            {"QNEWTTL", "Start New Game"},
            {"QNEWWARN", "Start a new game? Progress since your last save will be lost."},
            {"QLOADCF", "Confirm Load"},
            {"QLOADWRN", "Load this game? Unsaved progress will be lost."},
            {"QDELCF", "Confirm Delete"},
            {"QDELWRN", "Delete this saved game? It cannot be brought back."},
            {"QOVERTTL", "Overwrite Save"},
            {"QOVERWRN", "This slot already holds a saved game. Overwrite it?"},
            {"QQUITTTL", "Quit Game"},
            {"QQUITWRN", "Quit the game? Unsaved progress will be lost."},
            {"QDEFTTL", "Restore Defaults"},
            {"QDEFDISP", "Restore the default display settings?"},
            {"QDEFCTRL", "Restore the default control settings?"},
            {"QSAVEDT", "Game Saved"},
            {"QSAVEDOK", "Your game has been saved."},
            {"QSAVEERR", "Save Failed"},
            {"QSAVEFLD", "The game could not be saved. Check the free disk space."},
            {"QLOADERR", "Load Failed"},
            {"QLOADFLD", "This saved game cannot be loaded. It may be damaged."},
            {"QDELDONE", "Game Deleted"},
            {"QDELDOK", "The saved game has been deleted."},
            {"QBRIEFHL", "Meet your contact at the harbour before dawn."},
            // Saved games: the rows' own keys, and the texts the game shows in an empty slot
            {"QLOADHLP", "Choose a saved game to load."},
            {"QDELHLP", "Choose a saved game to delete."},
            {"QSAVEGAM", "Save Game"},
            {"QSAVEHLP", "Choose a slot to save into."},
            {"QSLOT1", "Save slot 1"},
            {"QSLOT2", "Save slot 2"},
            {"QSLOT3", "Save slot 3"},
            {"QSLOT4", "Save slot 4"},
            {"QSLOT5", "Save slot 5"},
            {"QSLOT6", "Save slot 6"},
            {"QSLOT7", "Save slot 7"},
            {"QSLOT8", "Save slot 8"},
            {"FEM_SL1", "Empty slot 1"},
            {"FEM_SL2", "Empty slot 2"},
            {"FEM_SL3", "Empty slot 3"},
            {"FEM_SL4", "Empty slot 4"},
            {"FEM_SL5", "Empty slot 5"},
            {"FEM_SL6", "Empty slot 6"},
            {"FEM_SL7", "Empty slot 7"},
            {"FEM_SL8", "Empty slot 8"},
            // The values the game shows beside the option rows
            {"FEM_ON", "On"},
            {"FEM_OFF", "Off"},
            {"FED_RDM", "Map and Blips"},
            {"FEA_FM0", "Harbour FM"},
            {"FEA_2SP", "Stereo"},
            // Audio
            {"QMUSICV", "Music Volume"},
            {"QSFXVOL", "Effects Volume"},
            {"QMP3BOOS", "MP3 Boost"},
            {"QRADIO", "Radio Station"},
            {"QSPEAKER", "Speaker Setup"},
            {"QDYNACOU", "Dynamic Acoustics"},
            {"QAUDHW", "Audio Hardware"},
            // Display
            {"QBRIGHT", "Brightness"},
            {"QDRAWDIS", "Draw Distance"},
            {"QFRAMELM", "Frame Limiter"},
            {"QSUBTITL", "Subtitles"},
            {"QWIDESCR", "Widescreen"},
            {"QRADAR", "Radar"},
            {"QHUD", "Show HUD"},
            {"QSCREENR", "Screen Resolution"},
            {"QLEGSHOW", "Map Legend"},
            {"QDEFAULT", "Restore Defaults"},
            // Controls
            {"QCONFKEY", "Configure Keys"},
            {"QINVMOUS", "Invert Mouse"},
            {"QMOUSTEE", "Mouse Steering"},
            {"QMOUSSEN", "Mouse Sensitivity"},
            {"QSTDCTRL", "Standard Controls"},
            {"QSKIN", "Player Skin"},
            {"QSKINHLP", "Put your skins into the skins folder."},
            {"QSKINLD", "Load Skin"},
            {"QONFOOT", "On Foot"},
            {"QINCAR", "In Vehicle"},
            {"QKEYHELP", "Help"},
            {"QKEYHTTL", "Key Help"},
            {"QBINDHLP", "Select an action, then press the new key."},
            {"QBINDTTL", "Key Bindings"},
            {"QACTFIRE", "Fire"},
            {"QACTJUMP", "Jump"},
            {"QACTSPRT", "Sprint"},
            {"QACTENTR", "Enter Vehicle"},
            {"QACTLOOK", "Look Behind"},
            {"QACTCROU", "Crouch"},
            {"QACTAIM", "Aim"},
            {"QACTNEXT", "Next Weapon"},
            {"QACTPREV", "Previous Weapon"},
            {"QACTCAM", "Change Camera"},
            // Map and statistics
            {"QMAPHLP", "Zoom with the mouse wheel, drag to move."},
            {"QLEGEND", "Show Legend"},
            {"QLEGTTL", "Map Legend"},
            {"QLGSAFE", "Safehouse"},
            {"QLGSHOP", "Shop"},
            {"QLGMISS", "Mission Start"},
            {"QLGYOU", "You Are Here"},
            {"QSTATHLP", "Your progress so far."},
            {"QSTDAYS", "Days passed: 12"},
            {"QSTMISS", "Missions completed: 7"},
            {"QSTSHOTS", "Shots fired: 1024"},
            {"QCREDIT", "Credits"},
            {"QCRED1", "Quillmark demo table"},
            {"QCRED2", "Every menu and text here is invented."},
            {"QCRED3", "Open your own game files with File > Open."},
            // Languages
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
            // Spanish
            {"QESSALTT", "¿Salir del juego?"},
            {"QESSALWR", "¿Seguro que quieres salir? Se perderá el progreso no guardado."},
            {"QESSI", "Sí"},
            {"QESNO", "No"},
        };
        // The key index lists the keys in name order.
        std::sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // The names are compared character by character, and digits come before capital letters.
        // FEA_2SP therefore comes first, ahead of FEA_FM0, and the keys that begin with F all come
        // before those with Q: FEM_SL8 is followed by QACTAIM. The groups above leave no trace in
        // the result.
        return t;
    }();
    return texts;
}

// Menu 24 has QCREDTTL as its title, and QACTHORN is row 5 of menu 30, counted from 0. The list is
// kept by hand: a key that gets a text above has to leave it, and a key used in the table without
// a text has to join it. The German file lacks these keys too, since DemoGermanTexts() throws on a
// German key that DemoTexts() does not have.
std::vector<TextKey> DemoMissingKeys()
{
    // A title, which the game leaves out, and a row of the key bindings, which have a screen of their own.
    return {TextKey::FromName("QCREDTTL"), TextKey::FromName("QACTHORN")};
}

} // namespace qm::demo
