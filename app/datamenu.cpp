#include "app/datamenu.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/filesave.h"
#include "platform/canvas/imagecontrol.h"
#include "platform/chart/control/charttextmeasure.h"
#include "platform/chart/control/charttextpainter.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/core/errors.h"
#include "platform/core/strtofloat.h"
#include "view/chartview.h"
#include "view/printlayout.h"
#include "view/runlegend.h"

namespace vlnoska {

namespace {

const char* const LocaleCsvFilter = "CSV for a spreadsheet in this locale: fields separated by \";\", "
                                    "decimal comma (*.csv)";
const char* const PlainCsvFilter = "Plain CSV: fields separated by \",\", decimal point (*.csv)";
const char* const PngFilter = "PNG image (*.png)";

// The decimal separator of the user's locale, as the input fields use it.
std::string LocaleSeparator()
{
    return DecimalSeparator();
}

} // namespace

DataMenu::DataMenu(QWidget& window, ChartWidget& chart, const ChartView& chartView, ImageControl& spring, Guard guard)
    : QObject(&window), window_(window), chart_(chart), chartView_(chartView), spring_(spring), guard_(std::move(guard))
{
    copyData_ = MakeAction("Copy data", CopyDataKeys, &DataMenu::CopyData);
    saveData_ = MakeAction("Save data as CSV\u2026", SaveDataKeys, &DataMenu::SaveData);
    copyChartPicture_ = MakeAction("Copy picture", nullptr, &DataMenu::CopyChartPicture);
    saveChartPicture_ = MakeAction("Save picture as PNG\u2026", nullptr, &DataMenu::SaveChartPicture);
    print_ = MakeAction("Print\u2026", PrintKeys, &DataMenu::Print);
    copySpringPicture_ = MakeAction("Copy picture", nullptr, &DataMenu::CopySpringPicture);
    saveSpringPicture_ = MakeAction("Save picture as PNG\u2026", nullptr, &DataMenu::SaveSpringPicture);

    // Shortcuts work anywhere in the window, a text field's focus included.
    for (QAction* action : {copyData_, saveData_, print_})
        window_.addAction(action);

    chartMenu_ = new QMenu(&window_);
    chartMenu_->setObjectName(QStringLiteral("ChartMenu"));
    chartMenu_->addAction(copyData_);
    chartMenu_->addAction(saveData_);
    chartMenu_->addSeparator();
    chartMenu_->addAction(copyChartPicture_);
    chartMenu_->addAction(saveChartPicture_);
    chartMenu_->addSeparator();
    chartMenu_->addAction(print_);

    springMenu_ = new QMenu(&window_);
    springMenu_->setObjectName(QStringLiteral("SpringMenu"));
    springMenu_->addAction(copySpringPicture_);
    springMenu_->addAction(saveSpringPicture_);

    // A right drag scrolls the chart, so only a right click without a drag
    // opens its menu.
    connect(&chart_, &ChartWidget::ContextClicked, this,
            [this](const QPoint& pos) { ShowChartMenu(chart_.mapToGlobal(pos)); });
    spring_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&spring_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ShowSpringMenu(spring_.mapToGlobal(pos)); });

    RefreshDataActions();
}

DataMenu::~DataMenu() = default;

QAction* DataMenu::MakeAction(const char* text, const char* keys, void (DataMenu::*handler)())
{
    auto* action = new QAction(QString::fromUtf8(text), this);
    if (keys != nullptr) {
        action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    connect(action, &QAction::triggered, this, [this, handler] { guard_([this, handler] { (this->*handler)(); }); });
    return action;
}

void DataMenu::ShowChartMenu(QPoint globalPos)
{
    RefreshDataActions();
    // popup, not exec: a run goes on while the menu is open.
    chartMenu_->popup(globalPos);
}

void DataMenu::ShowSpringMenu(QPoint globalPos)
{
    const bool picture = spring_.HasPicture();
    copySpringPicture_->setEnabled(picture);
    saveSpringPicture_->setEnabled(picture);
    springMenu_->popup(globalPos);
}

void DataMenu::PointAdded()
{
    if (!copyData_->isEnabled())
        RefreshDataActions();
}

void DataMenu::TracesChanged()
{
    RefreshDataActions();
}

void DataMenu::RefreshDataActions()
{
    const bool data = HasRunData(chartView_.RunTraces());
    copyData_->setEnabled(data);
    saveData_->setEnabled(data);
}

void DataMenu::CopyData()
{
    const std::vector<RunTrace> traces = chartView_.RunTraces();
    if (!HasRunData(traces))
        return;
    const std::string text = RunDataText(traces, ClipboardLayout(LocaleSeparator()));
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void DataMenu::SaveData()
{
    if (!HasRunData(chartView_.RunTraces()))
        return;
    const std::optional<FileChoice> choice = ChooseFile(FileKind::Data);
    if (!choice)
        return;
    // The traces as they are now: a run may have gone on while the dialog was open.
    const std::vector<RunTrace> traces = chartView_.RunTraces();
    const DataLayout layout = choice->plainCsv ? PlainCsvLayout() : LocaleCsvLayout(LocaleSeparator());
    SaveFileAtomically(choice->path, [&](QIODevice& file) {
        bool written = true;
        WriteRunData(traces, layout, [&file, &written](std::string_view piece) {
            // After a failed write (a full disk) the rest is not tried; the
            // device keeps the reason for the caller.
            const auto size = static_cast<qint64>(piece.size());
            written = written && file.write(piece.data(), size) == size;
        });
        return written;
    });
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
        throw Error("The picture is empty: there is nothing to save");
    const std::optional<FileChoice> choice = ChooseFile(FileKind::Picture);
    if (!choice)
        return;
    SaveFileAtomically(choice->path, [&picture](QIODevice& file) { return picture.save(&file, "PNG"); });
}

void DataMenu::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("Vlnoska"));
    if (!ChoosePrinter(printer))
        return;
    PrintChart(printer);
}

void DataMenu::PrintChart(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (!printer.outputFileName().isEmpty())
            throw Error(QStringLiteral("Cannot print to the file %1: it cannot be written")
                            .arg(QDir::toNativeSeparators(printer.outputFileName()))
                            .toStdString());
        throw Error("Cannot print: the printer cannot be started");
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
            throw Error("Cannot print: the printer did not take the page");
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
        throw Error("Cannot print: the printer did not take the page");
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
    QFileDialog dialog(&window_, data ? QStringLiteral("Save data as CSV") : QStringLiteral("Save picture as PNG"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(lastFolder_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                              : lastFolder_);
    const QString plainFilter = QString::fromUtf8(PlainCsvFilter);
    if (data) {
        QStringList filters;
        // Where the locale writes numbers as the plain form does, one entry says it all.
        if (LocaleCsvLayout(LocaleSeparator()) != PlainCsvLayout())
            filters << QString::fromUtf8(LocaleCsvFilter);
        filters << plainFilter;
        dialog.setNameFilters(filters);
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        dialog.selectFile(QStringLiteral("vlnoska.csv"));
    } else {
        dialog.setNameFilter(QString::fromUtf8(PngFilter));
        dialog.setDefaultSuffix(QStringLiteral("png"));
        dialog.selectFile(QStringLiteral("vlnoska.png"));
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
    dialog.setWindowTitle(QStringLiteral("Print the chart"));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vlnoska
