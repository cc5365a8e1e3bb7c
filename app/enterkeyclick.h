#pragma once

#include <QObject>

class QEvent;

// Lets Enter and the keypad's Enter click the focused push button it is
// installed on, as a focused button takes Enter on the platform the window
// design comes from. Space keeps working as Qt handles it. Unlike making the
// buttons auto-default (which Qt would need for Enter), this leaves their look
// and size untouched. A held key's repeats click nothing more.
namespace vlnoska {

class EnterKeyClick : public QObject {
    Q_OBJECT
public:
    explicit EnterKeyClick(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vlnoska
