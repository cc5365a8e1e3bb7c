/*
 * Answers the first argument that is exactly --help or --version and reports the exit status; with
 * neither, it returns nothing and writes nothing.
 */
#include "app/commandline.h"

#include "view/uitext.h"

namespace vlnoska {

namespace {

constexpr UiText HelpText
    = VLNOSKA_TEXT("vlnoska command line",
                   "Usage: vlnoska [Qt options]\n"
                   "\n"
                   "Opens the window of the mass on a spring: type the mass m [kg], the stiffness\n"
                   "k [N/m] and the initial displacement x [m], press Start, and watch x over t on\n"
                   "the chart and the spring beside it; Stop ends the run, Clear empties the chart.\n"
                   "\n"
                   "  --help     show this text\n"
                   "  --version  show the version\n"
                   "\n"
                   "Other arguments are Qt's options (for example -platform NAME) or are ignored.\n");

} // namespace

std::optional<int> RunInfoOption(std::span<const char* const> args, std::ostream& out, std::string_view version)
{
    // For "-platform x --version --help" the first two arguments are passed over, --version
    // prints, and the return below keeps --help from being reached.
    for (const char* arg : args) {
        // A string_view must not be built from a null pointer, so a null argument counts as empty
        // and matches no option.
        const std::string_view option = arg != nullptr ? arg : "";
        if (option == "--help")
            out << Translate(HelpText);
        else if (option == "--version")
            out << "vlnoska " << version << '\n';
        else
            continue;
        return out.flush() ? 0 : 1;
    }
    return std::nullopt;
}

} // namespace vlnoska
