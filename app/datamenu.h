#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pixels/rect.h"
#include "view/menuentry.h"
#include "view/rundata.h"
#include "view/uimenu.h"

class QAction;
class QImage;
class QMenu;
class QPainter;
class QPrinter;
class QProgressDialog;
class QWidget;

// Takes the runs out of the window: the chart's context menu and the spring
// image's, built from the interface's model (InterfaceModel::ChartMenu and
// SpringMenu: the entries' texts, shortcuts, separators and when each is
// greyed out). The entries with a shortcut are window-wide shortcuts that the
// text fields leave alone, so the keyboard reaches them without changing the
// Tab order. Every handler runs inside the window's error guard. The dialogs
// can be replaced (tests choose the file and the printer without a modal
// dialog). The keys of the chart's menu (its openKeys) open it from
// anywhere in the window, beside the chart, with the keyboard in it.
//
// A copy or save of the data works in slices between the window's frames
// (SlicePacer), so that the window paints and Stop answers throughout; after
// half a second a progress box with Cancel shows. A cancelled save leaves the
// file as it was; a Clear meanwhile ends the work with an error; rows more
// than a spreadsheet takes (SpreadsheetLimit) are offered as a file instead
// of the clipboard, and the spreadsheet's CSV of them as every n-th step.
// Where no printer is set up, Print says so and offers the printout as a PDF.
namespace vlnoska {

class ChartView;
class ChartWidget;
class ImageControl;

class DataMenu : public QObject {
    Q_OBJECT
public:
    // Runs a handler and shows any error it raises in the error box.
    using Guard = std::function<void(const std::function<void()>&)>;

    // What a save dialog chose: the file, and for data whether the plain CSV
    // ("," and ".") was chosen over the locale's CSV.
    struct FileChoice {
        QString path;
        bool plainCsv = false;
    };
    enum class FileKind { Data, Picture, Printout };
    // Asks for a file to save to; nothing when the user cancelled.
    using FileChooser = std::function<std::optional<FileChoice>(FileKind kind)>;
    // Lets the user set up the printer (landscape already chosen); false when cancelled.
    using PrinterChooser = std::function<bool(QPrinter& printer)>;

    // The actions go onto `window` as window-wide shortcuts; the chart's menu
    // opens on a right click without drag, the spring's on a right click.
    DataMenu(QWidget& window, ChartWidget& chart, const ChartView& chartView, ImageControl& spring, Guard guard);
    ~DataMenu() override;

    DataMenu(const DataMenu&) = delete;
    DataMenu& operator=(const DataMenu&) = delete;

    // Called by the window after each appended point and after a Clear: the
    // data entries are greyed out while no trace has a point.
    void PointAdded();
    void TracesChanged();

    // The entries' handlers; each raises our errors (the actions guard them).
    void CopyData();
    void SaveData();
    void CopyChartPicture();
    void SaveChartPicture();
    void Print();
    void CopySpringPicture();
    void SaveSpringPicture();

    // Prints onto a printer that is set up already, on white paper: the
    // chart as large as fits beside or above the legend of the runs (its
    // text as text, its traces marked with their runs' numbers), the legend
    // going on over further pages when it is long (see LayoutPrintout).
    void PrintChart(QPrinter& printer);

    // The chart as shown, at device pixels (what the widget's grab gives);
    // the spring image likewise.
    QImage ChartPicture() const;
    QImage SpringPicture() const;

    // The window's own commands (the exact solutions' toggle, the values
    // view, the readout), which the window carries out.
    void SetWindowCommands(std::function<void(MenuCommand, bool checked)> run) { windowCommands_ = std::move(run); }

    // Dialog replacements; empty restores the real dialogs. A printer chooser
    // stands for a printer the user chose: with none set, Print looks for
    // the system's printers first.
    void SetFileChooser(FileChooser chooser);
    void SetPrinterChooser(PrinterChooser chooser);
    // The clock a copy's or save's slices and its progress box are timed by,
    // ms (by default a monotonic clock); empty: that default.
    void SetClock(std::function<double()> nowMs);
    // Says whether a run is going on (a slice is then followed by a pause as
    // long, see SlicePacer); none set: no run.
    void SetRunGoing(std::function<bool()> runGoing);

