#pragma once

#include <string>
#include <string_view>

// What the page asks the module about a shared setup, as JSON: the setup a
// link's fragment gives the fields, and the link (and its QR code's size) of
// the setup the fields hold. Plain C++ over the setup's core (view/setuplink,
// view/qrpicture), so that it builds and is tested natively; web/main.cpp
// hands it to the page.
namespace vlnoska {

// The fields' texts a fragment gives (location.hash, with or without "#"),
// with the page's decimal separator:
//   {"carries": true, "mass": "0,5", "stiffness": "8", "displacement": "10", "slow": true, "message": ""}
// A value the link leaves out is null (the field keeps its text); a fragment
// with a problem gives only "carries" and the message to show once, every
// value null. `atStartup`: the page opens (a bad setup leaves the defaults),
// else the link was given to an open page (the fields keep what they hold).
// An empty fragment: {"carries": false, …} and no message.
std::string PageSetupJson(std::string_view fragment, std::string_view decimalSeparator, bool atStartup);

// The link to the setup the fields hold (read as Start reads them), to the
// page's own address or, from disk, the school's (SetupLinkBase):
//   {"link": "https://…/#v=1&m=0.5&k=8&x=10&pomalu=0"}
// or, for a field Start would refuse, {"error": "'abc' is not a valid
// floating point value."} (the error box's text).
std::string PageLinkJson(std::string_view pageLocation, std::string_view schoolAddress, std::string_view mass,
                         std::string_view stiffness, std::string_view displacement, bool slow,
                         std::string_view decimalSeparator);

} // namespace vlnoska
