#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QAction;
class QWidget;

// The chart menu's "Copy link to this setup" and "Show code for the class":
// the link of the setup the fields hold (read as Start reads them, so a text
// Start would refuse is the same error here) to the page where the school
// serves it, put on the clipboard, or shown as a QR code in a dialog. Without
// a page address (the build's VLNOSKA_PAGE_ADDRESS) there is no link to make,
// and the entries are not shown. Every handler runs inside the window's guard.
namespace vlnoska {

class ShareCodeDialog;
class TForm1;

class SetupSharing : public QObject {
    Q_OBJECT
public:
    // Runs a handler and shows any error it raises in the error box.
    using Guard = std::function<void(const std::function<void()>&)>;
    // Shows the dialog (by default modally, exec()).
    using DialogShower = std::function<void(ShareCodeDialog& dialog)>;

    // The build's page address.
    static const char* const BuildPageAddress;

    SetupSharing(TForm1& window, std::string pageAddress, Guard guard);

    // The link of the fields' setup; raises the error Start would.
    std::string Link() const;
    void CopyLink();
    void ShowCode();

    const std::string& PageAddress() const { return pageAddress_; }
    QAction* CopyLinkAction() const { return copyLink_; }
    QAction* ShowCodeAction() const { return showCode_; }

    // Dialog replacement for tests; empty restores exec().
    void SetDialogShower(DialogShower shower);

private:
    QAction* MakeAction(const QString& text, const char* name, void (SetupSharing::*handler)());

    TForm1& window_;
    std::string pageAddress_;
    Guard guard_;
    DialogShower dialogShower_;
    QAction* copyLink_ = nullptr;
    QAction* showCode_ = nullptr;
};

} // namespace vlnoska
