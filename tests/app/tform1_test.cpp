#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/datamenu.h"
#include "app/equationpanel.h"
#include "platform/canvas/imagecontrol.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/chart/model/chartlayout.h"
#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/chartpicture.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/chart/model/textmeasure.h"
#include "platform/chart/store/pointbudget.h"
#include "platform/core/strtofloat.h"
#include "platform/pixels/pixelbuffer.h"
#include "sim/oscillator.h"
#include "sim/runcontroller.h"
#include "tests/app/formfixture.h"
#include "tests/support/modalboxpoller.h"
#include "view/chartview.h"
#include "view/interfacemodel.h"

namespace vlnoska::test {
namespace {

using StartUp = FormTest;

TEST_F(StartUp, WindowAndInputs)
{
    TForm1& f = Form();
    EXPECT_EQ(f.objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Vlnoska"));
    EXPECT_EQ(f.size(), QSize(1099, 692));
    EXPECT_EQ(f.pos(), QPoint(281, 119));
    EXPECT_EQ(f.font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(f.font().pixelSize(), 11);

    EXPECT_EQ(f.Edit1->text(), QStringLiteral("1"));
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("1"));
    EXPECT_EQ(f.Edit4->text(), QStringLiteral("15"));
    EXPECT_FALSE(f.CheckBox1->isChecked());
    EXPECT_TRUE(f.Output->toPlainText().isEmpty());
    EXPECT_EQ(f.Output->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    EXPECT_EQ(f.GetChartView().RunIndex(), -1);
    EXPECT_EQ(f.Chart1->SeriesCount(), 0);
    EXPECT_EQ(f.Chart1->Title(), QStringLiteral("Graf"));
    EXPECT_EQ(f.Chart1->BottomAxis().Title(), std::string("t [s]"));
    EXPECT_EQ(f.Chart1->LeftAxis().Title(), std::string("x [m]"));
    EXPECT_FALSE(f.Image1->HasPicture());
    EXPECT_EQ(f.GetController().StepDelayMs(), 0);

    for (QPushButton* button : {f.Button1, f.Button2, f.Button3}) {
        EXPECT_TRUE(button->isEnabled());
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
    EXPECT_FALSE(f.tlumene->isEnabled());
}

// The kind of control a widget is, as the model names the kinds.
std::optional<ControlKind> KindOf(QWidget* widget)
{
    if (qobject_cast<TForm1*>(widget))
        return ControlKind::Window;
    if (qobject_cast<ChartWidget*>(widget))
        return ControlKind::Chart;
    if (qobject_cast<ImageControl*>(widget))
        return ControlKind::Image;
    if (qobject_cast<EquationPanel*>(widget))
        return ControlKind::EquationPanel;
    if (qobject_cast<QGroupBox*>(widget))
        return ControlKind::GroupBox;
    if (qobject_cast<QLabel*>(widget))
        return ControlKind::Label;
    if (qobject_cast<QLineEdit*>(widget))
        return ControlKind::Edit;
    if (qobject_cast<QPushButton*>(widget))
        return ControlKind::Button;
    if (qobject_cast<QCheckBox*>(widget))
        return ControlKind::CheckBox;
    if (qobject_cast<QPlainTextEdit*>(widget))
        return ControlKind::Memo;
    if (qobject_cast<QFrame*>(widget))
        return ControlKind::Panel;
    return std::nullopt;
}

// What a widget shows as its caption or text, as the user reads it.
QString ShownText(QWidget* widget)
{
    if (auto* form = qobject_cast<TForm1*>(widget))
        return form->windowTitle();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        return box->title().replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        return memo->toPlainText();
    return QString();
}

QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The window's widgets against the interface's model, control by control:
// kind, name, parent, place and size, caption or text, enabled, tab stop and
// what a screen reader calls it; in the model's creation order, and nothing
// besides. (The model's own test holds a few of the design's numbers.)
TEST_F(StartUp, EveryControlIsTheModels)
{
    TForm1& f = Form();
    const std::vector<std::string_view> chain = InterfaceModel::TabChain();
    for (const UiControl& c : InterfaceModel::MainWindow()) {
        SCOPED_TRACE(std::string(c.name));
        QWidget* widget = c.kind == ControlKind::Window ? &f : f.findChild<QWidget*>(FromView(c.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName(), FromView(c.name));
        EXPECT_EQ(KindOf(widget), c.kind);
        if (c.kind == ControlKind::Window) {
            EXPECT_EQ(widget->pos(), QPoint(c.box.left, c.box.top));
            EXPECT_EQ(widget->size(), QSize(c.box.width, c.box.height));
        } else {
            QWidget* parent = c.parent == "Form1" ? &f : f.findChild<QWidget*>(FromView(c.parent));
            EXPECT_EQ(widget->parentWidget(), parent);
            QRect box(c.box.left, c.box.top, c.box.width, c.box.height);
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                // A label is as wide as its text, which ends clear of the fields.
                box.setWidth(label->fontMetrics().horizontalAdvance(label->text()));
                const UiControl* field = InterfaceModel::Control(c.labelFor);
                ASSERT_NE(field, nullptr);
                EXPECT_LT(box.right(), field->box.left);
                EXPECT_EQ(label->buddy(), f.findChild<QWidget*>(FromView(c.labelFor)));
            }
            EXPECT_EQ(widget->geometry(), box);
        }
        EXPECT_EQ(ShownText(widget), FromView(c.caption));
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(widget->isEnabled(), c.enabled);
        const bool tabStop = std::find(chain.begin(), chain.end(), c.name) != chain.end();
        if (c.enabled) {
            EXPECT_EQ((widget->focusPolicy() & Qt::TabFocus) != 0, tabStop);
        }
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), InterfaceModel::AccessibleName(c));
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
            EXPECT_EQ(memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.verticalScrollBar);
        }
        // Its children are the model's, in the model's order.
        QList<QWidget*> expected;
        for (const UiControl* child : InterfaceModel::ChildrenOf(c.name))
            expected << f.findChild<QWidget*>(FromView(child->name));
        QList<QWidget*> children;
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (KindOf(child)) // the window's own menus are not controls
                children << child;
        EXPECT_EQ(children, expected);
    }
    for (QFrame* panel : {f.Panel1, f.Panel2}) {
        EXPECT_EQ(panel->frameShape(), QFrame::Panel);
        EXPECT_EQ(panel->frameShadow(), QFrame::Raised);
        EXPECT_EQ(panel->lineWidth(), 1);
    }
}

// The menus against the model: each entry's text, shortcut, place after a
// separator and greying, and the menu named after its control.
TEST_F(StartUp, EveryMenuIsTheModels)
{
    TForm1& f = Form();
    for (const UiMenu& model : InterfaceModel::Menus()) {
        SCOPED_TRACE(std::string(model.id));
        auto* menu = f.findChild<QMenu*>(FromView(model.id));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->accessibleName().toStdString(),
                  InterfaceModel::AccessibleName(*InterfaceModel::Control(model.owner)));
        const QList<QAction*> shown = menu->actions();
        int at = 0;
        for (const MenuEntry& entry : model.entries) {
            SCOPED_TRACE(std::string(entry.id));
            if (entry.separatorBefore) {
                ASSERT_LT(at, shown.size());
                EXPECT_TRUE(shown[at++]->isSeparator());
            }
            ASSERT_LT(at, shown.size());
            QAction* action = shown[at++];
            EXPECT_EQ(action, f.GetDataMenu().Action(entry.command));
            EXPECT_FALSE(action->isSeparator());
            EXPECT_EQ(action->text().toStdString(), Translate(entry.text));
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromStdString(entry.keys.PortableText())));
            // A shortcut works anywhere in the window.
            EXPECT_EQ(f.actions().contains(action), !entry.keys.Empty());
            if (!entry.keys.Empty()) {
                EXPECT_EQ(action->shortcutContext(), Qt::WindowShortcut);
            }
            // Before the first run: no data, no spring picture.
            EXPECT_EQ(action->isEnabled(), entry.needs == EntryNeed::Nothing);
        }
        EXPECT_EQ(at, shown.size()) << "entries the model does not have";
    }
}

