#include "platform/chart/control/charttextpainter.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>

#include "platform/chart/control/charttextmeasure.h"

namespace vlnoska {

void DrawTextRuns(QImage& image, const std::vector<TextRun>& runs)
{
    if (runs.empty())
        return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawTextRuns(painter, runs);
}

void DrawTextRuns(QPainter& p, const std::vector<TextRun>& runs)
{
    // Fonts and pens are set only when they change: resolving a font costs
    // more than drawing a label.
    const QFont fonts[] = {ChartTextMeasure::Font(FontRole::Title), ChartTextMeasure::Font(FontRole::Label)};
    const TextRun* previous = nullptr;
    for (const TextRun& run : runs) {
        if (!previous || previous->role != run.role)
            p.setFont(fonts[run.role == FontRole::Title ? 0 : 1]);
        if (!previous || previous->colour != run.colour)
            p.setPen(QColor(RedOf(run.colour), GreenOf(run.colour), BlueOf(run.colour)));
        previous = &run;
        // At a point only: the layout has put it on a whole device pixel.
        const QString text = QString::fromStdString(run.text);
        if (run.rotated) {
            p.save();
            p.translate(run.x, run.y);
            p.rotate(-90);
            p.drawText(QPointF(0, 0), text);
            p.restore();
        } else {
            p.drawText(QPointF(run.x, run.y), text);
        }
    }
}

} // namespace vlnoska
