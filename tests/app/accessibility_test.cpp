#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "app/equationpanel.h"
#include "app/groupbox.h"
#include "platform/canvas/imagecontrol.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/core/strtofloat.h"
#include "tests/app/formfixture.h"
#include "tests/support/modalboxpoller.h"
#include "view/chartview.h"
#include "view/interfacemodel.h"
#include "view/uilanguage.h"

// What a screen reader learns of the main window, read through Qt's
// accessibility interfaces (the same ones the desktop's bus serves).
namespace vlnoska::test {
namespace {

QAccessibleInterface* Iface(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString Name(QObject* object)
{
    return Iface(object)->text(QAccessible::Name);
}

QString Description(QObject* object)
{
    return Iface(object)->text(QAccessible::Description);
}

using Accessibility = FormTest;

TEST_F(Accessibility, EveryControlHasItsRoleAndName)
{
    TForm1& f = Form();
    const struct {
        QWidget* control;
        QAccessible::Role role;
    } rows[] = {
        {&f, QAccessible::Window},
        {f.Chart1, QAccessible::Chart},
        {f.Image1, QAccessible::Graphic},
        {f.GroupBox1, QAccessible::Grouping},
        {f.Label1, QAccessible::StaticText},
        {f.Label2, QAccessible::StaticText},
        {f.Label4, QAccessible::StaticText},
        {f.Edit1, QAccessible::EditableText},
        {f.Edit2, QAccessible::EditableText},
        {f.Edit4, QAccessible::EditableText},
        {f.Button1, QAccessible::Button},
        {f.Button2, QAccessible::Button},
        {f.Button3, QAccessible::Button},
        {f.CheckBox1, QAccessible::CheckBox},
        {f.Output, QAccessible::EditableText},
        {f.tlumene, QAccessible::StaticText},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control->objectName().toStdString());
        QAccessibleInterface* iface = Iface(row.control);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), row.role);
        // The name the model gives (the design's captions; the labels' for the fields).
        const UiControl* model = InterfaceModel::Control(row.control->objectName().toStdString());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), InterfaceModel::AccessibleName(*model));
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
    }
    // The chart takes the focus (a click gives it the keyboard for its zoom
    // and scroll keys; Tab never does, see Focus), the spring none; the
    // equation panel reads as text, not as a dimmed control.
    EXPECT_TRUE(Iface(f.Chart1)->state().focusable);
    EXPECT_FALSE(Iface(f.Image1)->state().focusable);
    EXPECT_FALSE(Iface(f.tlumene)->state().disabled);
    EXPECT_TRUE(Iface(f.tlumene)->state().readOnly);
}

TEST_F(Accessibility, EachLabelIsItsFieldsLabel)
{
    TForm1& f = Form();
    const std::pair<QLabel*, QLineEdit*> pairs[] = {{f.Label1, f.Edit1}, {f.Label2, f.Edit2}, {f.Label4, f.Edit4}};
    for (const auto& [label, edit] : pairs) {
        SCOPED_TRACE(label->objectName().toStdString());
        const auto fieldRelations = Iface(edit)->relations(QAccessible::Label);
        // Qt adds the enclosing group box as a further label; the field's
        // own comes first.
        ASSERT_GE(fieldRelations.size(), 1);
        EXPECT_EQ(fieldRelations.front().first->object(), label);
        const auto labelRelations = Iface(label)->relations(QAccessible::Labelled);
        ASSERT_EQ(labelRelations.size(), 1);
        EXPECT_EQ(labelRelations.front().first->object(), edit);
    }
}

// The whole tree under the window: every node's children name it as their
// parent, and no container without a name lies between the window and the
// controls.
void WalkTree(QAccessibleInterface* node, int depth, std::vector<QObject*>& seen)
{
    ASSERT_LT(depth, 8);
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->parent(), node) << child->object()->objectName().toStdString();
        EXPECT_EQ(node->indexOfChild(child), i);
        seen.push_back(child->object());
        // Between the window and the controls (the insides of a text box are
        // Qt's own).
        if (depth < 2 && child->childCount() > 0 && child->object()->isWidgetType()) {
            EXPECT_FALSE(child->text(QAccessible::Name).isEmpty())
                << "unnamed container " << child->object()->objectName().toStdString();
        }
        WalkTree(child, depth + 1, seen);
    }
}

