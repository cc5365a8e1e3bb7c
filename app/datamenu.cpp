#include "app/datamenu.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "app/filesave.h"
#include "platform/canvas/imagecontrol.h"
#include "platform/chart/control/charttextmeasure.h"
#include "platform/chart/control/charttextpainter.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/core/errors.h"
#include "platform/core/strtofloat.h"
#include "platform/core/systemmemory.h"
#include "platform/shell/applicationtitle.h"
#include "view/chartview.h"
#include "view/interfacemodel.h"
#include "view/interfacetexts.h"
#include "view/printlayout.h"
#include "view/rundatawriter.h"
#include "view/runlegend.h"
#include "view/slicepacer.h"
#include "view/spreadsheetlimit.h"

namespace vlnoska {

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Shown(const UiText& text)
{
    return QString::fromStdString(Translate(text));
}

// The decimal separator of the user's locale, as the input fields use it.
std::string LocaleSeparator()
{
    return DecimalSeparator();
}

// A failed print: the entry's own words and the reason (see FailureMessage).
[[noreturn]] void PrintFailed(const UiText& reason)
{
    throw Error(InterfaceModel::FailureMessage(Translate(InterfaceModel::Entry(MenuCommand::Print)->failure),
                                               Translate(reason)));
}

} // namespace

// A copy or save of the data in slices: the rows still to write, and where
// they go (a file for a save, else the copy's text).
struct DataMenu::Work {
    Work(std::vector<RunTrace> traces, DataLayout layout, std::size_t every)
        : writer(std::move(traces), std::move(layout), every)
    {
    }
    RunDataWriter writer;
    std::unique_ptr<AtomicFileWriter> file; // a save; null: a copy
    QString text;                           // a copy's rows so far
    double startedMs = 0;                   // on the menu's clock
    QProgressDialog* progress = nullptr;    // once shown; a child of the window
    // Once every row is written, the file goes to the disk and into its place
    // on a thread of its own (a flush of hundreds of MB takes a good part of
    // a second, which the window's thread must not wait); its error, if any.
    QThread* committing = nullptr;
    std::exception_ptr commitError;
};

DataMenu::DataMenu(QWidget& window, ChartWidget& chart, const ChartView& chartView, ImageControl& spring, Guard guard)
    : QObject(&window), window_(window), chart_(chart), chartView_(chartView), spring_(spring), guard_(std::move(guard))
{
    chartMenu_ = MakeMenu(InterfaceModel::ChartMenu());
    springMenu_ = MakeMenu(InterfaceModel::SpringMenu());

    // A right drag scrolls the chart, so only a right click without a drag
    // opens its menu.
    connect(&chart_, &ChartWidget::ContextClicked, this,
            [this](const QPoint& pos) { ShowChartMenu(chart_.mapToGlobal(pos)); });
    spring_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&spring_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ShowSpringMenu(spring_.mapToGlobal(pos)); });

    // The chart menu's keys, anywhere in the window (a text field's focus
    // included), as a context menu opens from the keyboard.
    auto* openChartMenu = new QAction(this);
    openChartMenu->setObjectName(QStringLiteral("openChartMenu"));
    QList<QKeySequence> keys;
    for (const KeyChord& chord : InterfaceModel::ChartMenu().openKeys)
        keys << QKeySequence(QString::fromStdString(chord.PortableText()));
    openChartMenu->setShortcuts(keys);
    openChartMenu->setShortcutContext(Qt::WindowShortcut);
    connect(openChartMenu, &QAction::triggered, this, [this] { guard_([this] { OpenChartMenuFromKeyboard(); }); });
    window_.addAction(openChartMenu);

    elapsed_.start();
    sliceTimer_.setSingleShot(true);
    connect(&sliceTimer_, &QTimer::timeout, this, [this] { Slice(); });

    RefreshActions();
}

