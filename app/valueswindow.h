#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "view/valuestable.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The values view on the desktop: a window of its own, built from the
// interface's model (InterfaceModel::ValuesWindow), over the window core's
// ValuesTable: the run to show (the newest, or one chosen), every step's
// values in a table of any length (ValuesGrid), a step to go to, the run's
// measures (its periods, its energy's range) and the small chart of its
// energy, and its rows to copy (tabs and the locale's separator, as Copy
// data) or save (vlnoska-sim --values' CSV). It follows the running run each
// time the main window presents a frame (Follow), replaying at most
// StepsPerFrame steps then, and goes on by a timer of its own while the run
// has ended and steps are left to replay.
namespace vlnoska {

class ChartView;
class ChartWidget;
class ValuesGrid;

class ValuesWindow : public QWidget {
    Q_OBJECT
public:
    // Steps replayed at most per frame: 65,536 take about 3 ms (sim-bench's
    // BM_RunReplayAdvance, 48 ns a step), a fast run makes some 7,000 a frame.
    static constexpr std::uint64_t StepsPerFrame = 65536;
    // How often a growing run's newest rows show at most, ms.
    static constexpr int ShowEveryMs = 100;
    static constexpr int EnergyEveryMs = 500;

    using Guard = std::function<void(const std::function<void()>&)>;
    // Where the rows are saved; nothing when the user cancelled.
    using FileChooser = std::function<std::optional<QString>()>;

    // The runs of `chart`, a window of `parent`'s (it closes with it); every
    // handler runs in `guard`.
    ValuesWindow(const ChartView& chart, QWidget* parent, Guard guard);
    ~ValuesWindow() override;

    // Follows the chart: a new run, new steps, a Clear.
    void Follow();
    // The decimal separator of the numbers shown and copied.
    void SetDecimalSeparator(const std::string& separator);
    void SetFileChooser(FileChooser chooser) { fileChooser_ = std::move(chooser); }

    // The handlers of its buttons (they raise the program's errors).
    void CopyRows();
    void SaveRows();
    void GoToStep();

    const ValuesTable& Table() const { return *table_; }
    ValuesGrid* Grid() const { return grid_; }
    QComboBox* RunChoice() const { return run_; }
    QLineEdit* StepField() const { return step_; }
    QLabel* Summary() const { return summary_; }
    ChartWidget* Energy() const { return energy_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LayOut(int width, int height);
    void FillRunChoice();
    void RunChosen(int index);

    const ChartView& chart_;
    Guard guard_;
    FileChooser fileChooser_;
    std::string separator_ = ".";
    QComboBox* run_ = nullptr;
    QLineEdit* step_ = nullptr;
    QPushButton* go_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* save_ = nullptr;
    ValuesGrid* grid_ = nullptr;
    QLabel* summary_ = nullptr;
    ChartWidget* energy_ = nullptr;
    std::unique_ptr<ValuesTable> table_;
    std::vector<int> runsListed_;
    QTimer catchUp_;            // replays on while the run stands still
    QElapsedTimer shown_;       // since the rows last showed
    QElapsedTimer energyShown_; // since the energy's chart last showed
    QString lastFolder_;
};

} // namespace vlnoska
