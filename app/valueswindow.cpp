#include "app/valueswindow.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIODevice>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardPaths>
#include <charconv>

#include "app/filesave.h"
#include "app/valuesgrid.h"
#include "app/windowbuilder.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/core/errors.h"
#include "sim/runreplay.h"
#include "view/chartview.h"
#include "view/interfacemodel.h"
#include "view/interfacetexts.h"
#include "view/rundata.h"

namespace vlnoska {

namespace {

QString Shown(const UiText& text)
{
    return QString::fromStdString(Translate(text));
}

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const UiWindow& Model()
{
    return InterfaceModel::ValuesWindow();
}

// A failure of a command of this window: its words and the reason.
[[noreturn]] void Failed(const UiText& failure, const std::string& reason)
{
    throw Error(InterfaceModel::FailureMessage(Translate(failure), reason));
}

} // namespace

ValuesWindow::ValuesWindow(const ChartView& chart, QWidget* parent, Guard guard)
    : QWidget(parent, Qt::Window), chart_(chart), guard_(std::move(guard))
{
    const UiControl& form = Model().Form();
    setObjectName(FromUtf8(form.name));
    setWindowTitle(QString::fromStdString(UiWindow::Caption(form)));
    setFont(WindowBuilder::Font(InterfaceModel::WindowFont));
    const WindowBuilder::Widgets made = WindowBuilder::Build(Model(), *this);
    run_ = WindowBuilder::Get<QComboBox>(made, "ValuesRun");
    step_ = WindowBuilder::Get<QLineEdit>(made, "ValuesStep");
    go_ = WindowBuilder::Get<QPushButton>(made, "ValuesGo");
    copy_ = WindowBuilder::Get<QPushButton>(made, "ValuesCopy");
    save_ = WindowBuilder::Get<QPushButton>(made, "ValuesSave");
    grid_ = WindowBuilder::Get<ValuesGrid>(made, "ValuesGrid");
    summary_ = WindowBuilder::Get<QLabel>(made, "ValuesSummary");
    energy_ = WindowBuilder::Get<ChartWidget>(made, "ValuesEnergy");
    WindowBuilder::SetTabOrder(Model(), *this);
    WindowBuilder::NameControls(Model(), *this);

    energy_->SetTitle(Shown(Texts::ValuesEnergy));
    energy_->BottomAxis().SetTitle(std::string(InterfaceModel::TimeAxisTitle));

    energy_->SetErrorSink([this](const std::string& message) { guard_([&message] { throw Error(message); }); });
    table_ = std::make_unique<ValuesTable>(chart_, &energy_->Model());
    grid_->SetTable(table_.get());

    connect(run_, &QComboBox::activated, this, [this](int index) { guard_([this, index] { RunChosen(index); }); });
    connect(go_, &QPushButton::clicked, this, [this] { guard_([this] { GoToStep(); }); });
    connect(step_, &QLineEdit::returnPressed, this, [this] { guard_([this] { GoToStep(); }); });
    connect(copy_, &QPushButton::clicked, this, [this] { guard_([this] { CopyRows(); }); });
    connect(save_, &QPushButton::clicked, this, [this] { guard_([this] { SaveRows(); }); });
    // After a run has ended, the replay goes on at the frame rate until every
    // step's measures are in (the table's own rows are ready whenever shown).
    catchUp_.setInterval(16);
    connect(&catchUp_, &QTimer::timeout, this, [this] { guard_([this] { Follow(); }); });

    resize(form.box.width, form.box.height);
    move(form.box.left, form.box.top);
    FillRunChoice();
}

ValuesWindow::~ValuesWindow() = default;

void ValuesWindow::SetDecimalSeparator(const std::string& separator)
{
    separator_ = separator;
    grid_->SetDecimalSeparator(QString::fromStdString(separator));
    energy_->SetDecimalSeparator(QString::fromStdString(separator));
    Follow();
}

void ValuesWindow::FillRunChoice()
{
    const std::vector<int> runs = table_->Runs();
    if (runs == runsListed_ && run_->count() == static_cast<int>(runs.size()) + 1)
        return;
    runsListed_ = runs;
    const int shown = table_->FollowsNewest() ? 0 : table_->Run();
    run_->clear();
    run_->addItem(Shown(Texts::ValuesNewest), 0);
    for (const int r : runs)
        run_->addItem(QString::fromStdString(FillIn(Translate(Texts::ValuesRunNumber), {std::to_string(r)})), r);
    const int at = run_->findData(shown);
    run_->setCurrentIndex(at < 0 ? 0 : at);
}

void ValuesWindow::RunChosen(int index)
{
    const int run = run_->itemData(index).toInt();
    if (run == 0)
        table_->FollowNewest();
    else
        table_->ChooseRun(run);
    Follow();
}

void ValuesWindow::Follow()
{
    if (!isVisible())
        return;
    const ValuesTable::Changes changes = table_->Sync(StepsPerFrame);
    // While the run grows, the window shows its newest rows at most every
    // ShowEveryMs and its energy's chart every EnergyEveryMs (the replay
    // itself keeps up at every frame). Shown at the display's rate they made
    // a following fast run's step 3.5 us against 2.6 with the view closed;
    // so, 2.8 (run-bench --values empty against run-bench empty, offscreen),
    // 2.9 to 3.1 once the time axis extends, against 2.6 to 2.7. Nearly all
    // of what is left is the open window's: it stays with the replay cut to
    // one step a frame and nothing shown.
    const bool growing = changes.rows && !changes.run;
    if (growing && shown_.isValid() && shown_.elapsed() < ShowEveryMs) {
        energy_->HoldRepaints(true);
        if (!catchUp_.isActive())
            catchUp_.start(); // the last rows of a run that stops now show too
        return;
    }
    shown_.start();
    // The energy's chart, drawn whole as its axes follow the run, shows at
    // most every EnergyEveryMs while the run grows.
    if (!growing || !energyShown_.isValid() || energyShown_.elapsed() >= EnergyEveryMs) {
        energyShown_.start();
        energy_->HoldRepaints(false);
    }
    FillRunChoice();
    if (changes.run || changes.rows || changes.measures || grid_->Scroll().Rows() != table_->RowCount())
        grid_->Refresh(changes.run);
    std::string summary;
    for (const std::string& line : table_->Summary(separator_))
        summary += line + "\n";
    if (table_->Run() == 0)
        summary = Translate(Texts::ValuesNoRun);
    const QString text = QString::fromStdString(summary).trimmed();
    if (summary_->text() != text)
        summary_->setText(text);
    const bool done = table_->Ready() >= table_->RowCount() && grid_->Scroll().Rows() == table_->RowCount();
    if (done)
        catchUp_.stop();
    else if (!catchUp_.isActive())
        catchUp_.start();
}

void ValuesWindow::GoToStep()
{
    const std::string text = step_->text().trimmed().toStdString();
    std::uint64_t step = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), step);
    if (ec != std::errc() || end != text.data() + text.size() || step < 1 || step > table_->RowCount())
        throw Error(
            FillIn(Translate(Texts::NoSuchStep), {step_->text().toStdString(), std::to_string(table_->RowCount())}));
    grid_->GoTo(step);
    grid_->setFocus(Qt::OtherFocusReason);
}