QMenu* DataMenu::MakeMenu(const UiMenu& model)
{
    auto* menu = new QMenu(&window_);
    menu->setObjectName(FromUtf8(model.id));
    // Named after its control, as a screen reader calls the control.
    if (const UiControl* owner = InterfaceModel::Control(model.owner))
        menu->setAccessibleName(QString::fromStdString(InterfaceModel::AccessibleName(*owner)));
    for (const MenuEntry& entry : model.entries) {
        if (entry.separatorBefore)
            menu->addSeparator();
        menu->addAction(MakeAction(entry));
    }
    return menu;
}

QAction* DataMenu::MakeAction(const MenuEntry& entry)
{
    auto* action = new QAction(Shown(entry.text), this);
    action->setObjectName(FromUtf8(entry.id));
    action->setCheckable(entry.checkable);
    if (!entry.keys.Empty()) {
        action->setShortcut(QKeySequence(QString::fromStdString(entry.keys.PortableText())));
        action->setShortcutContext(Qt::WindowShortcut);
        // Shortcuts work anywhere in the window, a text field's focus included.
        window_.addAction(action);
    }
    const MenuCommand command = entry.command;
    connect(action, &QAction::triggered, this, [this, command] { guard_([this, command] { Run(command); }); });
    actions_[command] = action;
    needs_[action] = entry.needs;
    return action;
}

void DataMenu::Run(MenuCommand command)
{
    switch (command) {
    case MenuCommand::CopyData:
        return CopyData();
    case MenuCommand::SaveData:
        return SaveData();
    case MenuCommand::CopyChartPicture:
        return CopyChartPicture();
    case MenuCommand::SaveChartPicture:
        return SaveChartPicture();
    case MenuCommand::Print:
        return Print();
    case MenuCommand::CopySpringPicture:
        return CopySpringPicture();
    case MenuCommand::SaveSpringPicture:
        return SaveSpringPicture();
    case MenuCommand::ExactSolution:
    case MenuCommand::Values:
    case MenuCommand::ReadValues:
        if (windowCommands_)
            windowCommands_(command, Action(command)->isChecked());
        return;
    }
}

bool DataMenu::Available(EntryNeed need) const
{
    switch (need) {
    case EntryNeed::RunData:
        // One copy or save at a time.
        return work_ == nullptr && HasRunData(chartView_.RunTraces());
    case EntryNeed::SpringPicture:
        return spring_.HasPicture();
    case EntryNeed::Nothing:
        break;
    }
    return true;
}

// A work still going is dropped: a save leaves the file as it was. (The
// chart view may be gone by now: nothing else is touched.)
DataMenu::~DataMenu()
{
    sliceTimer_.stop();
    if (work_ != nullptr && work_->committing != nullptr) {
        work_->committing->wait();
        delete work_->committing;
    }
    work_.reset();
}

void DataMenu::ShowChartMenu(QPoint globalPos)
{
    RefreshActions(chartMenu_);
    // popup, not exec: a run goes on while the menu is open.
    chartMenu_->popup(globalPos);
}

void DataMenu::OpenChartMenuFromKeyboard()
{
    // Where the page opens it too: 16 px into the chart from its corner.
    ShowChartMenu(chart_.mapToGlobal(QPoint(16, 16)));
    for (QAction* action : chartMenu_->actions())
        if (!action->isSeparator() && action->isEnabled()) {
            chartMenu_->setActiveAction(action);
            break;
        }
}

void DataMenu::ShowSpringMenu(QPoint globalPos)
{
    RefreshActions(springMenu_);
    springMenu_->popup(globalPos);
}

void DataMenu::PointAdded()
{
    // Once a point is there, the data entries stay live until a Clear.
    for (const auto& [action, need] : needs_)
        if (need == EntryNeed::RunData && !action->isEnabled()) {
            RefreshActions();
            return;
        }
}

void DataMenu::TracesChanged()
{
    // A Clear frees the traces a copy or save is writing: it ends here,
    // before another slice could read them, and says so once the Clear's
    // handler is done.
    if (work_ != nullptr && work_->committing == nullptr) {
        const MenuCommand command = work_->file != nullptr ? MenuCommand::SaveData : MenuCommand::CopyData;
        EndWork();
        const std::string message = InterfaceModel::FailureMessage(Translate(InterfaceModel::Entry(command)->failure),
                                                                   Translate(Texts::ClearedMeanwhile));
        QTimer::singleShot(0, this, [this, message] { guard_([&message] { throw Error(message); }); });
    }
    RefreshActions();
}