    // True while a copy or save of the data works in slices (the data
    // entries are greyed out meanwhile).
    bool Busy() const { return work_ != nullptr; }
    // The progress box of that work, once it shows; null otherwise.
    QProgressDialog* Progress() const;
    // Ends that work as its Cancel does: a save leaves the file as it was.
    void CancelWork();

    // Opens the chart's menu beside the chart's top left corner with its first
    // live entry active, the keyboard in the menu (Escape gives it back to
    // where it was): what the chart's menu keys do.
    void OpenChartMenuFromKeyboard();

    QMenu* ChartMenu() const { return chartMenu_; }
    QMenu* SpringMenu() const { return springMenu_; }
    // The entry of a command in its menu.
    QAction* Action(MenuCommand command) const { return actions_.at(command); }
    QAction* CopyDataAction() const { return Action(MenuCommand::CopyData); }
    QAction* SaveDataAction() const { return Action(MenuCommand::SaveData); }
    QAction* CopyChartPictureAction() const { return Action(MenuCommand::CopyChartPicture); }
    QAction* SaveChartPictureAction() const { return Action(MenuCommand::SaveChartPicture); }
    QAction* PrintAction() const { return Action(MenuCommand::Print); }
    QAction* CopySpringPictureAction() const { return Action(MenuCommand::CopySpringPicture); }
    QAction* SaveSpringPictureAction() const { return Action(MenuCommand::SaveSpringPicture); }

private:
    struct Work;
    // Starts the copy (no file) or the save in slices, the first at once: a
    // short one is done when this returns.
    void StartWork(std::unique_ptr<Work> work);
    void Slice();
    // Ends the work: closes the progress box, frees the copy's text (and the
    // memory it held) and drops an uncommitted file.
    void EndWork();
    // Asks whether to go on with `accept` (beside Cancel) in a box of the
    // application's title saying `text`: the error box's icon where `error`.
    bool Offer(const std::string& text, const std::string& accept, bool error);
    void SavePrintoutAsPdf();
    double NowMs() const;
    // The menu of the model's `menu` with an action for each of its entries.
    QMenu* MakeMenu(const UiMenu& menu);
    QAction* MakeAction(const MenuEntry& entry);
    // The command's handler.
    void Run(MenuCommand command);
    // Whether the entry's need is met now.
    bool Available(EntryNeed need) const;
    void ShowChartMenu(QPoint globalPos);
    void ShowSpringMenu(QPoint globalPos);
    // Greys out the entries of `menu` whose need is missing (null: of both
    // menus).
    void RefreshActions(const QMenu* menu = nullptr);
    std::optional<FileChoice> ChooseFile(FileKind kind);
    bool ChoosePrinter(QPrinter& printer);
    void SavePicture(const QImage& picture);
    // The chart in `box` (page pixels) of the page the painter is on.
    void PrintChartBox(QPainter& painter, const Rect& box, double scale, const std::vector<RunTrace>& traces);

    QWidget& window_;
    ChartWidget& chart_;
    const ChartView& chartView_;
    ImageControl& spring_;
    Guard guard_;
    FileChooser fileChooser_;
    PrinterChooser printerChooser_;
    QString lastFolder_; // where the last save went
    std::function<bool()> runGoing_;
    std::function<double()> clock_; // ms; empty: elapsed_
    QElapsedTimer elapsed_;
    std::unique_ptr<Work> work_;
    QTimer sliceTimer_;

    QMenu* chartMenu_ = nullptr;
    QMenu* springMenu_ = nullptr;
    std::map<MenuCommand, QAction*> actions_; // owned by this object
    std::map<QAction*, EntryNeed> needs_;
    std::function<void(MenuCommand, bool)> windowCommands_;
};

} // namespace vlnoska
