#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Show code for the class": a link's QR code as large as the screen allows
// (ShareCodeSize), every module whole device pixels, and the link as text
// beneath it, to put on a projector so that the class opens the same setup.
// It only shows what the Qt-free code made: the picture's pixels
// (QrPicture) and the texts it is given.
namespace vlnoska {

class ShareCodeDialog : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title; // the window's title
        QString hint;  // a line above the code, what to do with it
        QString close; // the button
    };

    // Raises Error when no QR code holds the link.
    ShareCodeDialog(const QString& link, const Texts& texts, QWidget* parent);

    QLabel* Code() const { return code_; }
    QPlainTextEdit* Link() const { return link_; }
    QPushButton* CloseButton() const { return close_; }
    // Device pixels a module of the code shown.
    int ModulePixels() const { return modulePixels_; }

private:
    QLabel* code_ = nullptr;
    QPlainTextEdit* link_ = nullptr;
    QPushButton* close_ = nullptr;
    int modulePixels_ = 0; // device pixels
};

} // namespace vlnoska
