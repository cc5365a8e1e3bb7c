#include "view/windowlayout.h"

#include <algorithm>

namespace vlnoska {

namespace {

using ControlBox = WindowDesign::ControlBox;

ControlBox BoxOf(const Rect& r)
{
    return ControlBox{r.left, r.top, r.Width(), r.Height()};
}

// How far a group box ending `groupBoxBottom` px below the column's top
// reaches below a column `columnHeight` px high (the column's children are
// drawn over its bevel).
int Overflow(int groupBoxBottom, int columnHeight)
{
    return std::max(0, groupBoxBottom - columnHeight);
}

} // namespace

WindowLayout::Boxes WindowLayout::Arrange(bool designFits, int clientWidth, int clientHeight, int scrollBarWidth)
{
    namespace C = WindowDesign::Controls;
    clientWidth = std::max(0, clientWidth);
    clientHeight = std::max(0, clientHeight);
    Boxes b;
    // Panel1 fills the client area; the column and the chart inside it by the
    // window's resize rule, in every arrangement.
    b.panel1 = ControlBox{0, 0, clientWidth, clientHeight};
    b.panel2 = BoxOf(WindowDesign::ColumnBox(clientHeight));
    b.chart1 = BoxOf(WindowDesign::ChartBox(clientWidth, clientHeight));
    b.image1 = ControlBox{WindowDesign::ImageLeft, WindowDesign::ImageTop, WindowDesign::ImageWidth,
                          WindowDesign::ImageHeight};
    b.groupBox1 = C::GroupBox1;
    b.label1 = C::Label1, b.label2 = C::Label2, b.label4 = C::Label4;
    b.edit1 = C::Edit1, b.edit2 = C::Edit2, b.edit4 = C::Edit4;
    b.button1 = C::Button1, b.button2 = C::Button2, b.button3 = C::Button3;
    b.checkBox1 = C::CheckBox1, b.output = C::Output, b.tlumene = C::tlumene;

    const ScreenLayout::Kind kind
        = designFits ? ScreenLayout::Kind::Window : ScreenLayout::Choose(clientWidth, clientHeight, false);
    b.kind = kind == ScreenLayout::Kind::Window ? kind : ScreenLayout::Kind::Beside;
    if (b.kind == ScreenLayout::Kind::Beside) {
        // The fields' labels centred on their fields' rows, at the design's
        // columns (16 and 120); Clear right-aligned with the fields.
        const auto field = [](ControlBox box, int row) {
            box.top = Compact::FieldsTop + row * Compact::RowPitch;
            return box;
        };
        const auto label = [](ControlBox box, const ControlBox& of) {
            box.top = of.top + (of.height - box.height) / 2;
            return box;
        };
        b.edit1 = field(C::Edit1, 0), b.edit2 = field(C::Edit2, 1), b.edit4 = field(C::Edit4, 2);
        b.label1 = label(C::Label1, b.edit1), b.label2 = label(C::Label2, b.edit2);
        b.label4 = label(C::Label4, b.edit4);
        b.button1.top = Compact::ButtonsTop;
        b.checkBox1.top = Compact::ButtonsTop + (C::ButtonHeight - C::CheckBox1.height) / 2;
        b.button2.top = Compact::SecondButtonsTop;
        b.button3 = ControlBox{C::Edit1.left + C::EditWidth - C::ButtonWidth, Compact::SecondButtonsTop, C::ButtonWidth,
                               C::ButtonHeight};
        b.tlumene.top = Compact::EquationsTop;
        // The group box as low as the design leaves it in its column (9 px
        // above the column's foot), between its least height and the design's.
        b.groupBox1.height
            = std::clamp(b.panel2.height - (C::GroupBox1.top + WindowDesign::ColumnHeight - C::GroupBox1.height),
                         Compact::MinimumHeight, C::GroupBox1.height);
        b.output.top = Compact::OutputTop;
        b.output.height = b.groupBox1.height - Compact::BottomMargin - Compact::OutputTop;
    }
    // On a screen the design fits, a window lowered below the design cuts its
    // column's foot off, as designed.
    b.columnOverflow = designFits ? 0 : Overflow(b.groupBox1.top + b.groupBox1.height, b.panel2.height);
    b.columnScrollBar = ControlBox{b.groupBox1.left + b.groupBox1.width + WindowDesign::Bevel, WindowDesign::Bevel,
                                   std::max(0, scrollBarWidth), std::max(0, b.panel2.height - 2 * WindowDesign::Bevel)};
    return b;
}

} // namespace vlnoska
