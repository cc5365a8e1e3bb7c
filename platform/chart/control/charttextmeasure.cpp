/*
 * Measures text with metrics built once in the constructor, from the same Font that DrawTextRuns
 * draws with, so measured and drawn text agree.
 */
#include "platform/chart/control/charttextmeasure.h"

#include <QString>

namespace vlnoska {

ChartTextMeasure::ChartTextMeasure() : title_(Font(FontRole::Title)), label_(Font(FontRole::Label))
{
}

QFont ChartTextMeasure::Font(FontRole role)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(role == FontRole::Title ? 14 : 12);
    font.setBold(role == FontRole::Title);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

int ChartTextMeasure::Advance(FontRole role, std::string_view text) const
{
    // The size is passed because a string_view need not end in a null character; it counts bytes,
    // not characters.
    return Metrics(role).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int ChartTextMeasure::Ascent(FontRole role) const
{
    return Metrics(role).ascent();
}

int ChartTextMeasure::Height(FontRole role) const
{
    return Metrics(role).height();
}

} // namespace vlnoska
