#include "platform/shell/errorbox.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include "platform/core/messagetext.h"
#include "platform/shell/applicationtitle.h"

namespace vlnoska {

void ShowErrorBox(std::string_view message, QWidget* parent)
{
    ShowErrorBox(message, CurrentApplicationTitle(), parent);
}

void ShowErrorBox(std::string_view message, const QString& caption, QWidget* parent)
{
    const std::string text = ErrorBoxText(message);
    // A guarded pointer: the box may be deleted with its parent while its own
    // event loop runs (the window closed meanwhile).
    QPointer<QMessageBox> box
        = new QMessageBox(QMessageBox::Critical, caption, QString::fromStdString(text), QMessageBox::Ok, parent);
    // The message may quote what the user typed: never read it as markup.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    box->exec();
    delete box.data();
}

} // namespace vlnoska
