#include "app/commandline.h"

#include "view/setuplink.h"
#include "view/setupnumber.h"
#include "view/uitext.h"

namespace vlnoska {

namespace {

constexpr UiText HelpText
    = VLNOSKA_TEXT("vlnoska command line",
                   "Usage: vlnoska [--mass T] [--stiffness T] [--displacement T] [--slow] [LINK] [Qt options]\n"
                   "\n"
                   "Opens the window of the mass on a spring: type the mass m [kg], the stiffness\n"
                   "k [N/m] and the initial displacement x [m], press Start, and watch x over t on\n"
                   "the chart and the spring beside it; Stop ends the run, Clear empties the chart.\n"
                   "\n"
                   "  --mass T          the mass field's text, as you would type it (default 1)\n"
                   "  --stiffness T     the stiffness field's text (default 1)\n"
                   "  --displacement T  the initial displacement field's text (default 15)\n"
                   "  --slow            tick \"pomalu\"\n"
                   "  LINK              a link to a setup (Copy link to this setup, in the chart's\n"
                   "                    menu): the fields show its numbers; the options above win\n"
                   "  --help            show this text\n"
                   "  --version         show the version\n"
                   "\n"
                   "The texts use your locale's decimal separator (0,5 where it is a comma). A\n"
                   "setup that cannot be used is said on standard error, and the window opens with\n"
                   "its own values; nothing starts until you press Start. Other arguments are Qt's\n"
                   "options (for example -platform NAME) or are ignored.\n");

constexpr UiText UnknownOption = VLNOSKA_TEXT("Command line", "“%1” is no option of Vlnoska's and is ignored.");

std::string Fill(const UiText& text, std::string_view value)
{
    std::string out = Translate(text);
    if (const std::size_t at = out.find("%1"); at != std::string::npos)
        out.replace(at, 2, value);
    return out;
}

} // namespace

std::optional<int> RunInfoOption(std::span<const char* const> args, std::ostream& out, std::string_view version)
{
    for (const char* arg : args) {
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

SetupOptions ReadSetupOptions(std::span<const char* const> args, std::string_view decimalSeparator)
{
    SetupOptions out;
    SetupTexts& setup = out.setup;
    struct Field {
        std::string_view option;
        SetupItem item;
        std::optional<std::string> SetupTexts::*text;
    };
    static constexpr Field Fields[] = {
        {"--mass", SetupItem::Mass, &SetupTexts::mass},
        {"--stiffness", SetupItem::Stiffness, &SetupTexts::stiffness},
        {"--displacement", SetupItem::Displacement, &SetupTexts::displacement},
    };
    const auto problem = [&out](SetupProblem::Kind kind, std::string_view text) {
        out.problems.push_back(SetupProblem{kind, SetupItem::Mass, std::string(text), {}});
    };

    std::optional<std::string> link;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i] != nullptr ? args[i] : "";
        // A link never starts with "-": "--mass=0,5#" is the option's text.
        const bool isLink = optionsEnded
            || (!arg.starts_with('-')
                && (arg.find('#') != std::string_view::npos || arg.find("://") != std::string_view::npos));
        if (isLink) {
            if (link)
                problem(SetupProblem::Kind::SecondLink, arg);
            else
                link = std::string(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--slow") {
            setup.slow = true;
            continue;
        }
        if (arg == "--help" || arg == "--version")
            continue; // answered before the window, never here
        const Field* field = nullptr;
        std::optional<std::string_view> text;
        for (const Field& f : Fields) {
            if (arg == f.option) {
                field = &f;
                if (i + 1 < args.size() && args[i + 1] != nullptr)
                    text = args[++i];
            } else if (arg.starts_with(f.option) && arg.substr(f.option.size()).starts_with('=')) {
                field = &f;
                text = arg.substr(f.option.size() + 1);
            }
        }
        if (field == nullptr) {
            if (arg.starts_with('-'))
                out.unknown.emplace_back(arg);
            continue;
        }
        if (!text) {
            problem(SetupProblem::Kind::MissingValue, field->option);
            continue;
        }
        if (setup.*(field->text))
            problem(SetupProblem::Kind::GivenTwice, field->option);
        const SetupNumber number = ReadSetupNumber(field->item, *text, decimalSeparator);
        if (number.problem)
            out.problems.push_back(*number.problem);
        setup.*(field->text) = std::string(*text);
    }

    if (link) {
        const SetupReading reading = ReadSetupAddress(*link);
        out.problems.insert(out.problems.end(), reading.problems.begin(), reading.problems.end());
        const auto fromLink = [&](std::optional<std::string>& text, const std::optional<double>& value) {
            if (!text && value)
                text = SetupFieldText(*value, decimalSeparator);
        };
        fromLink(setup.mass, reading.mass);
        fromLink(setup.stiffness, reading.stiffness);
        fromLink(setup.displacement, reading.displacement);
        if (!setup.slow)
            setup.slow = reading.slow;
    }
    if (!out.problems.empty())
        setup = SetupTexts();
    return out;
}

void ReportSetupOptions(const SetupOptions& options, std::ostream& err)
{
    for (const std::string& option : options.unknown)
        err << "vlnoska: " << Fill(UnknownOption, ShownOutsideText(option)) << '\n';
    if (!options.problems.empty())
        err << "vlnoska: " << SetupProblemsMessage(options.problems, SetupFallback::Defaults) << '\n';
    err.flush();
}

} // namespace vlnoska
