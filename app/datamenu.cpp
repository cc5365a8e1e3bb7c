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
#include "app/setupsharing.h"
#include "platform/canvas/imagecontrol.h"
#include "platform/chart/control/charttextmeasure.h"
#include "platform/chart/control/charttextpainter.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/core/errors.h"
#include "platform/core/strtofloat.h"
#include "view/chartview.h"
#include "view/interfacemodel.h"
#include "view/interfacetexts.h"
#include "view/printlayout.h"
#include "view/runlegend.h"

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
    case MenuCommand::CopySetupLink:
        if (sharing_ != nullptr)
            sharing_->CopyLink();
        return;
    case MenuCommand::ShowSetupCode:
        if (sharing_ != nullptr)
            sharing_->ShowCode();
        return;
    }
}

bool DataMenu::Available(EntryNeed need) const
{
    switch (need) {
    case EntryNeed::RunData:
        return HasRunData(chartView_.RunTraces());
    case EntryNeed::SpringPicture:
        return spring_.HasPicture();
    case EntryNeed::PageAddress:
        return sharing_ != nullptr && !sharing_->PageAddress().empty();
    case EntryNeed::Nothing:
        break;
    }
    return true;
}

DataMenu::~DataMenu() = default;

void DataMenu::ShowChartMenu(QPoint globalPos)
{
    RefreshActions(chartMenu_);
    // popup, not exec: a run goes on while the menu is open.
    chartMenu_->popup(globalPos);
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
    RefreshActions();
}

void DataMenu::RefreshActions(const QMenu* menu)
{
    // Every entry is kept current (the data's shortcuts work without the
    // menu), and brought up to date again when its menu opens.
    for (const auto& [action, need] : needs_) {
        if (menu != nullptr && !action->associatedObjects().contains(const_cast<QMenu*>(menu)))
            continue;
        // Without a page address a link entry is not there at all (its
        // separator goes with it: a menu hides a separator at its end).
        if (need == EntryNeed::PageAddress)
            action->setVisible(Available(need));
        else
            action->setEnabled(Available(need));
    }
}

void DataMenu::SetSetupSharing(SetupSharing* sharing)
{
    sharing_ = sharing;
    RefreshActions();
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
        throw Error(Translate(Texts::EmptyPicture));
    const std::optional<FileChoice> choice = ChooseFile(FileKind::Picture);
    if (!choice)
        return;
    SaveFileAtomically(choice->path, [&picture](QIODevice& file) { return picture.save(&file, "PNG"); });
}

void DataMenu::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(InterfaceModel::Paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(FromUtf8(InterfaceModel::PrintDocumentName));
    if (!ChoosePrinter(printer))
        return;
    PrintChart(printer);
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
    const ChoiceDialog& csv = InterfaceModel::CsvDialog();
    QFileDialog dialog(&window_, Shown(data ? csv.title : Texts::SavePictureTitle));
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
