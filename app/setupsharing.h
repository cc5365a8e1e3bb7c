#pragma once

#include <functional>
#include <string>

// What the chart menu's "Copy link to this setup" and "Show code for the
// class" do (the entries come from the interface's model, see DataMenu): the
// link of the setup the fields hold (read as Start reads them, so a text
// Start would refuse is the same error here) to the page where the school
// serves it, put on the clipboard, or shown as a QR code in a dialog.
// Without a page address (the build's VLNOSKA_PAGE_ADDRESS) there is no link
// to make, and the entries are not shown.
namespace vlnoska {

class ShareCodeDialog;
class TForm1;

class SetupSharing {
public:
    // Shows the dialog (by default modally, exec()).
    using DialogShower = std::function<void(ShareCodeDialog& dialog)>;

    // The build's page address.
    static const char* const BuildPageAddress;

    SetupSharing(TForm1& window, std::string pageAddress);

    // The link of the fields' setup; raises the error Start would.
    std::string Link() const;
    // Each raises what Link raises; nothing happens without a page address.
    void CopyLink();
    void ShowCode();

    const std::string& PageAddress() const { return pageAddress_; }

    // Dialog replacement for tests; empty restores exec().
    void SetDialogShower(DialogShower shower);

private:
    TForm1& window_;
    std::string pageAddress_;
    DialogShower dialogShower_;
};

} // namespace vlnoska
