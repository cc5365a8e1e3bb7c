/*
 * Tells Qt which accessible class to build for which widget. InstallAccessibleInterfaces registers
 * Factory with Qt, and Factory then compares the class name it is given with five known classes
 * and wraps a match in its own interface.
 */
#include "app/accessibility.h"

#include <QAccessible>
#include <QString>

#include "app/accessiblecontrol.h"
#include "app/accessibleequations.h"
#include "app/accessiblewindow.h"
#include "app/equationpanel.h"
#include "app/groupbox.h"
#include "app/tform1.h"
#include "platform/canvas/imagecontrol.h"
#include "platform/chart/control/chartwidget.h"

namespace vlnoska {

namespace {

// Asked with each class name of the object's class chain, most derived first.
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // The name match is what makes the static_cast valid: Qt passes names from the object's own
    // class chain, so a subclass is matched here as well once its base's name comes up.
    if (className == QLatin1String(TForm1::staticMetaObject.className()))
        return new AccessibleWindow(static_cast<TForm1*>(object));
    if (className == QLatin1String(ChartWidget::staticMetaObject.className()))
        return new AccessibleControl(static_cast<ChartWidget*>(object), QAccessible::Chart);
    if (className == QLatin1String(ImageControl::staticMetaObject.className()))
        return new AccessibleControl(static_cast<ImageControl*>(object), QAccessible::Graphic);
    if (className == QLatin1String(GroupBox::staticMetaObject.className()))
        return new AccessibleControl(static_cast<GroupBox*>(object), QAccessible::Grouping);
    if (className == QLatin1String(EquationPanel::staticMetaObject.className()))
        return new AccessibleEquations(static_cast<EquationPanel*>(object), EquationPanel::Text());
    // Null means "not mine": Qt goes on to the next base class name and its other factories, so
    // ordinary widgets keep Qt's own interfaces.
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    // The initialiser of a function-local static runs once, so a second call does not register the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

} // namespace vlnoska
