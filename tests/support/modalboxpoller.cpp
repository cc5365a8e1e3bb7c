/*
 * Each timer tick handles at most one box, in a fixed order: copy its state, run the test's
 * callback, then close it, since closing ends the box's own event loop.
 */
#include "tests/support/modalboxpoller.h"

#include <QAbstractButton>
#include <QApplication>

namespace vlnoska::test {

ModalBoxPoller::ModalBoxPoller(int intervalMs)
{
    connect(&timer_, &QTimer::timeout, this, &ModalBoxPoller::Poll);
    timer_.start(intervalMs);
}

QStringList ModalBoxPoller::Texts() const
{
    QStringList texts;
    for (const SeenBox& box : seen_)
        texts << box.text;
    return texts;
}

void ModalBoxPoller::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
        return;
    seen_.push_back({box->windowTitle(), box->text(), box->textFormat(), box->icon(), box->standardButtons(),
                     box->windowModality()});
    if (look_)
        look_(*box);
    // A box without an OK button is rejected, so its exec() returns too.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->reject();
}

} // namespace vlnoska::test