void DataMenu::RefreshActions(const QMenu* menu)
{
    // Every entry is kept current (the data's shortcuts work without the
    // menu), and brought up to date again when its menu opens.
    for (const auto& [action, need] : needs_)
        if (menu == nullptr || action->associatedObjects().contains(const_cast<QMenu*>(menu)))
            action->setEnabled(Available(need));
}

void DataMenu::CopyData()
{
    if (work_ != nullptr)
        return;
    std::vector<RunTrace> traces = chartView_.RunTraces();
    if (!HasRunData(traces))
        return;
    // More rows than a spreadsheet takes from the clipboard would be cut off
    // there (or refused): a file takes them whole.
    const std::size_t rows = RunDataWriter::RowsOf(traces);
    if (SpreadsheetLimit::TooMany(rows)) {
        if (Offer(SpreadsheetLimit::TooManyToCopy(rows), Translate(Texts::SaveData), false))
            SaveData();
        return;
    }
    StartWork(std::make_unique<Work>(std::move(traces), ClipboardLayout(LocaleSeparator()), 1));
}

void DataMenu::SaveData()
{
    if (work_ != nullptr || !HasRunData(chartView_.RunTraces()))
        return;
    const std::optional<FileChoice> choice = ChooseFile(FileKind::Data);
    if (!choice)
        return;
    // The traces as they are now: a run may have gone on while the dialog was open.
    std::vector<RunTrace> traces = chartView_.RunTraces();
    DataLayout layout = choice->plainCsv ? PlainCsvLayout() : LocaleCsvLayout(LocaleSeparator());
    layout.lineEnd = FileLineEnd();
    // The CSV a spreadsheet opens (the plain one too where it is the
    // locale's) says so before it writes more rows than a sheet has, and
    // offers every n-th step.
    std::size_t every = 1;
    if (!choice->plainCsv || LocaleCsvLayout(LocaleSeparator()) == PlainCsvLayout()) {
        const std::size_t nth = SpreadsheetLimit::EveryNth(traces);
        if (nth > 1) {
            QMessageBox box(QMessageBox::Warning, CurrentApplicationTitle(),
                            QString::fromStdString(SpreadsheetLimit::TooManyForASheet(
                                RunDataWriter::RowsOf(traces), nth, RunDataWriter::RowsOf(traces, nth))),
                            QMessageBox::NoButton, &window_);
            box.setTextFormat(Qt::PlainText);
            QPushButton* thinned
                = box.addButton(QString::fromStdString(SpreadsheetLimit::EveryNthButton(nth)), QMessageBox::AcceptRole);
            QPushButton* all = box.addButton(Shown(Texts::AllRows), QMessageBox::AcceptRole);
            box.addButton(Shown(Texts::Cancel), QMessageBox::RejectRole);
            box.setDefaultButton(thinned);
            box.exec();
            if (box.clickedButton() != thinned && box.clickedButton() != all)
                return;
            every = box.clickedButton() == thinned ? nth : 1;
        }
    }
    auto work = std::make_unique<Work>(std::move(traces), std::move(layout), every);
    work->file = std::make_unique<AtomicFileWriter>(choice->path);
    StartWork(std::move(work));
}

void DataMenu::StartWork(std::unique_ptr<Work> work)
{
    work->startedMs = NowMs();
    work_ = std::move(work);
    RefreshActions();
    Slice();
}

