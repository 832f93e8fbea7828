/*
 * Pairs German texts with the keys of the English demo texts and hands them out in the English
 * order. GermanByKey holds the translations in a map; DemoGermanTexts walks the list from
 * DemoTexts(), looks each key up in that map and keeps the finished list for later calls. A key
 * added, removed or renamed in one language must be changed in the other too, or building the list
 * throws.
 */
#include "DemoGermanTexts.h"

#include "DemoTexts.h"

#include <map>
#include <stdexcept>

namespace qm::demo {

namespace {

// By key; the order comes from the English file.
const std::map<std::string, std::string>& GermanByKey()
{
    // Entries may stand in any order, since the map sorts them by key. A key written twice still
    // compiles: the map keeps a single entry for it, so its size falls one short and the size
    // check in DemoGermanTexts throws if the rest matches. One text may stand under several keys:
    // QBACK, QFRBACK, QDEBACK and QESBACK all read "Zurück", because the French, German and
    // Spanish demo menus name keys of their own. The longest keys have 8 characters, the limit
    // that DemoTable.cpp enforces for item keys.
    static const std::map<std::string, std::string> texts = {
        // Titles
        {"QMAIN", "Hauptmenü"},
        {"QNEWTTL", "Neues Spiel beginnen"},
        {"QLOADCF", "Laden bestätigen"},
        {"QQUITTTL", "Spiel beenden"},
        {"QDEFTTL", "Standardwerte wiederherstellen"},
        {"QBINDTTL", "Tastenbelegung"},
        {"QSAVEDT", "Spiel gespeichert"},
        {"QOVERTTL", "Spielstand überschreiben"},
        {"QSAVEERR", "Speichern fehlgeschlagen"},
        {"QLOADERR", "Laden fehlgeschlagen"},
        {"QPAUSE", "Pause"},
        {"QRADIOTT", "Radiosender"},
        {"QLEGTTL", "Kartenlegende"},
        // Main menu and shared items
        {"QNEWGAME", "Neues Spiel"},
        {"QLOADGAM", "Spiel laden"},
        {"QSAVEGAM", "Spiel speichern"},
        {"QOPTIONS", "Einstellungen"},
        {"QMAP", "Karte"},
        {"QSTATS", "Statistiken"},
        {"QCREDIT", "Mitwirkende"},
        {"QQUIT", "Spiel beenden"},
        {"QYES", "Ja"},
        {"QNO", "Nein"},
        {"QOK", "OK"},
        {"QBACK", "Zurück"},
        {"QRETURN", "Zurück zum Spiel"},
        {"QRESUME", "Fortsetzen"},
        {"QRESUME2", "Weiterspielen"},
        // Questions and explanations: the first one no longer fits the screen.
        {"QNEWWARN",
         "Ein neues Spiel beginnen? Der gesamte Fortschritt seit dem letzten Speichern geht dabei verloren."},
        {"QLOADWRN", "Diesen Spielstand laden? Nicht gespeicherter Fortschritt geht verloren."},
        {"QQUITWRN", "Spiel beenden? Nicht gespeicherter Fortschritt geht verloren."},
        {"QLOADHLP", "Wähle einen Spielstand zum Laden."},
        {"QSAVEHLP", "Wähle einen Platz zum Speichern."},
        {"QOVERWRN", "Dieser Platz enthält bereits einen Spielstand. Überschreiben?"},
        {"QSAVEDOK", "Dein Spiel wurde gespeichert."},
        {"QSAVEFLD", "Das Spiel konnte nicht gespeichert werden. Prüfe den freien Speicherplatz."},
        {"QLOADFLD", "Dieser Spielstand kann nicht geladen werden. Er ist vielleicht beschädigt."},
        {"QDEFDISP", "Die Standardwerte der Anzeige wiederherstellen?"},
        {"QDEFCTRL", "Die Standardwerte der Steuerung wiederherstellen?"},
        {"QBRIHLP", "Stelle ein, bis das Symbol gerade noch zu sehen ist."},
        {"QBINDHLP", "Wähle eine Aktion und drücke dann die neue Taste."},
        {"QMAPHLP", "Zoomen mit dem Mausrad, verschieben durch Ziehen."},
        {"QSKINHLP", "Lege deine Skins in den Ordner skins und wähle hier einen aus."},
        // Save slots
        {"QSLOT01", "Platz 1 - Harbour Heights, Tag 3"},
        {"QSLOT02", "Platz 2 - Coral Point, Tag 7"},
        {"QSLOT03", "Platz 3 - Altstadt, Tag 12"},
        {"QSLOT04", "Platz 4 - leer"},
        {"QSLOT05", "Platz 5 - leer"},
        {"QSLOT06", "Platz 6 - Flugplatz, Tag 20"},
        {"QSLOT07", "Platz 7 - leer"},
        {"QSLOT08", "Platz 8 - leer"},
        {"QSLOT09", "Platz 9 - Schnellspeicherung"},
        {"QSLOT10", "Platz 10 - Automatische Speicherung"},
        // Audio
        {"QAUDIO", "Audioeinstellungen"},
        {"QMUSICV", "Musiklautstärke"},
        {"QSFXVOL", "Lautstärke der Geräuscheffekte"},
        {"QRADIO", "Radiosender"},
        {"QAUDHW", "Audiohardware"},
        {"QSPEAKER", "Lautsprecherkonfiguration"},
        {"QDYNACOU", "Dynamische Akustik"},
        {"QAUDREF", "Liste der Audiogeräte neu einlesen"},
        {"QRADIO1", "Harbour FM"},
        {"QRADIO2", "Neon Nights"},
        {"QRADIO3", "Talk 101"},
        {"QRADIO4", "Palm Beat"},
        {"QRADIO5", "Static Jazz"},
        {"QRADIO6", "Radio aus"},
        // Display
        {"QDISPLAY", "Anzeigeeinstellungen"},
        {"QBRIGHT", "Helligkeit"},
        {"QDRAWDIS", "Sichtweite"},
        {"QFRAMELM", "Bildratenbegrenzung"},
        {"QWIDESCR", "Breitbild"},
        {"QSUBTITL", "Untertitel"},
        {"QRADAR", "Radar"},
        {"QHUD", "Anzeigen im Spiel einblenden"},
        {"QSCREENR", "Bildschirmauflösung"},
        {"QDEFAULT", "Standardwerte wiederherstellen"},
        // Controls: the mouse sensitivity no longer fits the screen.
        {"QCONTROL", "Steuerungseinstellungen"},
        {"QCONFKEY", "Tasten belegen"},
        {"QSTDCTRL", "Standardsteuerung"},
        {"QINVMOUS", "Maus umkehren"},
        {"QMOUSTEE", "Fahrzeugsteuerung mit der Maus"},
        {"QMOUSSEN", "Mausempfindlichkeit beim Zielen, beim Umsehen und beim Steuern von Fahrzeugen"},
        {"QSKIN", "Spielerskin"},
        {"QSKINLD", "Skin laden"},
        {"QONFOOT", "Zu Fuß"},
        {"QINCAR", "Im Fahrzeug"},
        {"QACTFIRE", "Schießen"},
        {"QACTJUMP", "Springen"},
        {"QACTSPRT", "Rennen"},
        {"QACTENTR", "Fahrzeug betreten"},
        {"QACTLOOK", "Nach hinten sehen"},
        {"QACTHORN", "Hupe"},
        // Map and statistics
        {"QLEGEND", "Legende anzeigen"},
        {"QLGSAFE", "Unterschlupf"},
        {"QLGSHOP", "Geschäft"},
        {"QLGMISS", "Missionsbeginn"},
        {"QLGYOU", "Du bist hier"},
        {"QSTDAYS", "Vergangene Tage"},
        {"QSTMISS", "Abgeschlossene Missionen"},
        {"QSTDIST", "Zurückgelegte Strecke"},
        {"QSTSHOTS", "Abgegebene Schüsse"},
        {"QCRED1", "Quillmark-Demotabelle"},
        {"QCRED2", "Alle Menüs und Texte hier sind erfunden."},
        {"QCRED3", "Öffne deine eigenen Spieldateien mit File > Open."},
        // Languages: each named in its own language.
        {"QLANG", "Sprache"},
        {"QLANGEN", "English"},
        {"QLANGFR", "Français"},
        {"QLANGDE", "Deutsch"},
        {"QLANGIT", "Italiano"},
        {"QLANGES", "Español"},
        // The French menus
        {"QFRTTL", "Spracheinstellungen (Französisch)"},
        {"QFRLANG", "Sprache: Französisch"},
        {"QFRSUBT", "Untertitel"},
        {"QFRWIDE", "Breitbild"},
        {"QFRECRAN", "Bildschirm und Helligkeit"},
        {"QFRLUM", "Helligkeit"},
        {"QFRDIST", "Sichtweite"},
        {"QFRIMG", "Bildratenbegrenzung"},
        {"QFRBACK", "Zurück"},
        // The German menus
        {"QDETTL", "Spracheinstellungen"},
        {"QDELANG", "Sprache: Deutsch"},
        {"QDESUBT", "Untertitel"},
        {"QDEWIDE", "Breitbild"},
        {"QDESOUND", "Lautstärke und Töne"},
        {"QDEMUSIK", "Musiklautstärke"},
        {"QDEEFFEK", "Geräuschlautstärke"},
        {"QDERADIO", "Radiosender wählen"},
        {"QDEBACK", "Zurück"},
        // The Spanish menus
        {"QESTTL", "Spracheinstellungen (Spanisch)"},
        {"QESLANG", "Sprache: Spanisch"},
        {"QESSUBT", "Untertitel"},
        {"QESWIDE", "Breitbild"},
        {"QESSALIR", "Spiel beenden"},
        {"QESSALTT", "Spiel beenden?"},
        {"QESSALWR", "Wirklich beenden? Nicht gespeicherter Fortschritt geht verloren."},
        {"QESSI", "Ja"},
        {"QESNO", "Nein"},
        {"QESBACK", "Zurück"},
    };
    return texts;
}

} // namespace

// Returns a reference to a list that is built on the first call and lives until the program ends,
// so callers may keep the reference. Entry i has the same key as entry i of DemoTexts(), which
// makes the two lists comparable by position.
const std::vector<std::pair<std::string, std::string>>& DemoGermanTexts()
{
    // The lambda is called on the spot, so the list can be filled step by step and still be const.
    // If it throws, the static does not count as initialised and the next call tries again.
    static const std::vector<std::pair<std::string, std::string>> texts = [] {
        const std::map<std::string, std::string>& german = GermanByKey();
        // Needed besides the lookups, which cannot notice a surplus: with 3 English and 4 German
        // keys each lookup would succeed and the fourth German text would be dropped without a
        // word. Equal sizes alone do not prove equal keys either; that is left to at() below.
        if (german.size() != DemoTexts().size())
            throw std::logic_error("the German demo texts need the keys of the English ones");
        std::vector<std::pair<std::string, std::string>> t;
        // Only the key and its place are taken from the English entry. Walking the German map
        // instead would give the keys in sorted order, QACTENTR first. A key renamed on one side
        // leaves the sizes equal, and at() then throws std::out_of_range rather than letting an
        // empty text through.
        for (const auto& [key, english] : DemoTexts())
            t.emplace_back(key, german.at(key));
        return t;
    }();
    return texts;
}

} // namespace qm::demo
