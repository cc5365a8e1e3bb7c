/*
 * Paints a window of table rows as text under a fixed header and moves through them by keys,
 * mouse, wheel and scroll bar. The scroll object holds the first, last and current steps, counted
 * from 1, with 0 standing for none. Input handlers change it first, then call Sync, which carries
 * it to the scroll bars and the spoken description, then ask for a repaint. Painting reads the
 * table afresh for the visible steps, so no row texts are kept between paints.
 */
#include "app/valuesgrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

#include "view/interfacetexts.h"
#include "view/valuestable.h"

namespace vlnoska {

namespace {

// Column 0 is the step number. CurrentRowText hands over cells 0 to 8 one by one, so a change of
// this count has to be made there too.
constexpr int Columns = 9;
constexpr int CellPadding = 6; // pixels each side of a cell's text

QString Shown(const UiText& text)
{
    return QString::fromStdString(Translate(text));
}

} // namespace

// The widths start at zero, which marks them as not yet measured; the first paint fills them in.
ValuesGrid::ValuesGrid(QWidget* parent) : QAbstractScrollArea(parent), columnWidths_(Columns, 0)
{
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

void ValuesGrid::SetTable(const ValuesTable* table)
{
    // The pointer is borrowed, not owned. Null is allowed and shows as zero rows.
    table_ = table;
    Refresh(true);
}

void ValuesGrid::SetDecimalSeparator(const QString& separator)
{
    separator_ = separator;
    viewport()->update();
    // The spoken row contains numbers as well, so it is rebuilt with the new separator.
    Sync();
}

int ValuesGrid::RowHeight() const
{
    return fontMetrics().height() + 4;
}

void ValuesGrid::Refresh(bool newRun)
{
    // The reset comes before the new row count, so a new run does not start from the old run's
    // position. Sync follows both because the scroll bar's range is derived from the count.
    if (newRun)
        scroll_.Reset();
    scroll_.SetRows(table_ ? table_->RowCount() : 0);
    Sync();
    viewport()->update();
}

void ValuesGrid::GoTo(std::uint64_t step)
{
    scroll_.GoTo(step);
    Sync();
    viewport()->update();
}

void ValuesGrid::Sync()
{
    // Setting a bar's range or value can call scrollContentsBy at once. The flag makes that call
    // return, otherwise a half-updated bar would be written back into the scroll and Sync would
    // enter itself.
    syncing_ = true;
    // One row height goes to the header and a partly visible row is not counted: 210 px with 20 px
    // rows gives (210 - 20) / 20 = 9. At least 1 is kept for a very low viewport.
    const int visible = std::max(1, (viewport()->height() - RowHeight()) / RowHeight());
    scroll_.SetVisible(visible);
    QScrollBar* bar = verticalScrollBar();
    const std::uint64_t rows = scroll_.Rows();
    const auto last
        = static_cast<int>(rows > static_cast<std::uint64_t>(visible) ? rows - static_cast<std::uint64_t>(visible) : 0);
    // The bar counts from 0 and steps from 1. With 100 rows and 20 visible the range is 0 to 80,
    // and value 80 puts step 81 first and step 100 last.
    bar->setRange(0, last);
    bar->setPageStep(visible);
    bar->setSingleStep(1);
    bar->setValue(scroll_.First() > 0 ? static_cast<int>(scroll_.First() - 1) : 0);
    int total = 0;
    for (const int w : columnWidths_)
        total += w;
    horizontalScrollBar()->setRange(0, std::max(0, total - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    syncing_ = false;
    const QString spoken = CurrentRowText();
    // Set only when the text differs, so scrolling that leaves the current row alone does not hand
    // over the same description again.
    if (accessibleDescription() != spoken)
        setAccessibleDescription(spoken);
}

QString ValuesGrid::CurrentRowText() const
{
    if (!table_ || scroll_.Current() == 0)
        return QString();
    // A step can be counted before its values can be had; its number is then spoken with the
    // not-ready text.
    const std::optional<StepValues> row = table_->Row(scroll_.Current());
    if (!row)
        return QString::number(scroll_.Current()) + QStringLiteral(": ") + Shown(Texts::ValuesNotReady);
    const std::string sep = separator_.toStdString();
    std::vector<std::string> cells;
    for (int c = 0; c < Columns; ++c)
        cells.push_back(ValuesTable::Cell(*row, c, sep));
    return QString::fromStdString(
        FillIn(Translate(Texts::ValuesRowSpoken),
               {cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], cells[6], cells[7], cells[8]}));
}

void ValuesGrid::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QFontMetrics metrics = fontMetrics();
    const int rowHeight = RowHeight();
    const std::string sep = separator_.toStdString();
    // The rows shown: their cells' texts, the widest of each column kept.
    std::vector<std::vector<QString>> texts;
    std::vector<std::uint64_t> steps;
    if (table_ && scroll_.First() > 0) {
        const std::vector<StepValues> rows = table_->Rows(scroll_.First(), scroll_.Last());
        // Walks the steps and the returned rows together, relying on ascending order. If steps 5
        // to 7 are shown and only 5 and 7 came back, k waits at 7 while step 6 gets its number and
        // placeholders.
        std::size_t k = 0;
        for (std::uint64_t step = scroll_.First(); step <= scroll_.Last(); ++step) {
            std::vector<QString> cells(Columns);
            if (k < rows.size() && rows[k].step == step) {
                for (int c = 0; c < Columns; ++c)
                    cells[static_cast<std::size_t>(c)] = QString::fromStdString(ValuesTable::Cell(rows[k], c, sep));
                ++k;
            } else {
                cells[0] = QString::number(step);
                for (int c = 1; c < Columns; ++c)
                    cells[static_cast<std::size_t>(c)] = Shown(Texts::ValuesNotReady);
            }
            texts.push_back(std::move(cells));
            steps.push_back(step);
        }
    }
    // The columns as wide as their title and their widest possible number
    // (measured once: measuring every cell of every frame cost a following
    // run 25% of its step, run-bench --values).
    bool wider = false;
    if (columnWidths_[0] == 0) {
        // Kept for the drawing of cells below, which adds up these advances instead of measuring
        // whole strings.
        for (int ch = 0; ch < 128; ++ch)
            advances_[static_cast<std::size_t>(ch)] = metrics.horizontalAdvance(QChar(ch));
        for (int c = 0; c < Columns; ++c) {
            const QString widest = c == 0 ? QStringLiteral("100000000") : QStringLiteral("-1.2345678901234567e-308");
            columnWidths_[static_cast<std::size_t>(c)]
                = std::max(metrics.horizontalAdvance(Shown(Texts::ValuesColumns[c])), metrics.horizontalAdvance(widest))
                + 2 * CellPadding;
        }
        wider = true;
    }
    // The same shift applies to header and rows, which keeps titles above their columns when
    // scrolled sideways.
    const int dx = -horizontalScrollBar()->value();
    const QPalette& palette = this->palette();
    // The header.
    p.fillRect(QRect(0, 0, viewport()->width(), rowHeight), palette.button());
    p.setPen(palette.buttonText().color());
    int x = dx;
    for (int c = 0; c < Columns; ++c) {
        const int w = columnWidths_[static_cast<std::size_t>(c)];
        p.drawText(QRect(x + CellPadding, 0, w - 2 * CellPadding, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                   Shown(Texts::ValuesColumns[c]));
        x += w;
    }
    // The rows, numbers right-aligned as a table of figures is.
    for (std::size_t r = 0; r < texts.size(); ++r) {
        // The header takes the first band, so row r starts one row height lower.
        const int y = rowHeight * static_cast<int>(r + 1);
        const bool current = steps[r] == scroll_.Current();
        if (current) {
            p.fillRect(QRect(0, y, viewport()->width(), rowHeight),
                       hasFocus() ? palette.highlight() : palette.alternateBase());
            p.setPen(hasFocus() ? palette.highlightedText().color() : palette.text().color());
        } else {
            p.setPen(palette.text().color());
        }
        x = dx;
        // Centres the text vertically: with a row of 20, ascent 12 and descent 4 the baseline is
        // 14 px down, leaving 2 px above and below.
        const int baseline = y + (rowHeight + metrics.ascent() - metrics.descent()) / 2;
        for (int c = 0; c < Columns; ++c) {
            const int w = columnWidths_[static_cast<std::size_t>(c)];
            const QString& cell = texts[r][static_cast<std::size_t>(c)];
            // Right-aligned by the sum of its characters' advances (numbers
            // have no kerning), drawn at a point: laying each cell out in a
            // box cost a following run a fifth of its step (run-bench --values).
            int advance = 0;
            for (const QChar ch : cell)
                advance += ch.unicode() < 128 ? advances_[ch.unicode()] : metrics.horizontalAdvance(ch);
            // The text ends one padding short of the column's right edge: in a column 100 px wide
            // at 0, an advance of 40 starts at 54 and ends at 94.
            p.drawText(QPoint(x + w - CellPadding - advance, baseline), cell);
            x += w;
        }
    }
    // Until this paint the widths summed to zero, so the earlier range allowed no sideways
    // scrolling.
    if (wider)
        Sync(); // the horizontal scroll bar's range
}

void ValuesGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    Sync();
}

void ValuesGrid::keyPressEvent(QKeyEvent* event)
{
    std::optional<ValuesScroll::Key> key;
    switch (event->key()) {
    case Qt::Key_Up:
        key = ValuesScroll::Key::Up;
        break;
    case Qt::Key_Down:
        key = ValuesScroll::Key::Down;
        break;
    case Qt::Key_PageUp:
        key = ValuesScroll::Key::PageUp;
        break;
    case Qt::Key_PageDown:
        key = ValuesScroll::Key::PageDown;
        break;
    case Qt::Key_Home:
        key = ValuesScroll::Key::Home;
        break;
    case Qt::Key_End:
        key = ValuesScroll::Key::End;
        break;
    default:
        // Other keys keep the base class's handling and leave the current row as it is.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    scroll_.Press(*key);
    Sync();
    viewport()->update();
    event->accept();
}

void ValuesGrid::mousePressEvent(QMouseEvent* event)
{
    const int row = static_cast<int>(event->position().y()) / RowHeight(); // 0: the header
    if (row >= 1 && scroll_.First() > 0) {
        // With 20 px rows and step 81 first, a click at y = 45 falls in row 2 and selects step 82.
        // The check against the last step ignores clicks in the empty space below the rows.
        const std::uint64_t step = scroll_.First() + static_cast<std::uint64_t>(row - 1);
        if (step <= scroll_.Last())
            scroll_.Select(step);
    }
    setFocus(Qt::MouseFocusReason);
    Sync();
    viewport()->update();
}

void ValuesGrid::wheelEvent(QWheelEvent* event)
{
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0 && scroll_.First() > 0) {
        const auto lines = static_cast<std::int64_t>(notches) * 3;
        // Signed, so that scrolling up near the top cannot wrap: from step 2, one notch up gives 2
        // - 3 = -1, which is raised to 1.
        const auto first = static_cast<std::int64_t>(scroll_.First());
        scroll_.ScrollTo(static_cast<std::uint64_t>(std::max<std::int64_t>(1, first - lines)));
        Sync();
        viewport()->update();
    }
    event->accept();
}

void ValuesGrid::scrollContentsBy(int, int)
{
    if (syncing_)
        return;
    // The scroll bar moved: the first row is its value.
    scroll_.ScrollTo(static_cast<std::uint64_t>(verticalScrollBar()->value()) + 1);
    Sync();
    viewport()->update();
}

} // namespace vlnoska
