#include "app/setupsharing.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "app/sharecodedialog.h"
#include "app/tform1.h"
#include "platform/core/strtofloat.h"
#include "view/setuplink.h"
#include "view/sharetexts.h"

namespace vlnoska {

const char* const SetupSharing::BuildPageAddress = VLNOSKA_PAGE_ADDRESS;

namespace {

QString Shown(const UiText& text)
{
    return QString::fromStdString(Translate(text));
}

} // namespace

SetupSharing::SetupSharing(TForm1& window, std::string pageAddress, Guard guard)
    : QObject(&window), window_(window), pageAddress_(std::move(pageAddress)), guard_(std::move(guard))
{
    copyLink_ = MakeAction(Shown(ShareTexts::CopyLink), "copySetupLink", &SetupSharing::CopyLink);
    showCode_ = MakeAction(Shown(ShareTexts::ShowCode), "showSetupCode", &SetupSharing::ShowCode);
    const bool shown = !pageAddress_.empty();
    copyLink_->setVisible(shown);
    showCode_->setVisible(shown);
}

QAction* SetupSharing::MakeAction(const QString& text, const char* name, void (SetupSharing::*handler)())
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, handler] { guard_([this, handler] { (this->*handler)(); }); });
    return action;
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
    ShareCodeDialog dialog(QString::fromStdString(Link()),
                           {Shown(ShareTexts::CodeTitle), Shown(ShareTexts::CodeHint), Shown(ShareTexts::Close)},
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
