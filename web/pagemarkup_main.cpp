// vlnoska-page-markup TEMPLATE OUT SCRIPT...: writes the page's index.html
// from its template, the interface's model (PageMarkup) and the page's
// scripts, joined in the order given into the one module script. Run by the
// build (under node, as a WebAssembly build's programs are).
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "web/pagemarkup.h"

namespace {

std::string ReadAll(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: vlnoska-page-markup TEMPLATE OUT SCRIPT...\n";
        return 2;
    }
    try {
        std::string script;
        for (int i = 3; i < argc; ++i)
            script += ReadAll(argv[i]) + (i + 1 < argc ? "\n" : "");
        const std::string page = vlnoska::PageMarkup::Page(ReadAll(argv[1]), script);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << page;
        out.close();
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "vlnoska-page-markup: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