void DataMenu::Slice()
{
    if (work_ == nullptr)
        return;
    guard_([this] {
        // Whatever ends this slice but a pause (done, or an error) ends the work.
        struct End {
            DataMenu& menu;
            bool paused = false;
            ~End()
            {
                if (!paused)
                    menu.EndWork();
            }
        } end{*this};
        Work& work = *work_;
        const double sliceStart = NowMs();
        const auto sink = [&work](std::string_view piece) {
            if (work.file != nullptr)
                work.file->Write(piece);
            else
                work.text += QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
        };
        while (!work.writer.Done() && NowMs() - sliceStart < SlicePacer::SliceMs)
            work.writer.Write(SlicePacer::RowsPerLook, sink);
        if (work.writer.Done()) {
            if (work.file == nullptr) {
                QGuiApplication::clipboard()->setText(work.text);
                return;
            }
            if (!SlicePacer::CommitsAside(work.file->Device().size())) {
                work.file->Commit();
                return;
            }
            // Too late to cancel now: the file is whole.
            if (work.progress != nullptr)
                work.progress->setCancelButton(nullptr);
            Work* w = &work;
            work.committing = QThread::create([w] {
                try {
                    w->file->Commit();
                } catch (...) {
                    w->commitError = std::current_exception();
                }
            });
            connect(work.committing, &QThread::finished, this, [this] {
                guard_([this] {
                    const std::exception_ptr error = work_ != nullptr ? work_->commitError : nullptr;
                    EndWork();
                    if (error)
                        std::rethrow_exception(error);
                });
            });
            end.paused = true;
            work.committing->start();
            return;
        }
        if (work.progress == nullptr && SlicePacer::ShowsProgress(NowMs() - work.startedMs)) {
            work.progress = new QProgressDialog(Shown(work.file != nullptr ? Texts::SavingData : Texts::CopyingData),
                                                Shown(Texts::Cancel), 0, 1000, &window_);
            work.progress->setObjectName(QStringLiteral("DataProgress"));
            work.progress->setWindowTitle(window_.windowTitle());
            // Not modal: Stop and the rest of the window answer meanwhile.
            work.progress->setWindowModality(Qt::NonModal);
            work.progress->setAutoClose(false);
            work.progress->setAutoReset(false);
            work.progress->setMinimumDuration(0);
            connect(work.progress, &QProgressDialog::canceled, this, [this] { guard_([this] { CancelWork(); }); });
            work.progress->show();
        }
        if (work.progress != nullptr)
            work.progress->setValue(
                static_cast<int>(1000.0 * static_cast<double>(work.writer.Written())
                                 / static_cast<double>(std::max<std::size_t>(1, work.writer.Rows()))));
        end.paused = true;
        const double sliceMs = NowMs() - sliceStart;
        sliceTimer_.start(static_cast<int>(SlicePacer::PauseMs(sliceMs, runGoing_ && runGoing_())));
    });
}

void DataMenu::EndWork()
{
    sliceTimer_.stop();
    std::unique_ptr<Work> work = std::move(work_);
    if (work != nullptr && work->committing != nullptr) {
        work->committing->wait();
        delete work->committing;
    }
    if (work != nullptr && work->progress != nullptr) {
        work->progress->hide();
        work->progress->deleteLater();
    }
    const bool held = work != nullptr;
    // An uncommitted file is discarded; a copy's text is freed, and with it
    // the memory it took goes back to the system.
    work.reset();
    if (held)
        ReturnFreedMemory();
    RefreshActions();
}

void DataMenu::CancelWork()
{
    // A file going to the disk is whole: it is no longer cancelled.
    if (work_ != nullptr && work_->committing == nullptr)
        EndWork();
}

QProgressDialog* DataMenu::Progress() const
{
    return work_ != nullptr ? work_->progress : nullptr;
}

void DataMenu::SetClock(std::function<double()> nowMs)
{
    clock_ = std::move(nowMs);
}

double DataMenu::NowMs() const
{
    return clock_ ? clock_() : static_cast<double>(elapsed_.nsecsElapsed()) / 1e6;
}

void DataMenu::SetRunGoing(std::function<bool()> runGoing)
{
    runGoing_ = std::move(runGoing);
}