TEST_F(StartUp, SetupCaptionSitsOnTheFrameTopLine)
{
    const QImage box = Form().GroupBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = box.pixel(100, 40); // inside the frame
    // The caption's text: its dark pixels near the top left.
    int textLeft = box.width(), textRight = -1, textTop = box.height(), textBottom = -1;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 100; ++x)
            if (qGray(box.pixel(x, y)) < 96) {
                textLeft = std::min(textLeft, x);
                textRight = std::max(textRight, x);
                textTop = std::min(textTop, y);
                textBottom = std::max(textBottom, y);
            }
    ASSERT_GE(textRight, 0) << "no caption";
    EXPECT_GE(textLeft, GroupBox::CaptionLeft);
    // The frame's top line, at a column clear of the caption.
    const int column = 150;
    int lineRow = -1;
    for (int y = 0; y < 40 && lineRow < 0; ++y)
        if (box.pixel(column, y) != background)
            lineRow = y;
    ASSERT_GE(lineRow, 0) << "no frame";
    // It passes behind the caption's vertical middle ...
    EXPECT_GT(lineRow, textTop);
    EXPECT_LT(lineRow, textBottom);
    EXPECT_LE(std::abs(2 * lineRow - (textTop + textBottom)), 2) << "rows " << textTop << ".." << textBottom;
    // ... runs on both sides of it, and breaks for the text.
    const QRgb line = box.pixel(column, lineRow);
    EXPECT_EQ(box.pixel(2, lineRow), line);
    EXPECT_EQ(box.pixel(textRight + 6, lineRow), line);
    EXPECT_EQ(box.pixel(textLeft - 1, lineRow), background);
    for (int x = textLeft - 1; x <= textRight + 1; ++x)
        EXPECT_NE(box.pixel(x, lineRow), line) << "column " << x;
    // The frame's other sides are where the design puts the box.
    EXPECT_EQ(box.pixel(0, 300), line);
    EXPECT_NE(box.pixel(box.width() - 2, 300), background);
    EXPECT_NE(box.pixel(100, box.height() - 2), background);
}

