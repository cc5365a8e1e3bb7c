# Writes a C++ source that embeds compiled catalogues (.qm files), run by the
# build (see catalogues.cmake):
#   cmake "-DENTRIES=cs=/path/cs.qm;..." -DFUNCTION=BuiltinCatalogues -DOUTPUT=file.cpp -P embedcatalogues.cmake
foreach(var ENTRIES FUNCTION OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "embedcatalogues.cmake: -D${var}=... is missing")
  endif()
endforeach()
set(arrays "")
set(table "")
set(index 0)
foreach(entry IN LISTS ENTRIES)
  string(REGEX MATCH "^([^=]+)=(.*)$" matched "${entry}")
  set(language ${CMAKE_MATCH_1})
  file(READ ${CMAKE_MATCH_2} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Sixteen bytes to a line.
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "// ${language}\nconst unsigned char catalogue${index}[] = {\n    ${bytes}\n};\n")
  string(APPEND table "    {\"${language}\", catalogue${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
  message(FATAL_ERROR "embedcatalogues.cmake: no catalogue to embed")
endif()
set(text "// Written by the build (cmake/embedcatalogues.cmake): do not edit.
#include \"view/builtincatalogues.h\"

namespace vlnoska {

namespace {

${arrays}
const EmbeddedCatalogue catalogues[] = {
${table}};

} // namespace

std::span<const EmbeddedCatalogue> ${FUNCTION}()
{
    return catalogues;
}

} // namespace vlnoska
")
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
