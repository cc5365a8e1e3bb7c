/*
 * Keeps the rows shown, the current row and the following state in step while rows arrive, the
 * view is resized or the user moves. A move sets the current row or the first row, brings the
 * other along, and then decides following_, which SetRows reads when the count next changes.
 */
#include "view/valuesscroll.h"

#include <algorithm>

namespace vlnoska {

void ValuesScroll::Reset()
{
    rows_ = 0;
    first_ = 1;
    current_ = 1;
    following_ = true;
}

std::uint64_t ValuesScroll::LastFirst() const
{
    // With 1000 rows and 20 visible this is 981. With 15 rows it is 1, and the comparison keeps
    // the unsigned subtraction from wrapping.
    const auto visible = static_cast<std::uint64_t>(visible_);
    return rows_ > visible ? rows_ - visible + 1 : 1;
}

std::uint64_t ValuesScroll::Last() const
{
    if (rows_ == 0)
        return 0;
    return std::min(rows_, first_ + static_cast<std::uint64_t>(visible_) - 1);
}

void ValuesScroll::SetRows(std::uint64_t rows)
{
    rows_ = rows;
    if (rows_ == 0) {
        first_ = current_ = 1;
        return;
    }
    if (following_) {
        first_ = LastFirst();
        current_ = rows_;
        return;
    }
    current_ = std::min(current_, rows_);
    first_ = std::min(first_, LastFirst());
}

void ValuesScroll::SetVisible(int rows)
{
    visible_ = std::max(rows, 1);
    // The new height moves the last possible first row, so the rows are clamped again; a smaller
    // view may also have cut the current row off, which Show mends.
    SetRows(rows_);
    if (!following_)
        Show(current_);
}

void ValuesScroll::ScrollTo(std::uint64_t first)
{
    if (rows_ == 0)
        return;
    first_ = std::clamp<std::uint64_t>(first, 1, LastFirst());
    // When all rows fit, LastFirst() is 1, so any scroll follows.
    following_ = first_ == LastFirst();
    if (following_) {
        current_ = rows_;
        return;
    }
    // The current row stays where it is when it is shown, else it moves in.
    current_ = std::clamp(current_, first_, Last());
}

void ValuesScroll::Show(std::uint64_t row)
{
    if (row < first_)
        first_ = row;
    else if (row > Last())
        first_ = row - static_cast<std::uint64_t>(visible_) + 1;
    first_ = std::clamp<std::uint64_t>(first_, 1, LastFirst());
}

void ValuesScroll::Press(Key key)
{
    if (rows_ == 0)
        return;
    // One row less than a full view, so a row stays in sight across a page; at least 1, so that a
    // one-row view still moves.
    const auto page = static_cast<std::uint64_t>(std::max(visible_ - 1, 1));
    switch (key) {
    case Key::Up:
        current_ = current_ > 1 ? current_ - 1 : 1;
        break;
    case Key::Down:
        current_ = std::min(current_ + 1, rows_);
        break;
    case Key::PageUp:
        current_ = current_ > page ? current_ - page : 1;
        break;
    case Key::PageDown:
        current_ = std::min(current_ + page, rows_);
        break;
    case Key::Home:
        current_ = 1;
        break;
    case Key::End:
        current_ = rows_;
        break;
    }
    Show(current_);
    following_ = current_ == rows_;
    if (following_)
        first_ = LastFirst();
}

void ValuesScroll::Select(std::uint64_t row)
{
    if (rows_ == 0)
        return;
    current_ = std::clamp<std::uint64_t>(row, 1, rows_);
    Show(current_);
    following_ = current_ == rows_ && first_ == LastFirst();
}

void ValuesScroll::GoTo(std::uint64_t row)
{
    if (rows_ == 0)
        return;
    current_ = std::clamp<std::uint64_t>(row, 1, rows_);
    const auto half = static_cast<std::uint64_t>(visible_ / 2);
    // With 1000 rows and 20 visible, row 500 shows 490..509. Row 995 is held to 981 and does not
    // follow; only the last row does.
    first_ = std::clamp<std::uint64_t>(current_ > half ? current_ - half : 1, 1, LastFirst());
    following_ = current_ == rows_;
    if (following_)
        first_ = LastFirst();
}

} // namespace vlnoska
