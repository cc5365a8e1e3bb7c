#include <iostream>
#include <string>
#include <vector>

#include "tools/simcli.h"

// vlnoska-sim: the oscillator on the command line; see RunSimCli.
int main(int argc, char** argv)
{
    const std::string separator = vlnoska::LocaleDecimalSeparator();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return vlnoska::RunSimCli(args, std::cout, std::cerr, separator);
}