TEST_F(Accessibility, OneFrameHoldsTheControlsWithoutThePanels)
{
    TForm1& f = Form();
    QAccessibleInterface* window = Iface(&f);
    ASSERT_EQ(window->childCount(), 3);
    EXPECT_EQ(window->child(0)->object(), f.Chart1);
    EXPECT_EQ(window->child(1)->object(), f.Image1);
    EXPECT_EQ(window->child(2)->object(), f.GroupBox1);
    EXPECT_EQ(window->parent()->object(), qApp);
    std::vector<QObject*> seen;
    WalkTree(window, 0, seen);
    for (QObject* panel : {static_cast<QObject*>(f.Panel1), static_cast<QObject*>(f.Panel2)})
        EXPECT_EQ(std::count(seen.begin(), seen.end(), panel), 0) << panel->objectName().toStdString();
    // Every control of the group box is reached.
    for (QObject* control : f.GroupBox1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_EQ(std::count(seen.begin(), seen.end(), control), 1) << control->objectName().toStdString();
    // Nothing but the group box itself is named after it.
    for (QObject* object : seen) {
        if (object != f.GroupBox1) {
            EXPECT_NE(Name(object), QStringLiteral("Setup")) << object->objectName().toStdString();
        }
    }
}

TEST_F(Accessibility, TheEquationPanelReadsAsText)
{
    QAccessibleTextInterface* text = Iface(Form().tlumene)->textInterface();
    ASSERT_NE(text, nullptr);
    const QString equations = QStringLiteral("F = −k·x\na = F/m\nv = v + a·dt\nx = x + v·dt\nt = t + dt");
    EXPECT_EQ(text->characterCount(), equations.size());
    EXPECT_EQ(text->text(0, text->characterCount()), equations);
    EXPECT_EQ(text->text(9, 18), QStringLiteral("a = F/m\nv"));
    int start = 0, end = 0;
    EXPECT_EQ(text->textAtOffset(20, QAccessible::LineBoundary, &start, &end), QStringLiteral("v = v + a·dt\n"));
}

// The descriptions' texts in the language spoken.
struct Spoken {
    const char* language;
    const char* noRun;
    const char* oneRun;
    const char* oneRunWithoutPoints;
    const char* twoRuns;
    const char* displacement;
    const char* overflowDisplacement;
};

class Descriptions : public FormTest, public ::testing::WithParamInterface<Spoken> {
protected:
    void SetUp() override
    {
        SetLanguage(GetParam().language);
        FormTest::SetUp();
        SetDecimalSeparator(",");
    }
    void TearDown() override
    {
        FormTest::TearDown();
        SetDecimalSeparator(".");
        SetLanguage("en");
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, Descriptions,
                         ::testing::Values(Spoken{"en", "No run", "1 run: t = 0,15 s, x = 14,7755 m",
                                                  "1 run, without points",
                                                  "2 runs, the newest: t = 0,20 s, x = 2,90376e+305 m",
                                                  "Displacement x = 14,7755 m", "Displacement x = 2,90376e+305 m"},
                                           Spoken{"cs", "Žádný běh", "1 běh: t = 0,15 s, x = 14,7755 m",
                                                  "1 běh, bez bodů", "2 běhy, poslední: t = 0,20 s, x = 2,90376e+305 m",
                                                  "Výchylka x = 14,7755 m", "Výchylka x = 2,90376e+305 m"}),
                         [](const auto& param) { return std::string(param.param.language); });

TEST_P(Descriptions, FollowRunsClearAndErrors)
{
    // Qt announces each change of a description to a screen reader (checked on
    // the desktop's bus by the accessibility stage of the test command); here:
    // the texts, and that a run changes them only once it has ended.
    const Spoken& spoken = GetParam();
    const QString noRun = QString::fromUtf8(spoken.noRun);
    TForm1& f = Form();
    EXPECT_EQ(Description(f.Chart1), noRun);
    EXPECT_EQ(Description(f.Image1), noRun);

    int changesDuringSteps = 0;
    RunSteps(3, [&](int) {
        changesDuringSteps += Description(f.Chart1) != noRun;
        changesDuringSteps += Description(f.Image1) != noRun;
    });
    EXPECT_EQ(changesDuringSteps, 0);
    EXPECT_EQ(Description(f.Chart1), QString::fromUtf8(spoken.oneRun));
    EXPECT_EQ(Description(f.Image1), QString::fromUtf8(spoken.displacement));

    // Clear empties the chart; the spring keeps its last frame.
    Click(f.Button3);
    EXPECT_EQ(Description(f.Chart1), noRun);
    EXPECT_EQ(Description(f.Image1), QString::fromUtf8(spoken.displacement));

    // A failed start leaves an empty trace, described before the box shows.
    Type(f.Edit1, "abc");
    QString chartWhenBoxShown;
    {
        ModalBoxPoller poller;
        poller.OnEachBox([&](const QMessageBox&) { chartWhenBoxShown = Description(f.Chart1); });
        Click(f.Button1);
        ASSERT_EQ(poller.Texts(), QStringList({"'abc' is not a valid floating point value."}));
    }
    EXPECT_EQ(chartWhenBoxShown, QString::fromUtf8(spoken.oneRunWithoutPoints));
    EXPECT_EQ(Description(f.Chart1), QString::fromUtf8(spoken.oneRunWithoutPoints));

    // An error in the middle of a run: the points before it are described.
    Click(f.Button2);
    Type(f.Edit1, "1");
    Type(f.Edit2, "1e4");
    Type(f.Edit4, "1e300");
    {
        ModalBoxPoller poller;
        Click(f.Button1);
        ASSERT_EQ(poller.Texts(), QStringList({"Floating point overflow."}));
    }
    EXPECT_EQ(Description(f.Chart1), QString::fromUtf8(spoken.twoRuns));
    EXPECT_EQ(Description(f.Image1), QString::fromUtf8(spoken.overflowDisplacement));
}

class Keyboard : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        QApplication::setActiveWindow(&Form());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    }
};

