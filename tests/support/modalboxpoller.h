#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

// Closes the application's modal message boxes from inside their own event
// loop: every few ms it looks at QApplication::activeModalWidget(), records
// what a box shows and presses its OK button. Lets a test drive code that
// opens a modal error box without blocking.
namespace vlnoska::test {

struct SeenBox {
    QString caption;
    QString text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
};

class ModalBoxPoller : public QObject {
public:
    explicit ModalBoxPoller(int intervalMs = 5);

    // Called with each box while it shows, before the poller closes it: what
    // a test reads there is what the window held while the box was up.
    void OnEachBox(std::function<void(const QMessageBox&)> look) { look_ = std::move(look); }

    const std::vector<SeenBox>& Seen() const { return seen_; }
    // The texts of the boxes seen, in order.
    QStringList Texts() const;

private:
    void Poll();

    QTimer timer_;
    std::vector<SeenBox> seen_;
    std::function<void(const QMessageBox&)> look_;
};

} // namespace vlnoska::test
