#pragma once

#include <QGroupBox>
#include <QRect>
#include <QString>

#include "view/windowdesign.h"

// A group box drawn as the window design shows it, whatever the style: an
// etched frame whose top line passes through the middle of the caption, and the
// caption at the top left, interrupting that line. Its children are placed by
// their own coordinates, as every control of the design.
namespace vlnoska {

class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupBox(const QString& title, QWidget* parent = nullptr);

    // The caption's box in the group box's own pixels: the text's cell at the
    // caption's left inset, from the top edge down.
    QRect CaptionRect() const;
    // The row of the frame's top line, half the text height down (the etched
    // line is a dark row and a light row below it).
    int FrameTop() const;

    // Left inset of the caption's text, and the gap the frame line leaves on
    // either side of it, px at 96 dpi.
    static constexpr int CaptionLeft = WindowDesign::Controls::CaptionLeft;
    static constexpr int CaptionGap = WindowDesign::Controls::CaptionGap;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vlnoska
