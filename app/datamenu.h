#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/pixels/rect.h"
#include "view/rundata.h"

class QAction;
class QImage;
class QMenu;
class QPainter;
class QPrinter;
class QWidget;

// Takes the runs out of the window: the chart's context menu ("Copy data",
// "Save data as CSV…", "Copy picture", "Save picture as PNG…", "Print…") and
// the spring image's ("Copy picture", "Save picture as PNG…"). The data and
// print entries are also window-wide shortcuts that the text fields leave
// alone, so the keyboard reaches them without changing the Tab order. Every
// handler runs inside the window's error guard. The dialogs can be replaced
// (tests choose the file and the printer without a modal dialog).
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
    enum class FileKind { Data, Picture };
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

    static constexpr auto CopyDataKeys = "Ctrl+Shift+C";
    static constexpr auto SaveDataKeys = "Ctrl+S";
    static constexpr auto PrintKeys = "Ctrl+P";
    // Open the chart's menu from anywhere in the window, as a context menu
    // opens from the keyboard.
    static constexpr const char* ChartMenuKeys[] = {"Menu", "Shift+F10"};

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

    // Dialog replacements; empty restores the real dialogs.
    void SetFileChooser(FileChooser chooser);
    void SetPrinterChooser(PrinterChooser chooser);

    // Opens the chart's menu beside the chart's top left corner with its first
    // live entry active, the keyboard in the menu (Escape gives it back to
    // where it was): what the chart's menu keys do.
    void OpenChartMenuFromKeyboard();

    QMenu* ChartMenu() const { return chartMenu_; }
    QAction* OpenChartMenuAction() const { return openChartMenu_; }
    QMenu* SpringMenu() const { return springMenu_; }
    QAction* CopyDataAction() const { return copyData_; }
    QAction* SaveDataAction() const { return saveData_; }
    QAction* CopyChartPictureAction() const { return copyChartPicture_; }
    QAction* SaveChartPictureAction() const { return saveChartPicture_; }
    QAction* PrintAction() const { return print_; }
    QAction* CopySpringPictureAction() const { return copySpringPicture_; }
    QAction* SaveSpringPictureAction() const { return saveSpringPicture_; }

private:
    QAction* MakeAction(const char* text, const char* keys, void (DataMenu::*handler)());
    void ShowChartMenu(QPoint globalPos);
    void ShowSpringMenu(QPoint globalPos);
    void RefreshDataActions();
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

    QMenu* chartMenu_ = nullptr;
    QMenu* springMenu_ = nullptr;
    QAction* copyData_ = nullptr;
    QAction* saveData_ = nullptr;
    QAction* copyChartPicture_ = nullptr;
    QAction* saveChartPicture_ = nullptr;
    QAction* print_ = nullptr;
    QAction* copySpringPicture_ = nullptr;
    QAction* saveSpringPicture_ = nullptr;
    QAction* openChartMenu_ = nullptr;
};

} // namespace vlnoska
