/*
 * Turns the core's font description for a role into a QFont and answers the layout's size
 * questions from metrics built once of those same fonts, so text is measured in the font it is
 * drawn in.
 */
#include "platform/chart/control/charttextmeasure.h"

#include <QString>

#include "platform/chart/model/fontface.h"

namespace vlnoska {

ChartTextMeasure::ChartTextMeasure() : title_(Font(FontRole::Title)), label_(Font(FontRole::Label))
{
}

QFont ChartTextMeasure::Font(FontRole role)
{
    const FontFace face = ChartFontFace(role);
    QFont font(QString::fromUtf8(face.family.data(), static_cast<qsizetype>(face.family.size())));
    // In pixels, not points, so the size does not vary with the screen's DPI.
    font.setPixelSize(face.pixelSize);
    font.setBold(face.bold);
    font.setHintingPreference(face.hinting == FontFace::Hinting::Full ? QFont::PreferFullHinting
                                                                      : QFont::PreferVerticalHinting);
    return font;
}

int ChartTextMeasure::Advance(FontRole role, std::string_view text) const
{
    // The size goes along because a string_view need not end in a null character; the result is
    // the pen's advance, not the width of the ink.
    return Metrics(role).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int ChartTextMeasure::Ascent(FontRole role) const
{
    return Metrics(role).ascent();
}

int ChartTextMeasure::Height(FontRole role) const
{
    // Ascent plus descent, without the leading between lines.
    return Metrics(role).height();
}

} // namespace vlnoska