class Focus : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        QApplication::setActiveWindow(&Form());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    }

    // The names of the controls that get the focus, one key press each.
    QStringList Walk(Qt::Key key, int presses)
    {
        QStringList names;
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    }
};

TEST_F(Focus, StartsInEdit1AndTabsThroughTheModelsOrder)
{
    const std::vector<std::string_view> chain = InterfaceModel::TabChain();
    ASSERT_EQ(QApplication::focusWidget()->objectName(), FromView(chain.front()));
    // Round once and on to the second, then back.
    QStringList expected;
    for (std::size_t i = 1; i <= chain.size() + 1; ++i)
        expected << FromView(chain[i % chain.size()]);
    EXPECT_EQ(Walk(Qt::Key_Tab, static_cast<int>(chain.size()) + 1), expected);
    EXPECT_EQ(Walk(Qt::Key_Backtab, 2), QStringList({FromView(chain[0]), FromView(chain.back())}));
}

TEST_F(Focus, DisabledButtonsAndTheEquationPanelAreSkipped)
{
    Form().Button1->setEnabled(false); // as during a run
    Form().Button3->setEnabled(false);
    EXPECT_EQ(Walk(Qt::Key_Tab, 6), QStringList({"Edit2", "Edit4", "Button2", "CheckBox1", "Output", "Edit1"}));
}

TEST_F(Focus, TabInOutputMovesOnAndTypingThereChangesNothing)
{
    Form().Output->setFocus();
    QTest::keyClicks(Form().Output, "2.5");
    EXPECT_EQ(Walk(Qt::Key_Tab, 1), QStringList({"Edit1"}));
    EXPECT_EQ(Form().Output->toPlainText(), QStringLiteral("2.5"));
    RunSteps(1);
    EXPECT_EQ(Form().GetChartView().Trace(0).Y(0), 14.9625);
}

// The chart takes the keyboard on a click (never by Tab) and then zooms and
// scrolls by its keys; in a field the same keys type.
TEST_F(Focus, AClickedChartZoomsAndScrollsByItsKeys)
{
    RunSteps(20); // the run's axes: 0..50 s, -16..16 m
    ChartWidget* chart = Form().Chart1;
    Form().Edit4->setFocus();
    QTest::keyClick(Form().Edit4, Qt::Key_Plus);
    QTest::keyClick(Form().Edit4, Qt::Key_Home);
    EXPECT_EQ(Form().Edit4->text(), QStringLiteral("15+"));
    EXPECT_FALSE(chart->Zoomed());

    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->PlotRect().center());
    ASSERT_EQ(QApplication::focusWidget(), chart);
    EXPECT_FALSE(chart->Zoomed()) << "a click is no zoom";
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        ChartViewRange shown; // after the key, from the axes' range
    } cases[] = {
        {Qt::Key_Plus, Qt::NoModifier, {5, 45, -12.8, 12.8}},
        {Qt::Key_Plus, Qt::ShiftModifier, {5, 45, -12.8, 12.8}}, // Shift and = give + on a US keyboard
        {Qt::Key_Equal, Qt::NoModifier, {5, 45, -12.8, 12.8}},
        {Qt::Key_Plus, Qt::KeypadModifier, {5, 45, -12.8, 12.8}},
        {Qt::Key_Minus, Qt::NoModifier, {0, 50, -16, 16}}, // the axes' range is as far out as a zoom goes
        {Qt::Key_Right, Qt::NoModifier, {5, 55, -16, 16}},
        {Qt::Key_Left, Qt::NoModifier, {-5, 45, -16, 16}},
        {Qt::Key_Up, Qt::NoModifier, {0, 50, -12.8, 19.2}},
        {Qt::Key_Down, Qt::NoModifier, {0, 50, -19.2, 12.8}},
        {Qt::Key_Plus, Qt::ControlModifier, {0, 50, -16, 16}}, // not a chart key
        {Qt::Key_A, Qt::NoModifier, {0, 50, -16, 16}},
    };
    for (const auto& c : cases) {
        chart->ResetZoom();
        QTest::keyClick(chart, c.key, c.modifiers);
        EXPECT_EQ(chart->VisibleRange(), c.shown) << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
    // - zooms out what + zoomed in, the keypad's too.
    for (const Qt::KeyboardModifiers keypad : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
        QTest::keyClick(chart, Qt::Key_Plus);
        QTest::keyClick(chart, Qt::Key_Plus);
        QTest::keyClick(chart, Qt::Key_Minus, keypad);
        EXPECT_EQ(chart->VisibleRange(), (ChartViewRange{5, 45, -12.8, 12.8}));
        chart->ResetZoom();
    }
    for (const Qt::Key end : {Qt::Key_Home, Qt::Key_0}) {
        QTest::keyClick(chart, Qt::Key_Plus);
        ASSERT_TRUE(chart->Zoomed());
        QTest::keyClick(chart, end);
        EXPECT_FALSE(chart->Zoomed());
    }
    // Tab leaves the chart into the design's order, and never comes back to it.
    EXPECT_EQ(Walk(Qt::Key_Tab, 9).count(QStringLiteral("Chart1")), 0);
}

