#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

#include "app/groupbox.h"
#include "app/tform1.h"
#include "app/windowplacement.h"
#include "platform/chart/control/chartwidget.h"

// Where the main window opens. The pure rule over a table of screens, and the
// real window on the offscreen screen this program was started with (the test
// command runs it on screens of 1366 x 768, 1920 x 1080 and 1024 x 768).
namespace vlnoska::test {
namespace {

TEST(PlaceFrame, KeepsMovesOrShrinksIntoTheAvailableArea)
{
    const QRect design(281, 119, 1115, 731);
    const QSize minimum(562, 731);
    const struct {
        const char* screen;
        QRect available;
        QRect frame;
    } cases[] = {
        {"fits", {0, 0, 1920, 1080}, design},
        {"fits exactly", {281, 119, 1115, 731}, design},
        {"too far right and down", {0, 0, 1366, 768}, {251, 37, 1115, 731}},
        {"a panel on top", {0, 32, 1366, 736}, {251, 37, 1115, 731}},
        {"a panel on the left", {60, 0, 1306, 768}, {251, 37, 1115, 731}},
        {"narrower than the window", {0, 0, 1024, 768}, {0, 37, 1024, 731}},
        {"a second screen to the right", {1920, 0, 1366, 768}, {1920, 37, 1115, 731}},
        {"lower than the minimum", {0, 0, 800, 600}, {0, 0, 800, 731}},
        {"smaller than the minimum", {0, 0, 500, 400}, {0, 0, 562, 731}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceFrame(design, c.available, minimum), c.frame) << c.screen;
}

// Every control of the window design lies wholly inside each of its ancestors
// (menus and other pop-ups are windows of their own and are left out).
void ExpectWhollyShown(const TForm1& form)
{
    for (const QWidget* container :
         {static_cast<const QWidget*>(&form), static_cast<const QWidget*>(form.Panel1),
          static_cast<const QWidget*>(form.Panel2), static_cast<const QWidget*>(form.GroupBox1)})
        for (const QWidget* control : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isWindow())
                continue;
            EXPECT_TRUE(control->isVisibleTo(&form)) << control->objectName().toStdString();
            for (const QWidget* parent = control->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
                const QRect placed(control->mapTo(parent, QPoint(0, 0)), control->size());
                EXPECT_TRUE(parent->rect().contains(placed))
                    << control->objectName().toStdString() << " cut off by " << parent->objectName().toStdString();
                if (parent == &form)
                    break;
            }
        }
}

TEST(OnScreen, WhollyOnTheScreenAtTheDesignedPlaceWhereItFits)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    const struct {
        QSize screen;
        QPoint framePlace;
        QSize client;
        int minimumHeight; // px: the design's where it fits, else less (see WindowLayout)
    } cases[] = {
        {{1920, 1080}, {281, 119}, {1099, 692}, 692}, // as designed
        {{1366, 768}, {251, 37}, {1099, 692}, 692},   // moved, not shrunk
        {{1024, 768}, {0, 37}, {1008, 692}, 202},     // moved and narrower: the design does not fit
    };
    const auto* c = std::find_if(std::begin(cases), std::end(cases),
                                 [&](const auto& row) { return row.screen == screen->geometry().size(); });
    ASSERT_NE(c, std::end(cases)) << "started on a screen of " << screen->geometry().width() << " x "
                                  << screen->geometry().height() << ", not one of the table's";

    TForm1 form;
    OpenOnScreen(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.pos(), c->framePlace);
    EXPECT_EQ(form.size(), c->client);
    EXPECT_TRUE(available.contains(form.frameGeometry()))
        << "frame " << form.frameGeometry().x() << "," << form.frameGeometry().y() << " "
        << form.frameGeometry().width() << "x" << form.frameGeometry().height();
    // The chart takes the change, as on a resize.
    EXPECT_EQ(form.Chart1->geometry(), QRect(345, 1, c->client.width() - 346, 690));
    ExpectWhollyShown(form);
    EXPECT_EQ(form.windowHandle()->minimumSize(), QSize(TForm1::MinimumClientWidth, c->minimumHeight));
    // The design's layout, nothing compacted or scrolled (the column is whole).
    EXPECT_EQ(form.Arrangement(), ScreenLayout::Kind::Window);
    EXPECT_TRUE(form.ColumnScrollBar() == nullptr || form.ColumnScrollBar()->isHidden());
}

TEST(OnScreen, EveryControlIsShownAtTheMinimumSize)
{
    TForm1 form;
    OpenOnScreen(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.resize(form.windowHandle()->minimumSize());
    QApplication::processEvents();
    ASSERT_EQ(form.size(), QSize(546, form.DesignFitsScreen() ? 692 : 202));
    if (form.DesignFitsScreen()) {
        ExpectWhollyShown(form);
    } else {
        // A screen the design does not fit lets the window be lower: the
        // compacted column's buttons in view, the rest scrolled to.
        EXPECT_EQ(form.Arrangement(), ScreenLayout::Kind::Beside);
        ASSERT_NE(form.ColumnScrollBar(), nullptr);
        EXPECT_TRUE(form.ColumnScrollBar()->isVisible());
        for (const QWidget* button : {static_cast<QWidget*>(form.Button1), static_cast<QWidget*>(form.Button2),
                                      static_cast<QWidget*>(form.Button3), static_cast<QWidget*>(form.CheckBox1)})
            EXPECT_TRUE(form.Panel2->rect().contains(QRect(button->mapTo(form.Panel2, QPoint(0, 0)), button->size())))
                << button->objectName().toStdString();
        return;
    }
    // The chart keeps room for a plot beside its axis labels.
    EXPECT_GT(form.Chart1->PlotRect().width(), 50);
    EXPECT_GT(form.Chart1->PlotRect().height(), 50);
}

} // namespace
} // namespace vlnoska::test
