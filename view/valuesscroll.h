#pragma once

#include <cstdint>

// Which rows of a run's values a view shows and which one has the keyboard,
// for a table of millions of rows that only ever lays out the rows it shows
// (no toolkit's per-row bookkeeping: a list view of 10^7 rows would hold 80
// MB of it). Rows are numbered from 1 (the step); 0 means none.
//
// The view follows the run while it shows the newest row: new rows scroll
// it on, as a log does. Scrolling back stops that; scrolling to the end, End
// or Ctrl+End start it again.
//
// Example: 1000 rows, 20 shown: following, First() is 981 and Current() 1000;
// PageUp twice (19 rows each) makes Current() and First() 962 and stops
// following; 50 new rows leave it there; End shows 1031..1050 and follows
// again.
namespace vlnoska {

class ValuesScroll {
public:
    enum class Key { Up, Down, PageUp, PageDown, Home, End };

    // The run's rows so far (a run that grows, or another run: call Reset first).
    void SetRows(std::uint64_t rows);
    // How many rows the view has room for (at least 1).
    void SetVisible(int rows);
    // A new run: following, nothing shown but what SetRows gives.
    void Reset();

    std::uint64_t Rows() const { return rows_; }
    int Visible() const { return visible_; }
    std::uint64_t First() const { return rows_ == 0 ? 0 : first_; }
    // The last row shown.
    std::uint64_t Last() const;
    std::uint64_t Current() const { return rows_ == 0 ? 0 : current_; }
    bool Following() const { return following_; }

    // The first row shown (as a scroll bar sets it), clamped; at the end it
    // follows again.
    void ScrollTo(std::uint64_t first);
    // The keyboard: moves the current row and shows it.
    void Press(Key key);
    // Makes `row` current and shows it near the middle (a "go to step").
    void GoTo(std::uint64_t row);
    // Makes `row` current, scrolling as little as shows it (a click on it).
    void Select(std::uint64_t row);

private:
    std::uint64_t LastFirst() const; // the first row that shows the end
    void Show(std::uint64_t row);    // scrolls as little as shows it

    std::uint64_t rows_ = 0;
    int visible_ = 1;
    std::uint64_t first_ = 1;
    std::uint64_t current_ = 1;
    bool following_ = true;
};

} // namespace vlnoska
