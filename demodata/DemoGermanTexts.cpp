/*
 * Supplies the German texts in the key order of the English list. They are stored in a map by key;
 * the first call to DemoGermanTexts walks DemoTexts(), looks up each key in the map and collects
 * the hits in a vector that is kept until the program ends. Two checks around that walk tie the
 * two languages together. A key added to the English list needs a German text here or an entry in
 * DemoGermanMissingKeys, otherwise a std::logic_error stops the list from being built.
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
    // Built on the first call and kept, so the returned reference stays valid. The order of the
    // entries has no effect on the file. Of two entries with the same key, std::map keeps the
    // first and drops the other without an error; size() is then one less than the number of
    // lines, which the count check in DemoGermanTexts sees.
    static const std::map<std::string, std::string> texts = {
        // The start menu, the pause menu and the options
        {"QMAIN", "Hauptmenü"},
        {"QNEWGAME", "Neues Spiel"},
        {"QLOADGAM", "Spiel laden"},
        {"QDELGAME", "Spielstand löschen"},
        {"QOPTIONS", "Einstellungen"},
        {"QSTATS", "Statistiken"},
        {"QQUIT", "Spiel beenden"},
        {"QPAUSE", "Pause"},
        {"QRESUME", "Fortsetzen"},
        {"QMAP", "Karte"},
        {"QBRIEF", "Einsatzbesprechung"},
        {"QAUDIO", "Audioeinstellungen"},
        {"QDISPLAY", "Anzeigeeinstellungen"},
        {"QCONTROL", "Steuerung"},
        {"QLANG", "Sprache"},
        {"QBACK", "Zurück"},
        {"QYES", "Ja"},
        {"QNO", "Nein"},
        {"QOK", "OK"},
        {"QRETURN", "Zurück zum Spiel"},
        // Questions and notices: paragraphs of several lines
        {"QNEWTTL", "Neues Spiel beginnen"},
        {"QNEWWARN",
         "Ein neues Spiel beginnen? Der gesamte Fortschritt seit dem letzten Speichern geht dabei verloren."},
        {"QLOADCF", "Laden bestätigen"},
        {"QLOADWRN", "Diesen Spielstand laden? Nicht gespeicherter Fortschritt geht verloren."},
        {"QDELCF", "Löschen bestätigen"},
        {"QDELWRN", "Diesen Spielstand löschen? Er lässt sich danach nicht wiederherstellen."},
        {"QOVERTTL", "Überschreiben"},
        {"QOVERWRN", "Dieser Platz enthält bereits einen Spielstand. Soll er überschrieben werden?"},
        {"QQUITTTL", "Spiel beenden"},
        {"QQUITWRN", "Spiel beenden? Nicht gespeicherter Fortschritt geht verloren."},
        {"QDEFTTL", "Standardwerte"},
        {"QDEFDISP", "Die Standardwerte der Anzeige wiederherstellen?"},
        {"QDEFCTRL", "Die Standardwerte der Steuerung wiederherstellen?"},
        {"QSAVEDT", "Gespeichert"},
        {"QSAVEDOK", "Dein Spiel wurde gespeichert."},
        {"QSAVEERR", "Fehler beim Speichern"},
        {"QSAVEFLD", "Das Spiel konnte nicht gespeichert werden. Prüfe den freien Speicherplatz."},
        {"QLOADERR", "Fehler beim Laden"},
        {"QLOADFLD", "Dieser Spielstand kann nicht geladen werden. Er ist vielleicht beschädigt."},
        {"QDELDONE", "Gelöscht"},
        {"QDELDOK", "Der Spielstand wurde gelöscht."},
        {"QBRIEFHL", "Triff deinen Kontakt vor Sonnenaufgang am Hafen."},
        // Saved games
        {"QLOADHLP", "Wähle einen Spielstand zum Laden."},
        {"QDELHLP", "Wähle einen Spielstand zum Löschen."},
        {"QSAVEGAM", "Spiel speichern"},
        {"QSAVEHLP", "Wähle einen Platz zum Speichern."},
        {"QSLOT1", "Speicherplatz 1"},
        {"QSLOT2", "Speicherplatz 2"},
        {"QSLOT3", "Speicherplatz 3"},
        {"QSLOT4", "Speicherplatz 4"},
        {"QSLOT5", "Speicherplatz 5"},
        {"QSLOT6", "Speicherplatz 6"},
        {"QSLOT7", "Speicherplatz 7"},
        {"QSLOT8", "Speicherplatz 8"},
        {"FEM_SL1", "Leerer Platz 1"},
        {"FEM_SL2", "Leerer Platz 2"},
        {"FEM_SL3", "Leerer Platz 3"},
        {"FEM_SL4", "Leerer Platz 4"},
        {"FEM_SL5", "Leerer Platz 5"},
        {"FEM_SL6", "Leerer Platz 6"},
        {"FEM_SL7", "Leerer Platz 7"},
        {"FEM_SL8", "Leerer Platz 8"},
        // Values
        {"FEM_ON", "Ein"},
        {"FEM_OFF", "Aus"},
        {"FED_RDM", "Karte und Symbole"},
        {"FEA_FM0", "Harbour FM"},
        {"FEA_2SP", "Stereo"},
        // Audio
        {"QMUSICV", "Musiklautstärke"},
        {"QSFXVOL", "Effektlautstärke"},
        {"QMP3BOOS", "MP3-Verstärkung"},
        {"QRADIO", "Radiosender"},
        {"QSPEAKER", "Lautsprecher"},
        {"QDYNACOU", "Dynamische Akustik"},
        {"QAUDHW", "Audiohardware"},
        // Display: the subtitles run into their value; the German file has no text for "Show HUD"
        {"QBRIGHT", "Helligkeit"},
        {"QDRAWDIS", "Sichtweite"},
        {"QFRAMELM", "Bildratenbegrenzung"},
        {"QSUBTITL", "Untertitel während der Filmszenen zeigen"},
        {"QWIDESCR", "Breitbild"},
        {"QRADAR", "Radar"},
        {"QSCREENR", "Bildschirmauflösung"},
        {"QLEGSHOW", "Kartenlegende"},
        {"QDEFAULT", "Standardwerte wiederherstellen"},
        // Controls
        {"QCONFKEY", "Tasten belegen"},
        {"QINVMOUS", "Maus umkehren"},
        {"QMOUSTEE", "Lenken mit der Maus"},
        {"QMOUSSEN", "Mausempfindlichkeit"},
        {"QSTDCTRL", "Standardsteuerung"},
        {"QSKIN", "Spielerskin"},
        {"QSKINHLP", "Lege deine Skins in den Ordner skins."},
        {"QSKINLD", "Skin laden"},
        {"QONFOOT", "Zu Fuß"},
        {"QINCAR", "Im Fahrzeug"},
        {"QKEYHELP", "Hilfe"},
        {"QKEYHTTL", "Tastenhilfe"},
        {"QBINDHLP", "Wähle eine Aktion und drücke dann die neue Taste."},
        {"QBINDTTL", "Tastenbelegung"},
        {"QACTFIRE", "Schießen"},
        {"QACTJUMP", "Springen"},
        {"QACTSPRT", "Rennen"},
        {"QACTENTR", "Fahrzeug betreten"},
        {"QACTLOOK", "Nach hinten sehen"},
        {"QACTCROU", "Ducken"},
        {"QACTAIM", "Zielen"},
        {"QACTNEXT", "Nächste Waffe"},
        {"QACTPREV", "Vorherige Waffe"},
        {"QACTCAM", "Kamera wechseln"},
        // Map and statistics
        {"QMAPHLP", "Zoomen mit dem Mausrad, verschieben durch Ziehen."},
        {"QLEGEND", "Legende anzeigen"},
        {"QLEGTTL", "Kartenlegende"},
        {"QLGSAFE", "Unterschlupf"},
        {"QLGSHOP", "Geschäft"},
        {"QLGMISS", "Missionsbeginn"},
        {"QLGYOU", "Du bist hier"},
        {"QSTATHLP", "Dein bisheriger Fortschritt."},
        {"QSTDAYS", "Vergangene Tage: 12"},
        {"QSTMISS", "Abgeschlossene Missionen: 7"},
        {"QSTSHOTS", "Abgegebene Schüsse: 1024"},
        {"QCREDIT", "Mitwirkende"},
        // The credits: the second line wraps onto the third
        {"QCRED1", "Quillmark-Demotabelle"},
        {"QCRED2", "Jedes Menü und jeder Text dieser Demotabelle ist frei erfunden worden."},
        {"QCRED3", "Öffne deine eigenen Spieldateien mit File > Open."},
        // Languages: each named in its own language
        {"QLANGEN", "English"},
        {"QLANGFR", "Français"},
        {"QLANGDE", "Deutsch"},
        {"QLANGIT", "Italiano"},
        {"QLANGES", "Español"},
        // The French menus
        {"QFRTTL", "Sprache: Französisch"},
        {"QFRLANG", "Sprache: Französisch"},
        {"QFRSUBT", "Untertitel"},
        {"QFRWIDE", "Breitbild"},
        {"QFRECRAN", "Bildschirm und Helligkeit"},
        {"QFRLUM", "Helligkeit"},
        {"QFRDIST", "Sichtweite"},
        {"QFRIMG", "Bildratenbegrenzung"},
        {"QFRBACK", "Zurück"},
        // The Spanish menu
        {"QESSALTT", "Spiel beenden?"},
        {"QESSALWR", "Wirklich beenden? Nicht gespeicherter Fortschritt geht verloren."},
        {"QESSI", "Ja"},
        {"QESNO", "Nein"},
    };
    return texts;
}

} // namespace

// Written by hand, not worked out from the map. Its size enters the count check in
// DemoGermanTexts, so a German text for QHUD must come with the removal of this entry, and leaving
// out a further text needs a further entry. The two keys of DemoMissingKeys() do not belong here:
// the English list lacks them as well, so counting them would upset the sum.
std::vector<TextKey> DemoGermanMissingKeys()
{
    return {TextKey::FromName("QHUD")};
}

// All callers share one list, built by the lambda on the first call; if two threads arrive
// together, one builds it and the other waits. When a check throws, the static stays
// uninitialised, so the next call runs the checks again.
const std::vector<std::pair<std::string, std::string>>& DemoGermanTexts()
{
    static const std::vector<std::pair<std::string, std::string>> texts = [] {
        const std::map<std::string, std::string>& german = GermanByKey();
        // With one missing key, the map must have exactly one entry fewer than DemoTexts(). If the
        // English list grows by one text and nothing changes here, the sum is one short and this
        // throws. Numbers are compared, not names, so the name in DemoGermanMissingKeys has to be
        // kept in step by hand.
        if (german.size() + DemoGermanMissingKeys().size() != DemoTexts().size())
            throw std::logic_error("the German demo texts need the keys of the English ones");
        std::vector<std::pair<std::string, std::string>> t;
        // Walking the English list, not the map, is what hands its order on to the German file. A
        // key without a German text is passed over, as QHUD is between QFRWIDE and QINCAR.
        for (const auto& [key, english] : DemoTexts()) {
            if (const auto it = german.find(key); it != german.end())
                t.emplace_back(key, it->second);
        }
        // Catches a misspelt German key, which the sum above lets through. With QMAP entered as
        // QMPA the map still has its full size, but the walk finds nothing for QMAP and never asks
        // for QMPA, so t ends one entry short of the map.
        if (t.size() != german.size())
            throw std::logic_error("a German demo text has a key the English file lacks");
        return t;
    }();
    return texts;
}

} // namespace qm::demo