using Layout = FormTest;

TEST_F(Layout, OnlyTheChartFollowsTheWindowSize)
{
    TForm1& f = Form();
    const struct {
        QSize client;
        QRect chart;
    } cases[] = {
        {{1400, 800}, {345, 1, 1054, 798}},
        {{500, 300}, {345, 1, 154, 298}},
        {{300, 200}, {345, 1, 0, 198}}, // narrower than the left column: no chart
        {{1099, 692}, {345, 1, 753, 690}},
    };
    for (const auto& c : cases) {
        f.resize(c.client);
        QApplication::processEvents();
        EXPECT_EQ(f.Panel1->geometry(), QRect(QPoint(0, 0), c.client));
        EXPECT_EQ(f.Panel2->geometry(), QRect(1, 1, 344, c.client.height() - 2));
        EXPECT_EQ(f.Chart1->geometry(), c.chart);
        EXPECT_EQ(f.GroupBox1->geometry(), QRect(8, 0, 193, 681));
        EXPECT_EQ(f.Image1->geometry(), QRect(208, 16, 129, 673));
    }
}

// The text is not compared: it lies outside the plot, and its size moves
// nothing inside it.
class SixPixelMeasure final : public TextMeasure {
public:
    int Advance(FontRole, std::string_view text) const override { return 6 * static_cast<int>(text.size()); }
    int Ascent(FontRole) const override { return 11; }
    int Height(FontRole) const override { return 14; }
};

// The desktop window resized to give its chart the size the page's layout
// gives it on a laptop (1366 x 657: 1020 x 655) and on a phone held sideways
// (552 x 378) draws the same plot as the chart core draws for that size and
// that run, as the page does (web-pixels): traces, grid, frame and ticks.
TEST_F(Layout, AResizedWindowsChartDrawsThePlotTheCoreDrawsAtThatSize)
{
    TForm1& f = Form();
    const struct {
        QSize client;
        const char *mass, *stiffness, *displacement;
        int steps;
    } cases[] = {
        {{1366, 657}, "1", "1", "15", 300},
        {{898, 380}, "0.37", "3", "-9", 120},
    };
    for (const auto& c : cases) {
        f.resize(c.client);
        QApplication::processEvents();
        const QSize chartSize(c.client.width() - 346, c.client.height() - 2);
        ASSERT_EQ(f.Chart1->size(), chartSize);
        Click(f.Button3);
        Type(f.Edit1, QString::fromLatin1(c.mass));
        Type(f.Edit2, QString::fromLatin1(c.stiffness));
        Type(f.Edit4, QString::fromLatin1(c.displacement));
        RunSteps(c.steps);
        QApplication::processEvents();
        const QImage shown = f.Chart1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), chartSize);

        // The same run through the chart core alone.
        ChartModel model;
        ChartView view(model);
        view.ResetTraces();
        view.PrepareAxes();
        view.OpenTrace();
        OscillatorState state;
        InitOscillator(state, StoreDouble(StrToFloat(c.mass)), StoreDouble(StrToFloat(c.stiffness)),
                       StoreDouble(StrToFloat(c.displacement)));
        for (int i = 0; i < c.steps; ++i) {
            StepOscillator(state);
            view.AppendPoint(state.t, state.x);
            view.RelaxTimeAxis(state.t);
        }
        model.ApplyAxisRanges();
        PixelBuffer expected(chartSize.width(), chartSize.height());
        ChartPicture picture;
        const SixPixelMeasure measure;
        picture.Begin(expected.View(), model, chartSize.width(), chartSize.height(), 1, measure);
        picture.DrawTraces(expected.View(), model, ChartPicture::TraceDrawing::Indexed);

        const Rect plot = ChartLayout::PlotRect(chartSize.width(), chartSize.height());
        int differ = 0, traced = 0;
        for (int y = plot.top; y < plot.bottom; ++y)
            for (int x = plot.left; x < plot.right; ++x) {
                const std::uint32_t want = expected.Pixel(x, y) & 0xFFFFFFu;
                differ += (shown.pixel(x, y) & 0xFFFFFFu) != want;
                traced += want == 0xFF0000u; // the first run's colour, red
            }
        EXPECT_EQ(differ, 0) << c.client.width() << " x " << c.client.height();
        EXPECT_GT(traced, 100) << "no trace in the plot";
    }
}

