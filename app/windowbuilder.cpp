#include "app/windowbuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/equationpanel.h"
#include "app/groupbox.h"
#include "app/valuesgrid.h"
#include "platform/canvas/imagecontrol.h"
#include "platform/chart/control/chartwidget.h"

namespace vlnoska {

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A caption shown as written: a '&' is a character, never an accelerator.
QString Caption(std::string_view utf8)
{
    return FromUtf8(utf8).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A bordered panel: the one-pixel raised bevel of the design.
QFrame* MakePanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

// The widget of a control's kind, as the design shows it.
QWidget* MakeWidget(const UiControl& control, QWidget* parent)
{
    const std::string caption = UiWindow::Caption(control);
    switch (control.kind) {
    case ControlKind::Panel:
        return MakePanel(parent);
    case ControlKind::Chart:
        return new ChartWidget(parent);
    case ControlKind::Image:
        return new ImageControl(parent);
    case ControlKind::GroupBox:
        return new GroupBox(Caption(caption), parent);
    case ControlKind::Label: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setText(FromUtf8(caption));
        return label;
    }
    case ControlKind::Edit:
        return new QLineEdit(FromUtf8(control.caption), parent);
    case ControlKind::Button: {
        auto* button = new QPushButton(Caption(caption), parent);
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(Caption(caption), parent);
        box->setChecked(false);
        return box;
    }
    case ControlKind::Memo: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setVerticalScrollBarPolicy(control.verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setTabChangesFocus(true); // Tab moves on, as in every other field
        return memo;
    }
    case ControlKind::EquationPanel:
        return new EquationPanel(parent);
    case ControlKind::ComboBox:
        return new QComboBox(parent);
    case ControlKind::ValuesGrid:
        return new ValuesGrid(parent);
    case ControlKind::StaticText: {
        auto* text = new QLabel(parent);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        return text;
    }
    case ControlKind::Window:
        break;
    }
    throw std::logic_error("The window design has a second window inside it");
}

// The control as the model declares it: named, placed, enabled, out of the
// Tab order unless it is a tab stop. A label sizes itself to its text, as the
// design's labels do (their widths were measured in the original face; the
// stand-in runs a few pixels wider).
QWidget* MakeControl(const UiControl& control, QWidget* parent)
{
    QWidget* widget = MakeWidget(control, parent);
    widget->setObjectName(FromUtf8(control.name));
    int width = control.box.width;
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && control.kind == ControlKind::Label)
        width = label->fontMetrics().horizontalAdvance(label->text());
    widget->setGeometry(control.box.left, control.box.top, width, control.box.height);
    if (control.tabOrder < 0)
        widget->setFocusPolicy(Qt::NoFocus);
    if (!control.enabled)
        widget->setEnabled(false);
    return widget;
}

} // namespace

WindowBuilder::Widgets WindowBuilder::Build(const UiWindow& window, QWidget& form)
{
    Widgets made{{window.Form().name, &form}};
    for (const UiControl& control : window)
        if (control.kind != ControlKind::Window)
            made[control.name] = MakeControl(control, Get<QWidget>(made, control.parent));
    made.erase(window.Form().name);
    return made;
}

void WindowBuilder::SetTabOrder(const UiWindow& window, QWidget& form)
{
    const std::vector<std::string_view> chain = window.TabChain();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(form.findChild<QWidget*>(FromUtf8(chain[i])),
                             form.findChild<QWidget*>(FromUtf8(chain[i + 1])));
}

void WindowBuilder::NameControls(const UiWindow& window, QWidget& form)
{
    for (const UiControl& control : window) {
        auto* widget = form.findChild<QWidget*>(FromUtf8(control.name));
        if (widget == nullptr)
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !control.labelFor.empty())
            label->setBuddy(form.findChild<QWidget*>(FromUtf8(control.labelFor)));
        if (!control.accessibleName.Empty())
            widget->setAccessibleName(QString::fromStdString(window.AccessibleName(control)));
    }
}

QFont WindowBuilder::Font(const FontFace& face)
{
    // Hinting across the baseline only gives the text and the labels' widths
    // that the same face gives wherever it is, also where no fontconfig
    // decides (Windows); full hinting whole-pixel advances.
    QFont font(FromUtf8(face.family));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(face.pixelSize);
    font.setBold(face.bold);
    font.setHintingPreference(face.hinting == FontFace::Hinting::Vertical ? QFont::PreferVerticalHinting
                                                                          : QFont::PreferFullHinting);
    return font;
}

} // namespace vlnoska
