#include "app/groupbox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <qdrawutil.h>

namespace vlnoska {

GroupBox::GroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent)
{
}

QRect GroupBox::CaptionRect() const
{
    if (title().isEmpty())
        return QRect();
    const QFontMetrics metrics = fontMetrics();
    const QRect text = metrics.boundingRect(QRect(0, 0, width(), metrics.height()),
                                            Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, title());
    return QRect(CaptionLeft, 0, text.width(), metrics.height());
}

int GroupBox::FrameTop() const
{
    return fontMetrics().height() / 2;
}

void GroupBox::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect caption = CaptionRect();
    // The frame everywhere but behind the caption, with a gap of CaptionGap
    // on either side of the text.
    painter.save();
    painter.setClipRegion(QRegion(rect()).subtracted(QRegion(caption.adjusted(-CaptionGap, 0, CaptionGap, 0))));
    const int top = FrameTop();
    qDrawShadeRect(&painter, QRect(0, top, width(), height() - top), palette(), true, 1, 0);
    painter.restore();
    // Captions come escaped: "&&" shows as "&", and none marks an accelerator.
    style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}

} // namespace vlnoska
