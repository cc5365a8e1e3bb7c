#pragma once

#include <QFont>
#include <QFontMetrics>
#include <string_view>

#include "platform/chart/model/textmeasure.h"

// The chart's fonts in Qt (Liberation Sans, fully hinted: 14 pixels bold for
// the title, 12 for labels) and their measures, for the layout in the core.
namespace vlnoska {

class ChartTextMeasure : public TextMeasure {
public:
    ChartTextMeasure();

    static QFont Font(FontRole role);

    int Advance(FontRole role, std::string_view text) const override;
    int Ascent(FontRole role) const override;
    int Height(FontRole role) const override;

private:
    const QFontMetrics& Metrics(FontRole role) const { return role == FontRole::Title ? title_ : label_; }

    QFontMetrics title_;
    QFontMetrics label_;
};

} // namespace vlnoska