TEST_F(Layout, LocaleChangeRereadsTheDecimalSeparator)
{
    SetDecimalSeparator(",");
    Form().Chart1->SetDecimalSeparator(QStringLiteral(","));
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(&Form(), &change);
    EXPECT_EQ(DecimalSeparator(), QLocale::system().decimalPoint().toStdString());
    EXPECT_EQ(Form().Chart1->DecimalSeparator(), QLocale::system().decimalPoint());
}

using Running = FormTest;

TEST_F(Running, DefaultsFirstStepsAndButtonStates)
{
    TForm1& f = Form();
    std::vector<std::pair<bool, bool>> enabledDuring; // Start, Clear
    RunSteps(3, [&](int) { enabledDuring.emplace_back(f.Button1->isEnabled(), f.Button3->isEnabled()); });

    EXPECT_EQ(enabledDuring, (std::vector<std::pair<bool, bool>>(3, {false, false})));
    EXPECT_TRUE(f.Button1->isEnabled());
    EXPECT_TRUE(f.Button3->isEnabled());
    EXPECT_TRUE(f.GetController().StopRequested());
    ASSERT_EQ(f.GetChartView().RunIndex(), 0);
    const FastLineSeries& trace = f.GetChartView().Trace(0);
    ASSERT_EQ(trace.Count(), 3u);
    EXPECT_EQ(trace.X(0), 0.05);
    EXPECT_EQ(trace.Y(0), 14.9625);
    EXPECT_EQ(trace.Y(1), 14.88759375);
    EXPECT_EQ(trace.SeriesColor(), clRed);
}

// The lowest black row of the image's column 60, the bob's axis: the 12 x 12
// bob centred on row c covers rows c - 6 .. c + 5.
int BobBottomRow(const QImage& image)
{
    for (int y = image.height() - 1; y >= 0; --y)
        if ((image.pixel(60, y) & 0xFFFFFF) == 0)
            return y;
    return -1;
}

TEST_F(Running, TheImageShowsTheLastStepsFrame)
{
    const struct {
        int steps;
        int bobCentreRow; // x = 14.9625 m after one step, 14.88759375 m after two
    } cases[] = {{1, 149}, {2, 150}};
    for (const auto& c : cases) {
        RunSteps(c.steps);
        ASSERT_TRUE(Form().Image1->HasPicture());
        const QImage shown = Form().Image1->grab().toImage();
        EXPECT_EQ(shown.size(), QSize(129, 673));
        EXPECT_EQ(BobBottomRow(shown), c.bobCentreRow + 5) << c.steps << " steps";
    }
}

// A fast run paints the chart and the spring only in the passes a display
// frame is due in, by the window's clock: the first step's; then none until
// a frame period has passed since the last paint ended and twice that
// paint's duration too; and the run's end shows its last state. Each paint
// of the chart takes PaintMs of the (test's) clock, so the duration rule,
// not the frame period (at most 100 ms for any display), sets the pace.
TEST_F(Running, FastRunsPaintWhenAFrameIsDueAndNoneInBetween)
{
    constexpr double PaintMs = 100; // ms
    struct PaintCounter : QObject {
        int chart = 0;
        int image = 0;
        double* now = nullptr;
        QObject* chartWidget = nullptr;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) {
                ++(watched == chartWidget ? chart : image);
                if (watched == chartWidget)
                    *now += PaintMs;
            }
            return false;
        }
    } counter;
    double now = 0; // ms
    counter.now = &now;
    counter.chartWidget = Form().Chart1;
    Form().SetClock([&now] { return now; });
    Form().Chart1->installEventFilter(&counter);
    Form().Image1->installEventFilter(&counter);
    QApplication::processEvents(); // nothing left over from showing the window

    // The clock at the start of each step's pass, ms: a paint at 0 ends at
    // 100 and the next is due at 100 + 2 * 100 = 300; one at 300 ends at 400,
    // the next due at 600, which ends at 700 (due at 900).
    const std::vector<double> passAt = {0, 150, 299, 300, 450, 599, 600, 700};
    const std::vector<bool> paints = {true, false, false, true, false, false, true, false};
    std::vector<std::pair<int, int>> seen; // paints so far, at the start of each step's pass
    RunSteps(static_cast<int>(passAt.size()) + 1, [&](int step) {
        seen.emplace_back(counter.chart, counter.image);
        if (step <= static_cast<int>(passAt.size()))
            now = passAt[static_cast<std::size_t>(step - 1)];
    });
    ASSERT_EQ(seen.size(), passAt.size() + 1);
    for (std::size_t i = 0; i < passAt.size(); ++i) {
        const bool chartPainted = seen[i + 1].first > seen[i].first;
        const bool imagePainted = seen[i + 1].second > seen[i].second;
        EXPECT_EQ(chartPainted, paints[i]) << "chart, pass at " << passAt[i] << " ms";
        EXPECT_EQ(imagePainted, paints[i]) << "image, pass at " << passAt[i] << " ms";
    }
    // Stop in the last pass ends the run: its state is shown.
    QApplication::processEvents();
    EXPECT_GT(counter.chart, seen.back().first);
    EXPECT_GT(counter.image, seen.back().second);
    const QImage shown = Form().Chart1->grab().toImage();
    QImage whole;
    Form().Chart1->Render(whole);
    EXPECT_EQ(shown, whole);
}

