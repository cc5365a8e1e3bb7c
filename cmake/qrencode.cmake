# The QR code library (libqrencode, LGPL 2.1 or later) as the target
# vlnoska_qrencode. A native build links Debian's libqrencode (libqrencode-dev);
# a cross build (WebAssembly, Windows, aarch64) compiles the library's own C
# sources from Debian's source package of the same version, which
# scripts/qrencode-source.sh fetches and names:
#   -DVLNOSKA_QRENCODE_SOURCE=$(scripts/qrencode-source.sh | tail -n 1)
# On Windows the library is a DLL beside the programs (libqrencode.dll), so
# that it can be replaced as its licence allows; elsewhere it is linked in.

if(NOT CMAKE_CROSSCOMPILING AND NOT VLNOSKA_QRENCODE_SOURCE)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(VLNOSKA_QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
  add_library(vlnoska_qrencode INTERFACE)
  target_link_libraries(vlnoska_qrencode INTERFACE PkgConfig::VLNOSKA_QRENCODE)
  return()
endif()

if(NOT EXISTS "${VLNOSKA_QRENCODE_SOURCE}/qrencode.h")
  message(FATAL_ERROR "A cross build compiles libqrencode from its source: give its folder with "
                      "-DVLNOSKA_QRENCODE_SOURCE=$(scripts/qrencode-source.sh | tail -n 1) "
                      "(now \"${VLNOSKA_QRENCODE_SOURCE}\")")
endif()
file(STRINGS "${VLNOSKA_QRENCODE_SOURCE}/CMakeLists.txt" qrencode_project REGEX "^project\\(QRencode VERSION ")
string(REGEX MATCH "([0-9]+)\\.([0-9]+)\\.([0-9]+)" qrencode_version "${qrencode_project}")
set(qrencode_major "${CMAKE_MATCH_1}")
set(qrencode_minor "${CMAKE_MATCH_2}")
set(qrencode_micro "${CMAKE_MATCH_3}")
if(NOT qrencode_version)
  message(FATAL_ERROR "${VLNOSKA_QRENCODE_SOURCE}/CMakeLists.txt does not say libqrencode's version")
endif()

enable_language(C)
set(qrencode_sources)
foreach(file qrencode.c qrinput.c bitstream.c qrspec.c rsecc.c split.c mask.c mqrspec.c mmask.c)
  list(APPEND qrencode_sources ${VLNOSKA_QRENCODE_SOURCE}/${file})
endforeach()
if(WIN32)
  add_library(vlnoska_qrencode SHARED ${qrencode_sources})
  set_target_properties(vlnoska_qrencode PROPERTIES OUTPUT_NAME qrencode PREFIX lib
                                                    WINDOWS_EXPORT_ALL_SYMBOLS ON)
  install(FILES $<TARGET_FILE:vlnoska_qrencode> DESTINATION ${CMAKE_INSTALL_BINDIR})
else()
  add_library(vlnoska_qrencode STATIC ${qrencode_sources})
endif()
# The definitions the library's own build gives it (no threads: the program
# encodes on one thread; no iconv, PNG or SDL: only the encoder is built).
target_compile_definitions(vlnoska_qrencode PRIVATE
  MAJOR_VERSION=${qrencode_major} MINOR_VERSION=${qrencode_minor} MICRO_VERSION=${qrencode_micro}
  VERSION="${qrencode_version}" STATIC_IN_RELEASE=static HAVE_STRDUP=1)
# Its code is its own: the project's warnings (errors in the test command) are
# not applied to it.
target_compile_options(vlnoska_qrencode PRIVATE -w)
target_include_directories(vlnoska_qrencode SYSTEM PUBLIC ${VLNOSKA_QRENCODE_SOURCE})
