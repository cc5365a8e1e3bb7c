/*
 * Turns a shared setup into JSON in both directions: a link's fragment into the texts of the
 * fields, and the fields' texts into a link. The setup core reads the values and words the
 * problems; the code here shapes the answer and keeps nothing between calls.
 */
#include "web/pageshare.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/errors.h"
#include "platform/core/messagetext.h"
#include "view/setuplink.h"

namespace vlnoska {

namespace {

nlohmann::json Field(const std::optional<double>& value, std::string_view separator)
{
    return value ? nlohmann::json(SetupFieldText(*value, separator)) : nlohmann::json(nullptr);
}

} // namespace

std::string PageSetupJson(std::string_view fragment, std::string_view decimalSeparator, bool atStartup)
{
    const SetupReading reading = ReadSetupFragment(fragment);
    nlohmann::json out;
    out["carries"] = reading.carriesSetup;
    out["mass"] = Field(reading.mass, decimalSeparator);
    out["stiffness"] = Field(reading.stiffness, decimalSeparator);
    out["displacement"] = Field(reading.displacement, decimalSeparator);
    // Tests whether the link speaks of the slow mode, not whether it is on: an absent value gives
    // null, a present false gives false.
    out["slow"] = reading.slow ? nlohmann::json(*reading.slow) : nlohmann::json(nullptr);
    out["message"] = reading.problems.empty()
        ? std::string()
        : SetupProblemsMessage(reading.problems, atStartup ? SetupFallback::Defaults : SetupFallback::Unchanged);
    // Texts from outside may hold anything: bytes that are no UTF-8 are
    // written as U+FFFD, never passed on.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string PageLinkJson(std::string_view pageLocation, std::string_view schoolAddress, std::string_view mass,
                         std::string_view stiffness, std::string_view displacement, bool slow,
                         std::string_view decimalSeparator)
{
    nlohmann::json out;
    try {
        const SetupValues setup = ReadFieldSetup(mass, stiffness, displacement, slow, decimalSeparator);
        // The right side is evaluated before out["link"] makes its key, so a throw leaves the
        // answer with "error" alone.
        out["link"] = SetupLink(SetupLinkBase(pageLocation, schoolAddress), setup);
    } catch (const Error&) {
        out["error"] = ErrorBoxText(ErrorMessage(std::current_exception()));
    }
    // The default handler would throw on bytes that are no UTF-8, and no try surrounds this line.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace vlnoska