bool DataMenu::Offer(const std::string& text, const std::string& accept, bool error)
{
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Warning, CurrentApplicationTitle(),
                    QString::fromStdString(text), QMessageBox::NoButton, &window_);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QString::fromStdString(accept), QMessageBox::AcceptRole);
    box.addButton(Shown(Texts::Cancel), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

QImage DataMenu::ChartPicture() const
{
    return chart_.grab().toImage();
}

QImage DataMenu::SpringPicture() const
{
    return spring_.grab().toImage();
}

void DataMenu::CopyChartPicture()
{
    QGuiApplication::clipboard()->setImage(ChartPicture());
}

void DataMenu::SaveChartPicture()
{
    SavePicture(ChartPicture());
}

void DataMenu::CopySpringPicture()
{
    if (spring_.HasPicture())
        QGuiApplication::clipboard()->setImage(SpringPicture());
}

void DataMenu::SaveSpringPicture()
{
    if (spring_.HasPicture())
        SavePicture(SpringPicture());
}

void DataMenu::SavePicture(const QImage& picture)
{
    if (picture.isNull())
        throw Error(Translate(Texts::EmptyPicture));
    const std::optional<FileChoice> choice = ChooseFile(FileKind::Picture);
    if (!choice)
        return;
    SaveFileAtomically(choice->path, [&picture](QIODevice& file) { return picture.save(&file, "PNG"); });
}

void DataMenu::Print()
{
    // Without a printer there is nothing to print on (the print dialog would
    // not even open on Windows): the error box says so and offers the same
    // printout as a PDF file.
    if (!printerChooser_ && QPrinterInfo::availablePrinters().isEmpty()) {
        if (Offer(Translate(Texts::NoPrinter), Translate(Texts::SaveAsPdf), true))
            SavePrintoutAsPdf();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(InterfaceModel::Paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(FromUtf8(InterfaceModel::PrintDocumentName));
    if (!ChoosePrinter(printer))
        return;
    PrintChart(printer);
}

void DataMenu::SavePrintoutAsPdf()
{
    const std::optional<FileChoice> choice = ChooseFile(FileKind::Printout);
    if (!choice)
        return;
    // Printed into a temporary file first (a printer writes a file of its own
    // by name), which then replaces the chosen file whole, as every save does.
    QTemporaryFile pdf(QDir::temp().filePath(QStringLiteral("vlnoska-XXXXXX.pdf")));
    if (!pdf.open())
        throw Error(
            Shown(Texts::CannotSaveFile).arg(QDir::toNativeSeparators(choice->path), pdf.errorString()).toStdString());
    pdf.close();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf.fileName());
    printer.setPageOrientation(InterfaceModel::Paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(FromUtf8(InterfaceModel::PrintDocumentName));
    PrintChart(printer);
    SaveFileAtomically(choice->path, [&pdf](QIODevice& file) {
        if (!pdf.open())
            return false;
        while (!pdf.atEnd()) {
            const QByteArray piece = pdf.read(1 << 20);
            if (piece.isEmpty() || file.write(piece) != piece.size())
                return false;
        }
        return true;
    });
}

void DataMenu::PrintChart(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (!printer.outputFileName().isEmpty())
            throw Error(
                Shown(Texts::CannotPrintToFile).arg(QDir::toNativeSeparators(printer.outputFileName())).toStdString());
        PrintFailed(Texts::PrinterCannotStart);
    }
    // Printer pixels per page pixel (a hundredth of an inch): 12 at 1200 dpi.
    const double scale = static_cast<double>(printer.resolution()) / PagePixelsPerInch;
    const QRect area = painter.viewport(); // printer pixels
    const std::vector<RunTrace> traces = chartView_.RunTraces();
    const ChartTextMeasure measure;
    const std::vector<PrintedPage> pages
        = LayoutPrintout(static_cast<int>(area.width() / scale), static_cast<int>(area.height() / scale),
                         RunLegend(traces, LocaleSeparator()), measure);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage())
            PrintFailed(Texts::PrinterRefusedPage);
        const PrintedPage& page = pages[i];
        if (page.chart)
            PrintChartBox(painter, *page.chart, scale, traces);
        painter.save();
        painter.scale(scale, scale);
        for (const FillPrimitive& fill : page.fills)
            painter.fillRect(QRect(fill.box.left, fill.box.top, fill.box.Width(), fill.box.Height()),
                             QColor(RedOf(fill.colour), GreenOf(fill.colour), BlueOf(fill.colour)));
        DrawTextRuns(painter, page.texts);
        painter.restore();
    }
    if (!painter.end())
        PrintFailed(Texts::PrinterRefusedPage);
}