// A slow step always paints, however little time the clock says has passed.
TEST_F(Running, SlowRunsPaintEveryStep)
{
    struct PaintCounter : QObject {
        int chart = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            chart += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    Form().SetClock([] { return 0.0; });
    Click(Form().CheckBox1);
    Form().Chart1->installEventFilter(&counter);
    QApplication::processEvents();
    std::vector<int> seen;
    RunSteps(4, [&](int) { seen.push_back(counter.chart); });
    ASSERT_EQ(seen.size(), 4u);
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1]) << "pass " << i;
}

TEST_F(Running, SlowModeFollowsEachClickOfTheCheckBox)
{
    TForm1& f = Form();
    std::vector<int> delays;
    RunSteps(4, [&](int step) {
        delays.push_back(f.GetController().StepDelayMs());
        if (step == 2)
            Click(f.CheckBox1);
    });
    EXPECT_EQ(delays, (std::vector<int>{0, 0, 50, 50}));
    EXPECT_TRUE(f.CheckBox1->isChecked());
    Click(f.CheckBox1);
    EXPECT_EQ(f.GetController().StepDelayMs(), 0);
    f.CheckBox1->setChecked(true); // not a user's click: no handler
    EXPECT_EQ(f.GetController().StepDelayMs(), 0);
}

TEST_F(Running, TimeAxisTurnsAutomaticAfterStep1001)
{
    TForm1& f = Form();
    std::vector<bool> automaticAtPass;
    RunSteps(1003, [&](int) { automaticAtPass.push_back(f.Chart1->BottomAxis().Automatic()); });
    // The flag is read in each step's event pass, before that step relaxes the axis.
    EXPECT_FALSE(automaticAtPass[1000]); // step 1001
    EXPECT_TRUE(automaticAtPass[1001]);  // step 1002
    EXPECT_EQ(std::count(automaticAtPass.begin(), automaticAtPass.end(), true), 2);
    EXPECT_TRUE(f.Chart1->BottomAxis().Automatic());
    f.Chart1->grab();
    EXPECT_EQ(f.Chart1->BottomAxis().Minimum(), 0.05);
    EXPECT_EQ(f.Chart1->BottomAxis().Maximum(), f.GetController().State().t);
}

struct FailedStart {
    const char* name;
    const char* mass;
    const char* stiffness;
    const char* displacement;
    const char* box;
};

void PrintTo(const FailedStart& c, std::ostream* os)
{
    *os << c.name;
}

class StartErrors : public FormTest, public ::testing::WithParamInterface<FailedStart> { };

