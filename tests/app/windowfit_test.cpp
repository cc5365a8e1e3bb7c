#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <string>

#include "app/equationpanel.h"
#include "app/groupbox.h"
#include "app/tform1.h"
#include "app/windowplacement.h"
#include "platform/canvas/imagecontrol.h"
#include "platform/chart/control/chartwidget.h"
#include "view/chartview.h"

// The window on a laptop's screen at 125 % and 150 % (QT_SCALE_FACTOR on an
// offscreen screen of the size a taskbar leaves of 1366 x 768 or 1920 x 1080;
// the test command runs this program on each): wherever the design fits, the
// design's window; everywhere, the window wholly on the screen, Start, Stop,
// Clear and pomalu where the mouse reaches them beside the chart's whole plot
// and both axes, and every other control of the column shown whole when
// scrolled to. With VLNOSKA_SHOT_DIR set, the window after a run is saved
// there as fit-WIDTHxHEIGHT-PERCENT.png (the screen's device pixels).
namespace vlnoska::test {
namespace {

std::string Text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
        + std::to_string(r.height());
}

// The control's box on the screen, px.
QRect OnScreen(const QWidget* control)
{
    return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}

// True when `control` lies wholly in the part of every ancestor up to the
// window that the ancestor shows.
bool WhollyShown(const QWidget* control, const QWidget* window)
{
    const QRect box = OnScreen(control);
    for (const QWidget* parent = control->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        if (!OnScreen(parent).contains(box))
            return false;
        if (parent == window)
            break;
    }
    return control->isVisible();
}

// A real click at the middle of `control`, through the window: whatever
// widget lies there takes it, as with a user's mouse.
void ClickThroughWindow(TForm1& form, QWidget* control)
{
    const QPoint at = control->mapTo(&form, control->rect().center());
    ASSERT_EQ(form.childAt(at), control) << control->objectName().toStdString() << " is covered";
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

TEST(WindowFit, TheRunsControlsWithThePlotAndBothAxesOnTheScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    const double scale = screen->devicePixelRatio();
    const std::string where = std::to_string(available.width()) + " x " + std::to_string(available.height()) + " at "
        + std::to_string(scale);
    SCOPED_TRACE(where);

    TForm1 form;
    OpenOnScreen(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents();
    EXPECT_TRUE(available.contains(form.frameGeometry())) << Text(form.frameGeometry());
    EXPECT_TRUE(available.contains(form.geometry())) << Text(form.geometry());

    // Where the design fits (with the design's frame), the design's window.
    const bool fits = available.width() >= 1115 && available.height() >= 731;
    EXPECT_EQ(form.DesignFitsScreen(), fits);
    if (fits) {
        EXPECT_EQ(form.size(), QSize(1099, 692));
        EXPECT_EQ(form.Arrangement(), ScreenLayout::Kind::Window);
        EXPECT_EQ(form.ColumnScrollBar(), nullptr);
    } else {
        // The window takes the screen's available height, with the frame of
        // the design's (31 px above, 8 below) where the window system's is
        // no larger (the offscreen platform's is 2 px).
        EXPECT_EQ(form.height(), available.height() - 39) << Text(form.geometry());
    }

    // The chart whole in the window, with room for a plot beside and above
    // its axes' labels and titles.
    EXPECT_TRUE(WhollyShown(form.Chart1, &form)) << Text(OnScreen(form.Chart1));
    EXPECT_GT(form.Chart1->PlotRect().width(), 300);
    EXPECT_GT(form.Chart1->PlotRect().height(), 250);
    EXPECT_TRUE(form.Chart1->rect().contains(form.Chart1->PlotRect().adjusted(-40, -20, 0, 40)))
        << "the plot leaves its axes their labels: " << Text(form.Chart1->PlotRect());

    // Start, Stop, Clear and pomalu in view without scrolling, each where a
    // click reaches it: a run started and stopped by the mouse, cleared, and
    // pomalu ticked.
    for (QWidget* control : {static_cast<QWidget*>(form.Button1), static_cast<QWidget*>(form.Button2),
                             static_cast<QWidget*>(form.Button3), static_cast<QWidget*>(form.CheckBox1)})
        EXPECT_TRUE(WhollyShown(control, &form))
            << control->objectName().toStdString() << " " << Text(OnScreen(control));
    int step = 0;
    form.SetStepObserver([&] {
        if (++step == 400)
            ClickThroughWindow(form, form.Button2);
    });
    ClickThroughWindow(form, form.Button1);
    form.SetStepObserver({});
    EXPECT_EQ(step, 400) << "the run was not stopped by a click on Stop";
    EXPECT_EQ(form.GetChartView().RunIndex(), 0);
    QApplication::processEvents();
    if (const QByteArray folder = qgetenv("VLNOSKA_SHOT_DIR"); !folder.isEmpty()) {
        // The offscreen screen's name carries its size in device pixels ("screen1366x720").
        const QString name = QStringLiteral("fit-%1-%2.png")
                                 .arg(screen->name().remove(QStringLiteral("screen")))
                                 .arg(qRound(scale * 100));
        EXPECT_TRUE(form.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name)));
    }
    ClickThroughWindow(form, form.CheckBox1);
    EXPECT_TRUE(form.CheckBox1->isChecked());
    ClickThroughWindow(form, form.Button3);
    EXPECT_EQ(form.GetChartView().RunIndex(), -1);

    // Every other control of the column shown whole once the column is
    // scrolled to it: by the focus (Tab reaches the text box and the fields),
    // and by the wheel over the column for the equations, which take no focus.
    const auto expectShown = [&form](std::initializer_list<QWidget*> controls) {
        QApplication::processEvents();
        for (QWidget* control : controls)
            EXPECT_TRUE(WhollyShown(control, &form))
                << control->objectName().toStdString() << " " << Text(OnScreen(control));
    };
    form.Output->setFocus(Qt::TabFocusReason);
    expectShown({form.Output});
    form.Edit1->setFocus(Qt::TabFocusReason);
    expectShown({form.Label1, form.Edit1, form.Label2, form.Edit2, form.Label4, form.Edit4});
    QScrollBar* scroll = form.ColumnScrollBar();
    if (scroll != nullptr && scroll->isVisible()) {
        const QPoint over = form.Image1->mapTo(form.Panel2, QPoint(60, 20));
        QWheelEvent wheel(over, form.Panel2->mapToGlobal(over), QPoint(), QPoint(0, -120 * 20), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.Panel2, &wheel);
        EXPECT_EQ(scroll->value(), scroll->maximum());
    }
    expectShown({form.tlumene, form.Output});
}

} // namespace
} // namespace vlnoska::test