void DataMenu::PrintChartBox(QPainter& painter, const Rect& box, double scale, const std::vector<RunTrace>& traces)
{
    const int ratio = PrintRatio(box.Width(), box.Height(), scale);
    QImage raster;
    const PaperChart chart = chart_.RenderForPaper(raster, box.Width(), box.Height(), ratio, clWhite, RunMarks(traces));
    // The raster's pixels land on whole printer pixels where the ratio
    // divides the scale; PDF keeps it lossless (no JPEG), unsmoothed.
    const QPoint origin(static_cast<int>(std::lround(box.left * scale)),
                        static_cast<int>(std::lround(box.top * scale)));
    const double imagePixel = scale / ratio; // printer pixels
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(QRectF(origin, QSizeF(raster.width() * imagePixel, raster.height() * imagePixel)), raster);
    // The text as text, over the raster.
    painter.translate(origin);
    painter.scale(scale, scale);
    DrawTextRuns(painter, chart.texts);
    painter.setClipRect(QRect(chart.plot.left, chart.plot.top, chart.plot.Width(), chart.plot.Height()));
    DrawTextRuns(painter, chart.marks);
    painter.restore();
}

void DataMenu::SetFileChooser(FileChooser chooser)
{
    fileChooser_ = std::move(chooser);
}

void DataMenu::SetPrinterChooser(PrinterChooser chooser)
{
    printerChooser_ = std::move(chooser);
}

std::optional<DataMenu::FileChoice> DataMenu::ChooseFile(FileKind kind)
{
    if (fileChooser_)
        return fileChooser_(kind);
    const bool data = kind == FileKind::Data;
    const bool printout = kind == FileKind::Printout;
    const ChoiceDialog& csv = InterfaceModel::CsvDialog();
    QFileDialog dialog(&window_,
                       Shown(data           ? csv.title
                                 : printout ? Texts::SavePrintoutTitle
                                            : Texts::SavePictureTitle));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(lastFolder_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                              : lastFolder_);
    // The CSV's kinds are the filters: the locale's first, then the plain one.
    const QString plainFilter = Shown(csv.choices[1].text);
    if (data) {
        QStringList filters;
        // Where the locale writes numbers as the plain form does, one entry says it all.
        if (LocaleCsvLayout(LocaleSeparator()) != PlainCsvLayout())
            filters << Shown(csv.choices[0].text);
        filters << plainFilter;
        dialog.setNameFilters(filters);
        dialog.setDefaultSuffix(FromUtf8(InterfaceModel::DataFileSuffix));
        dialog.selectFile(FromUtf8(InterfaceModel::DataFileName));
    } else if (printout) {
        dialog.setNameFilter(Shown(Texts::PdfFilter));
        dialog.setDefaultSuffix(FromUtf8(InterfaceModel::PrintoutFileSuffix));
        dialog.selectFile(FromUtf8(InterfaceModel::PrintoutFileName));
    } else {
        dialog.setNameFilter(Shown(Texts::PngFilter));
        dialog.setDefaultSuffix(FromUtf8(InterfaceModel::PictureFileSuffix));
        dialog.selectFile(FromUtf8(InterfaceModel::PictureFileName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileChoice choice;
    choice.path = dialog.selectedFiles().constFirst();
    choice.plainCsv = data && dialog.selectedNameFilter() == plainFilter;
    lastFolder_ = QFileInfo(choice.path).absolutePath();
    return choice;
}

bool DataMenu::ChoosePrinter(QPrinter& printer)
{
    if (printerChooser_)
        return printerChooser_(printer);
    QPrintDialog dialog(&printer, &window_);
    dialog.setWindowTitle(Shown(Texts::PrintTitle));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vlnoska
