/*
 * Turns three edits and a check box of the main window into a link, and puts it on the clipboard
 * or into a dialog with its code. CopyLink and ShowCode build the link afresh at each call, so
 * they use what the fields hold at that moment. With an empty page address both return before
 * reading the fields.
 */
#include "app/setupsharing.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "app/sharecodedialog.h"
#include "app/tform1.h"
#include "platform/core/strtofloat.h"
#include "view/interfacemodel.h"
#include "view/setuplink.h"

namespace vlnoska {

const char* const SetupSharing::BuildPageAddress = VLNOSKA_PAGE_ADDRESS;

namespace {

QString Shown(const UiText& text)
{
    return QString::fromStdString(Translate(text));
}

} // namespace

SetupSharing::SetupSharing(TForm1& window, std::string pageAddress)
    : window_(window), pageAddress_(std::move(pageAddress))
{
}

std::string SetupSharing::Link() const
{
    const SetupValues setup
        = ReadFieldSetup(window_.Edit1->text().toStdString(), window_.Edit2->text().toStdString(),
                         window_.Edit4->text().toStdString(), window_.CheckBox1->isChecked(), DecimalSeparator());
    return SetupLink(pageAddress_, setup);
}

void SetupSharing::CopyLink()
{
    if (pageAddress_.empty())
        return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(Link()));
}

void SetupSharing::ShowCode()
{
    if (pageAddress_.empty())
        return;
    const CodeDialog& model = InterfaceModel::SetupCodeDialog();
    // Link() runs before the dialog is constructed, so an error in a field leaves no dialog
    // behind. The dialog lives on this stack frame: a replacement shower must not keep the
    // reference after it returns.
    ShareCodeDialog dialog(QString::fromStdString(Link()), {Shown(model.title), Shown(model.hint), Shown(model.close)},
                           &window_);
    if (dialogShower_)
        dialogShower_(dialog);
    else
        dialog.exec();
}

void SetupSharing::SetDialogShower(DialogShower shower)
{
    dialogShower_ = std::move(shower);
}

} // namespace vlnoska
