#include <iostream>
#include <string>
#include <vector>

#include "platform/core/systemlanguages.h"
#include "tools/simcli.h"
#include "view/uilanguage.h"

// vlnoska-sim: the oscillator on the command line, its texts in the user's
// language; see RunSimCli.
int main(int argc, char** argv)
{
    vlnoska::SetLanguage(vlnoska::ChooseLanguage(vlnoska::SystemLanguages()));
    const std::string separator = vlnoska::LocaleDecimalSeparator();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return vlnoska::RunSimCli(args, std::cout, std::cerr, separator);
}
