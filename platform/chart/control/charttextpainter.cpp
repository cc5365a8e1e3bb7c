/*
 * Draws laid-out text runs in order, either through a painter it opens on an image or through one
 * the caller has set up. The caller's painter keeps the last run's font and pen.
 */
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
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawTextRuns(painter, runs);
}

void DrawTextRuns(QPainter& p, const std::vector<TextRun>& runs)
{
    // Fonts and pens are set only when they change: resolving a font costs
    // more than drawing a label.
    const QFont fonts[] = {ChartTextMeasure::Font(FontRole::Title), ChartTextMeasure::Font(FontRole::Label)};
    // Null before the first run, which forces both font and pen to be set.
    const TextRun* previous = nullptr;
    for (const TextRun& run : runs) {
        if (!previous || previous->role != run.role)
            p.setFont(fonts[run.role == FontRole::Title ? 0 : 1]);
        if (!previous || previous->colour != run.colour)
            p.setPen(QColor(RedOf(run.colour), GreenOf(run.colour), BlueOf(run.colour)));
        previous = &run;
        const QString text = QString::fromStdString(run.text);
        // Font and pen are set before this save, so restore keeps them and `previous` stays true
        // for the next run.
        if (run.rotated) {
            p.save();
            // Text then reads upwards: a point (x, y) lands at (originX + y, originY - x), so with
            // origin (10, 200), (30, 5) lands at (15, 170).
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
