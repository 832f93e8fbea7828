#include "common/WindowFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace qm {

QFont WindowFont()
{
    const QStringList families = QFontDatabase::families();
    if (families.contains(QStringLiteral("MS Sans Serif")))
        return QFont(QStringLiteral("MS Sans Serif"), 8);

    // Close to MS Sans Serif in width, so that no caption is clipped.
    static const char* const kFallbacks[] = {"Liberation Sans", "Arimo", "Arial", "Nimbus Sans", "DejaVu Sans"};
    QFont font;
    for (const char* name : kFallbacks) {
        if (families.contains(QString::fromLatin1(name))) {
            font = QFont(QString::fromLatin1(name));
            break;
        }
    }
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    // Glyphs fitted to the pixel grid only vertically, so that a text's width
    // stays that of its design: the narrow key lists hold their widest keys
    // whole whatever hinting the system would choose (fully hinted, as Qt
    // draws offscreen on Windows, an eight-letter key grows by a pixel).
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QFont MenuListFont(const QFont& windowFont)
{
    QFont font = windowFont;
    if (font.family() != QStringLiteral("MS Sans Serif"))
        font.setStretch(85);
    return font;
}

} // namespace qm
