#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <array>
#include <vector>

#include "view/valuesscroll.h"

// The values view's table on the desktop: a header of the columns' titles and
// the rows of the run's steps that fit, painted as text; a scroll bar over
// all of them, however many millions (ValuesScroll decides what shows: no
// item per row is kept). Up, Down, Page Up, Page Down, Home and End move the
// current row, which a screen reader hears as the table's description (the
// step and each value named); a click makes a row current.
namespace vlnoska {

class ValuesTable;

class ValuesGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ValuesGrid(QWidget* parent = nullptr);

    // The table to show (it outlives the grid), and the decimal separator
    // of its numbers.
    void SetTable(const ValuesTable* table);
    void SetDecimalSeparator(const QString& separator);

    // The table's rows changed (another run, or more steps): the view
    // follows them as ValuesScroll says, and paints again.
    void Refresh(bool newRun);
    // Makes `step` the current row and shows it.
    void GoTo(std::uint64_t step);

    ValuesScroll& Scroll() { return scroll_; }
    const ValuesScroll& Scroll() const { return scroll_; }
    // What a screen reader hears of the current row; empty without one.
    QString CurrentRowText() const;

    int RowHeight() const; // pixels

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The scroll bars and the visible rows from the scroll, the description
    // from the current row.
    void Sync();

    const ValuesTable* table_ = nullptr;
    QString separator_ = QStringLiteral(".");
    ValuesScroll scroll_;
    std::vector<int> columnWidths_; // pixels, each as wide as its widest text can be
    bool syncing_ = false;
    std::array<int, 128> advances_{}; // pixels, of the ASCII characters in the grid's font
};

} // namespace vlnoska
