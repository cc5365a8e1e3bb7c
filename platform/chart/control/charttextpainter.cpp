#include "platform/chart/control/charttextpainter.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QString>

#include "platform/chart/control/charttextmeasure.h"

namespace vlnoska {

void DrawTextRuns(QImage& image, const std::vector<TextRun>& runs)
{
    if (runs.empty())
        return;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const TextRun& run : runs) {
        p.setFont(ChartTextMeasure::Font(run.role));
        p.setPen(QColor(RedOf(run.colour), GreenOf(run.colour), BlueOf(run.colour)));
        const QString text = QString::fromStdString(run.text);
        if (run.rotated) {
            p.save();
            p.translate(run.originX, run.originY);
            p.rotate(-90);
        }
        if (run.anchor == TextRun::Anchor::CentredInBox)
            p.drawText(QRect(static_cast<int>(run.x), static_cast<int>(run.y), run.width, run.height), Qt::AlignCenter,
                       text);
        else
            p.drawText(QPointF(run.x, run.y), text);
        if (run.rotated)
            p.restore();
    }
}

} // namespace vlnoska
