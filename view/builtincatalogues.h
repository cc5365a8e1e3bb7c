#pragma once

#include <span>
#include <string_view>

// The catalogues built into the program: for each language of
// translations/CMakeLists.txt, the bytes that lrelease compiled from its .ts
// file, embedded by the build (cmake/catalogues.cmake writes the definition).
namespace vlnoska {

struct EmbeddedCatalogue {
    std::string_view language; // as the catalogue's file is named: "cs" for vlnoska_cs.ts
    std::span<const unsigned char> qm;
};

std::span<const EmbeddedCatalogue> BuiltinCatalogues();

} // namespace vlnoska