void ValuesWindow::CopyRows()
{
    table_->Sync(0); // the rows the chart holds now, the frame's or not
    if (table_->RowCount() == 0)
        return;
    try {
        const std::string rows = table_->RowsText(1, table_->RowCount(), ClipboardLayout(separator_));
        QGuiApplication::clipboard()->setText(QString::fromStdString(rows));
    } catch (const Error& e) {
        Failed(Texts::CannotCopyRows, e.Message());
    }
}

void ValuesWindow::SaveRows()
{
    table_->Sync(0);
    if (table_->RowCount() == 0)
        return;
    std::optional<QString> path;
    if (fileChooser_) {
        path = fileChooser_();
    } else {
        const QString folder
            = lastFolder_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : lastFolder_;
        QFileDialog dialog(this, Shown(Texts::ValuesSave).remove(QChar(0x2026)));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDirectory(folder);
        dialog.setNameFilter(Shown(Texts::PlainCsv));
        dialog.setDefaultSuffix(FromUtf8(InterfaceModel::DataFileSuffix));
        dialog.selectFile(FromUtf8(InterfaceModel::ValuesFileName));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().front();
    }
    if (!path)
        return;
    lastFolder_ = QFileInfo(*path).absolutePath();
    // The rows as they are now (a run may have gone on while the dialog was
    // open), the file written whole or not at all.
    table_->Sync(0);
    SaveFileAtomically(*path, [this](QIODevice& device) {
        bool written = true;
        table_->WriteRows(1, table_->RowCount(), PlainCsvLayout(), [&](std::string_view piece) {
            if (written)
                written = device.write(piece.data(), static_cast<qint64>(piece.size()))
                    == static_cast<qint64>(piece.size());
        });
        return written;
    });
}

void ValuesWindow::LayOut(int width, int height)
{
    // The table takes what the controls above it and the column right of it
    // leave; the summary and the energy's chart keep their width.
    const UiControl& form = Model().Form();
    const UiControl& grid = *Model().Control("ValuesGrid");
    const UiControl& summary = *Model().Control("ValuesSummary");
    const UiControl& energy = *Model().Control("ValuesEnergy");
    const int side = summary.box.width;
    const int right = form.box.width - (summary.box.left + side); // margin, px
    const int sideLeft = std::max(grid.box.left + 120, width - right - side);
    grid_->setGeometry(grid.box.left, grid.box.top, std::max(120, sideLeft - 8 - grid.box.left),
                       std::max(60, height - grid.box.top - (form.box.height - grid.box.top - grid.box.height)));
    summary_->setGeometry(sideLeft, summary.box.top, side, summary.box.height);
    energy_->setGeometry(
        sideLeft, energy.box.top, side,
        std::max(80, height - energy.box.top - (form.box.height - energy.box.top - energy.box.height)));
}

void ValuesWindow::resizeEvent(QResizeEvent* event)
{
    LayOut(event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

void ValuesWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guard_([this] { Follow(); });
}

void ValuesWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(QString::fromStdString(UiWindow::Caption(Model().Form())));
    QWidget::changeEvent(event);
}

} // namespace vlnoska