TEST_P(StartErrors, BoxHaltedStateThenStopAndANormalRun)
{
    TForm1& f = Form();
    const FailedStart& c = GetParam();
    Type(f.Edit1, QString::fromUtf8(c.mass));
    Type(f.Edit2, QString::fromUtf8(c.stiffness));
    Type(f.Edit4, QString::fromUtf8(c.displacement));
    {
        ModalBoxPoller poller;
        int steps = 0;
        f.SetStepObserver([&] { ++steps; });
        Click(f.Button1);
        f.SetStepObserver({});
        EXPECT_EQ(steps, 0);
        ASSERT_EQ(poller.Seen().size(), 1u);
        EXPECT_EQ(poller.Seen().front().text, QString::fromUtf8(c.box));
        EXPECT_EQ(poller.Seen().front().icon, QMessageBox::Critical);
    }
    // Halted: an empty trace on the chart, Start and Clear off until Stop.
    EXPECT_EQ(f.GetChartView().RunIndex(), 0);
    EXPECT_EQ(f.Chart1->SeriesCount(), 1);
    EXPECT_EQ(f.GetChartView().Trace(0).Count(), 0u);
    EXPECT_FALSE(f.Button1->isEnabled());
    EXPECT_FALSE(f.Button3->isEnabled());
    EXPECT_TRUE(f.Button2->isEnabled());

    Click(f.Button2);
    EXPECT_TRUE(f.Button1->isEnabled());
    EXPECT_TRUE(f.Button3->isEnabled());
    Type(f.Edit1, "1");
    Type(f.Edit2, "1");
    Type(f.Edit4, "15");
    RunSteps(2);
    ASSERT_EQ(f.GetChartView().RunIndex(), 1);
    EXPECT_EQ(f.GetChartView().Trace(1).Count(), 2u);
    EXPECT_EQ(f.GetChartView().Trace(1).Y(0), 14.9625);
    EXPECT_EQ(f.GetChartView().Trace(1).SeriesColor(), clGreen); // the empty trace used red
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, StartErrors,
    ::testing::Values(FailedStart{"MassNotANumber", "abc", "1", "15", "'abc' is not a valid floating point value."},
                      FailedStart{"DisplacementEmpty", "1", "1", "", "'' is not a valid floating point value."},
                      FailedStart{"FirstFailureWins", "abc", "xyz", "", "'abc' is not a valid floating point value."},
                      FailedStart{"MassBeyondDouble", "1e400", "1", "15", "Floating point overflow."},
                      FailedStart{"MassZero", "0", "1", "15", "Floating point division by zero."},
                      FailedStart{"ZeroOverZero", "0", "0", "15", "Invalid floating point operation."}),
    [](const ::testing::TestParamInfo<FailedStart>& param) { return std::string(param.param.name); });

TEST_F(Running, ClearAndTheColourCycleOnScreen)
{
    TForm1& f = Form();
    auto countColour = [&](TColor colour) {
        const QImage chart = f.Chart1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb wanted = qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
        const QRect plot = f.Chart1->PlotRect().adjusted(2, 2, -2, -2); // inside the frame
        int n = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            for (int x = plot.left(); x <= plot.right(); ++x)
                n += (chart.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
        return n;
    };
    const TColor cycle[] = {clRed, clGreen, clBlue, clBlack, clRed};
    const char* displacements[] = {"15", "10", "5", "-5", "-10"}; // traces apart
    for (int run = 0; run < 5; ++run) {
        Type(f.Edit4, displacements[run]);
        const int before = countColour(cycle[run]);
        RunSteps(60);
        EXPECT_EQ(f.GetChartView().Trace(run).SeriesColor(), cycle[run]);
        EXPECT_GT(countColour(cycle[run]), before + 20) << "run " << run;
    }
    Click(f.Button3);
    EXPECT_EQ(f.GetChartView().RunIndex(), -1);
    EXPECT_EQ(f.Chart1->SeriesCount(), 0);
    for (TColor colour : {clRed, clGreen, clBlue})
        EXPECT_EQ(countColour(colour), 0);
    RunSteps(60);
    EXPECT_EQ(f.GetChartView().Trace(0).SeriesColor(), clRed);
    EXPECT_GT(countColour(clRed), 20);
    // The picture stays through Clear and is replaced by the next run's frames.
    EXPECT_TRUE(f.Image1->HasPicture());
}

TEST_F(Running, ClosingTheWindowEndsTheRun)
{
    TForm1& f = Form();
    int steps = 0;
    f.SetStepObserver([&] {
        if (++steps == 5)
            f.close();
    });
    Click(f.Button1); // returns: the run ends by itself once the window has closed
    EXPECT_EQ(steps, 5);
    EXPECT_TRUE(f.Terminating());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.GetChartView().Trace(0).Count(), 5u);
}

TEST_F(Running, ErrorReporterReplacesTheBox)
{
    std::vector<std::string> reported;
    Form().SetErrorReporter([&](const std::string& message) { reported.push_back(message); });
    Type(Form().Edit2, "k");
    Click(Form().Button1);
    EXPECT_EQ(reported, std::vector<std::string>{"'k' is not a valid floating point value"});
}

// Measures whose memory runs out: every paint of the chart fails so.
class ExhaustedMeasure : public TextMeasure {
public:
    int Advance(FontRole, std::string_view) const override { throw std::bad_alloc(); }
    int Ascent(FontRole) const override { throw std::bad_alloc(); }
    int Height(FontRole) const override { throw std::bad_alloc(); }
};

