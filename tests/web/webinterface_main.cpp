// web-interface: prints the interface's model as JSON (InterfaceJson), for
// the page's browser tests to hold the page's DOM against it.
#include <iostream>

#include "web/pageprotocol.h"

int main()
{
    std::cout << vlnoska::InterfaceJson() << "\n";
    return 0;
}
