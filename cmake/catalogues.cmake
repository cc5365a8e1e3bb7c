# The interface's catalogues, built into a program: each language's .ts file
# compiled by Qt's lrelease (Debian's qt6-l10n-tools) into the .qm form that
# view/catalogue.h reads, and the bytes embedded into a C++ source that
# defines a function giving them (see view/builtincatalogues.h):
#
#   vlnoska_add_catalogues(TARGET FUNCTION NAME CATALOGUES lang file.ts [lang file.ts]...)
#
# makes the static library TARGET with `std::span<const EmbeddedCatalogue>
# vlnoska::NAME()`, the languages in the order given. lrelease runs on the
# host in every build (a cross build too: a .qm file is the same everywhere);
# an unfinished translation is left out (its text stays English).

find_program(VLNOSKA_LRELEASE lrelease PATHS /usr/lib/qt6/bin NO_CMAKE_FIND_ROOT_PATH)
if(NOT VLNOSKA_LRELEASE)
  message(FATAL_ERROR "lrelease not found (Debian: qt6-l10n-tools): it compiles the interface's catalogues")
endif()

function(vlnoska_add_catalogues target)
  cmake_parse_arguments(arg "" "FUNCTION" "CATALOGUES" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(qm_files)
  set(entries)
  set(pairs ${arg_CATALOGUES})
  while(pairs)
    list(POP_FRONT pairs language ts)
    get_filename_component(ts ${ts} ABSOLUTE)
    set(qm ${dir}/${language}.qm)
    add_custom_command(
      OUTPUT ${qm}
      COMMAND ${VLNOSKA_LRELEASE} -silent -nounfinished ${ts} -qm ${qm}
      DEPENDS ${ts}
      COMMENT "Compiling the ${language} catalogue"
      VERBATIM)
    list(APPEND qm_files ${qm})
    list(APPEND entries "${language}=${qm}")
  endwhile()
  set(source ${dir}/${target}.cpp)
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} "-DENTRIES=${entries}" -DFUNCTION=${arg_FUNCTION} -DOUTPUT=${source}
            -P ${PROJECT_SOURCE_DIR}/cmake/embedcatalogues.cmake
    DEPENDS ${qm_files} ${PROJECT_SOURCE_DIR}/cmake/embedcatalogues.cmake
    COMMENT "Embedding the catalogues of ${target}"
    VERBATIM)
  add_library(${target} STATIC ${source})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