TEST_F(Keyboard, EnterAndKeypadEnterClickTheFocusedButton)
{
    TForm1& f = Form();
    f.Button1->setFocus();
    // Start by Enter: Start and Clear go off, so the focus moves on to Stop,
    // and the keypad's Enter there stops the run at its third step.
    int steps = 0;
    QWidget* focusDuringRun = nullptr;
    f.SetStepObserver([&] {
        if (++steps == 3) {
            focusDuringRun = QApplication::focusWidget();
            QTest::keyClick(focusDuringRun, Qt::Key_Enter, Qt::KeypadModifier);
        }
    });
    QTest::keyClick(f.Button1, Qt::Key_Return);
    f.SetStepObserver({});
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(focusDuringRun, f.Button2);
    ASSERT_EQ(f.GetChartView().RunIndex(), 0);
    EXPECT_EQ(f.GetChartView().Trace(0).Count(), 3u);
    EXPECT_TRUE(f.Button1->isEnabled());

    // With a modifier Enter is another command: nothing happens.
    f.Button3->setFocus();
    QTest::keyClick(f.Button3, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(f.GetChartView().RunIndex(), 0);
    QTest::keyClick(f.Button3, Qt::Key_Return);
    EXPECT_EQ(f.GetChartView().RunIndex(), -1);

    // Space still clicks, on its release, as before.
    f.Button1->setFocus();
    steps = 0;
    f.SetStepObserver([&] {
        if (++steps == 2)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    QTest::keyClick(f.Button1, Qt::Key_Space);
    f.SetStepObserver({});
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(f.GetChartView().Trace(0).Count(), 2u);
    // Enter in a field clicks nothing.
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_EQ(f.GetChartView().RunIndex(), 0);
}

} // namespace
} // namespace vlnoska::test