// The chart's own handlers report to the window's reporter too (which
// vlnoska-snapshot reads), not in a box of their own.
TEST_F(Running, TheChartsHandlersReportToTheWindowsReporter)
{
    TForm1& f = Form();
    RunSteps(20);
    std::vector<std::string> reported;
    f.SetErrorReporter([&](const std::string& message) { reported.push_back(message); });
    ModalBoxPoller poller;

    f.Chart1->Model().SetViewChangedHandler([] { throw std::bad_alloc(); });
    const QPoint at = f.Chart1->PlotRect().center();
    QWheelEvent wheel(at, f.Chart1->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.Chart1, &wheel);
    EXPECT_EQ(reported, std::vector<std::string>{"Out of memory"});
    f.Chart1->Model().SetViewChangedHandler([&f] { f.Chart1->update(); });

    f.Chart1->SetTextMeasure(std::make_unique<ExhaustedMeasure>());
    f.Chart1->repaint();
    QApplication::processEvents(); // a paint's fault is reported once the loop is back
    EXPECT_EQ(reported, (std::vector<std::string>{"Out of memory", "Out of memory"}));
    f.Chart1->SetTextMeasure(nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(poller.Seen().empty());
    EXPECT_EQ(f.GetChartView().Trace(0).Count(), 20u); // the run's points are kept
}

// Memory running short in a long run: the points' budget, set small here,
// ends the run with the error box; the run is halted as after any run error,
// every point so far stays, and Stop, Clear and a new Start work.
TEST_F(Running, PointBudgetReachedMidRunEndsItAndKeepsEveryPoint)
{
    TForm1& f = Form();
    PointBudget& budget = PointBudget::Global();
    const std::uint64_t heldBefore = budget.HeldBytes();
    RunSteps(50); // a finished trace first
    struct RestoreBudget {
        ~RestoreBudget() { PointBudget::Global().SetLimitBytes(0); }
    } restore;
    budget.SetLimitBytes(budget.HeldBytes() + 24 * 1024); // bytes: room for about 1,000 points
    std::size_t steps = 0;
    {
        ModalBoxPoller poller;
        f.SetStepObserver([&] { ++steps; });
        Click(f.Button1); // no Stop: the run goes on until the budget ends it
        f.SetStepObserver({});
        ASSERT_EQ(poller.Seen().size(), 1u);
        EXPECT_EQ(poller.Seen().front().text, QStringLiteral("Out of memory."));
        EXPECT_EQ(poller.Seen().front().icon, QMessageBox::Critical);
    }
    const ChartView& view = f.GetChartView();
    ASSERT_EQ(view.RunIndex(), 1);
    ASSERT_EQ(view.Trace(0).Count(), 50u);
    const FastLineSeries& run = view.Trace(1);
    // Every step that reached its event pass kept its point; the refused one
    // stored nothing.
    EXPECT_GT(run.Count(), 500u);
    EXPECT_EQ(run.Count(), steps);
    for (std::size_t i = 0; i < 50; ++i) {
        ASSERT_EQ(run.X(i), view.Trace(0).X(i)) << i; // the same inputs give the same points
        ASSERT_EQ(run.Y(i), view.Trace(0).Y(i)) << i;
    }
    // Only the refused step's point is missing: the run stopped at its time.
    EXPECT_NEAR(f.GetController().State().t - run.X(run.Count() - 1), 0.05, 1e-9);
    EXPECT_LE(budget.HeldBytes(), budget.LimitBytes());
    // Halted: Start and Clear off until Stop.
    EXPECT_FALSE(f.Button1->isEnabled());
    EXPECT_FALSE(f.Button3->isEnabled());
    EXPECT_TRUE(f.Button2->isEnabled());

    Click(f.Button2);
    ASSERT_TRUE(f.Button3->isEnabled());
    Click(f.Button3);
    EXPECT_EQ(f.Chart1->SeriesCount(), 0);
    // Clear frees every chunk of the stores: the budget holds what it held
    // before the runs.
    EXPECT_EQ(budget.HeldBytes(), heldBefore);
    {
        ModalBoxPoller poller;
        RunSteps(300); // with the same small budget: the room is there again
        EXPECT_TRUE(poller.Seen().empty());
    }
    ASSERT_EQ(view.RunIndex(), 0);
    EXPECT_EQ(view.Trace(0).Count(), 300u);
}

TEST_F(Running, AnAllocationFailureInAHandlerShowsOutOfMemory)
{
    ModalBoxPoller poller;
    int steps = 0;
    Form().SetStepObserver([&] {
        if (++steps == 3)
            throw std::bad_alloc();
    });
    Click(Form().Button1);
    Form().SetStepObserver({});
    ASSERT_EQ(poller.Seen().size(), 1u);
    EXPECT_EQ(poller.Seen().front().text, QStringLiteral("Out of memory."));
    EXPECT_EQ(Form().GetChartView().Trace(0).Count(), 3u);
}

} // namespace
} // namespace vlnoska::test
