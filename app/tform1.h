#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/groupbox.h"
#include "platform/chart/model/chartkey.h"
#include "sim/runport.h"
#include "view/menuentry.h"
#include "view/pacedpresenter.h"
#include "view/runwindow.h"
#include "view/runwindowport.h"
#include "view/windowdesign.h"
#include "view/windowlayout.h"

class QCheckBox;
class QKeyEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace vlnoska {

class ChartView;
class ChartWidget;
class DataMenu;
class EquationPanel;
class ImageControl;
class RunController;
class RunWindow;
class ValuesWindow;

// The main window Form1: the controls of the window design, wired to the run
// controller, which drives them through the RunPort this class implements on
// the real controls; the port's chart and spring half goes to the window core
// (RunWindow), whose changes Present shows. Every handler runs inside Guarded, which shows any error
// in the error box; no exception ever unwinds through Qt.
class TForm1 : public QWidget, public RunWindowPort<RunPort> {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Client area of the design, px at 96 dpi.
    static constexpr int DesignClientWidth = WindowDesign::ClientWidth;
    static constexpr int DesignClientHeight = WindowDesign::ClientHeight;
    // Where the window frame goes, screen px.
    static constexpr int DesignLeft = WindowDesign::Left;
    static constexpr int DesignTop = WindowDesign::Top;
    // Width of the left column (Panel2), px; the chart takes the rest.
    static constexpr int LeftColumnWidth = WindowDesign::LeftColumnWidth;
    // Height of a label: the text height of the window's font, px.
    static constexpr int LabelHeight = WindowDesign::Controls::LabelHeight;
    // The smallest client area on a screen that the design fits, showing
    // every control whole: the left column at its designed height, and a
    // chart wide enough for its title, axis labels and a plot, px.
    static constexpr int MinimumChartWidth = WindowLayout::MinimumChartWidth;
    static constexpr int MinimumClientWidth = WindowLayout::MinimumClientWidth;
    static constexpr int MinimumClientHeight = WindowLayout::MinimumClientHeight(true);

    // Tells the window the client area its screen has room for (the
    // screen's available area less the window's frame), px: where the
    // design's fits, the window keeps the design's layout and least size;
    // where it does not, it arranges its controls by the screen layout rule
    // for whatever size it has (see WindowLayout) and may be made lower.
    // Until told, the design fits.
    void FitToScreen(QSize availableClient);
    bool DesignFitsScreen() const { return designFits_; }
    // The least client area for the screen it was fitted to, px.
    QSize MinimumClientSize() const;
    // The arrangement shown: Window (the design's) or Beside (compacted).
    ScreenLayout::Kind Arrangement() const { return arrangement_; }
    // The group box's scroll bar in the column while the column is too low
    // for the group box; null or hidden otherwise.
    QScrollBar* ColumnScrollBar() const { return columnScroll_; }

    // Called once per step at the start of the step's event pass, before
    // anything is presented or any pending event is dispatched: a click made
    // here is handled in this pass.
    void SetStepObserver(std::function<void()> observer);
    // The clock the pace of a fast run's paints is read from, ms (by default
    // a monotonic clock of this window); empty: that default.
    void SetClock(std::function<double()> nowMs);
    // Receives every error a handler raised, the chart's handlers' too, in
    // place of the error box: the message before the box's full-stop rule.
    void SetErrorReporter(std::function<void(const std::string&)> reporter);

    const ChartView& GetChartView() const;
    const RunController& GetController() const { return *controller_; }
    // The chart's and the spring's menus with the data, picture and print
    // entries and their shortcuts.
    DataMenu& GetDataMenu() { return *dataMenu_; }
    // The values view (the chart menu's "Values of every step…"): opened and
    // raised, made the first time; null before that.
    ValuesWindow& OpenValues();
    ValuesWindow* GetValuesWindow() const { return valuesWindow_; }

    // The controls, in creation order (also the stacking order among siblings).
    QFrame* Panel1 = nullptr;
    ChartWidget* Chart1 = nullptr;
    QFrame* Panel2 = nullptr;
    ImageControl* Image1 = nullptr;
    GroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPlainTextEdit* Output = nullptr;
    EquationPanel* tlumene = nullptr;

    // RunPort on the real controls (its chart and spring half: RunWindowPort).
    std::string ReadText(InputField field) override;
    void SetEnabled(RunButton button, bool enabled) override;
    bool SlowModeChecked() override;
    void Sleep(int milliseconds) override;
    void PumpEvents() override;
    bool Terminating() override;

protected:
    RunWindow& Window() override { return *window_; }
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void ConfigureChart();
    void WireEvents();
    void SetTabOrder();
    void NameControls();
    // Shows what the window core changed since it was last shown: the
    // spring's newest frame is drawn and its changed pixels go to the image
    // control, the chart's held repaints are released (both repaint when the
    // event loop runs), and the data menus learn of new points or emptied
    // traces. Called in a step's event pass when the presenter says so (see
    // PumpEvents), after the buttons' handlers, and before an error box opens.
    void Present();
    // Start: a run paced to the screen's display frames.
    void StartRun();
    double NowMs();
    // Shows the chart's and the spring's descriptions the window core hands
    // over (RunWindow::Ended, Described); Qt announces a changed one to
    // screen readers.
    void DescribeResults(const RunWindow::Announcement& texts);
    void LayOut(int clientWidth, int clientHeight);
    // Scrolls the group box up by `offset` px in its column (0: its top).
    void ScrollColumn(int offset);
    // Scrolls the column so that `control`, a control of the group box, is
    // wholly in view.
    void ShowInColumn(const QWidget* control);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Runs the run controller's `handler` for `code` inside the error guard,
    // then shows what it left (also when it failed) and describes it where
    // the window core says so; an error is reported after both, and the
    // event loop goes on.
    template <class F>
    void Guarded(RunWindow::Handler handler, F&& code);
    // Runs any other handler inside the error guard; an error is reported.
    template <class F>
    void Guarded(F&& handler);
    void ReportError(const std::string& message);

    std::unique_ptr<RunController> controller_;
    std::unique_ptr<RunWindow> window_;
    DataMenu* dataMenu_ = nullptr;         // owned by this window
    ValuesWindow* valuesWindow_ = nullptr; // owned by this window
    // The chart menu's commands that the window carries out.
    void WindowCommand(MenuCommand command, bool checked);
    std::function<void()> stepObserver_;
    std::function<void(const std::string&)> errorReporter_;
    bool terminating_ = false;
    // In a run the chart holds its repaints, and a step's pass presents when
    // the presenter says so; the window's pass of events paints.
    PacedPresenter presenter_{PacedPresenter::Turn::Paints};
    QElapsedTimer elapsed_;
    std::function<double()> clock_; // ms; empty: elapsed_
    bool designFits_ = true;
    ScreenLayout::Kind arrangement_ = ScreenLayout::Kind::Window;
    QScrollBar* columnScroll_ = nullptr; // made when the column first needs it
    int groupBoxTop_ = 0;                // px in the column, unscrolled
};

// The chart's key that a key press is (InterfaceModel::ChartKeys), if any.
std::optional<ChartKey> ChartKeyOfEvent(const QKeyEvent& event);

// Reads the decimal separator of the system's regional settings into the
// number conversion and, when given, into the chart's tick labels.
void ApplySystemDecimalSeparator(ChartWidget* chart = nullptr);

} // namespace vlnoska
