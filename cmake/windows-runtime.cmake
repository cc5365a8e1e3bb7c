# What the Windows programs need beside them, for a build with Qt for Windows
# (MinGW-w64): the Qt DLLs, the platform and style plugins, Qt's own
# catalogues of the languages the program speaks (its message boxes' buttons
# in the user's language), the MinGW runtime DLLs that the Qt DLLs link, and
# the fonts the programs register at start (platform/shell/bundledfonts.h). The build copies them into <build>/bin, so
# that the folder runs as it is (under Wine too); `cmake --install` puts what
# vlnoska.exe, vlnoska-sim.exe and vlnoska-snapshot.exe need beside them in
# <prefix>/bin, and nothing for the tests (Qt6Test.dll stays in the build).
#
#   <bin>/Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll (Qt6Test.dll)
#   <bin>/libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll
#   <bin>/platforms/qwindows.dll qoffscreen.dll qminimal.dll
#   <bin>/styles/qwindowsvistastyle.dll
#   <bin>/translations/qtbase_cs.qm (one for each language but English)
#   <bin>/fonts/Liberation*.ttf DejaVuSans*.ttf and their licences
#   <bin>/licences/ the licences of Qt and of the MinGW runtime, and where
#                   their source is

set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

# The Qt DLLs of the modules the programs link.
set(vlnoska_qt_dlls)
foreach(module Core Gui Widgets PrintSupport)
  list(APPEND vlnoska_qt_dlls $<TARGET_FILE:Qt6::${module}>)
endforeach()

# The platforms: windows on a desktop, offscreen for vlnoska-snapshot.exe and
# the tests, minimal for a program that draws nowhere. The style of Windows 10
# and 11 (the plain "windows" style is built into Qt6Widgets).
set(vlnoska_qt_platforms $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>
                         $<TARGET_FILE:Qt6::QMinimalIntegrationPlugin>)
set(vlnoska_qt_styles $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)

# Qt's catalogues of the languages of translations/CMakeLists.txt, from
# Debian's qt6-translations-l10n (of the same Qt version as the kit; a
# catalogue is the same file on every platform). app/systemlanguage.cpp
# looks for them in "translations" beside the program.
set(VLNOSKA_QT_TRANSLATION_DIRS /usr/share/qt6/translations
    CACHE STRING "Where Qt's own catalogues (qtbase_<language>.qm) that a Windows build ships are found")
set(vlnoska_qt_catalogues)
foreach(language IN LISTS VLNOSKA_LANGUAGES)
  if(language STREQUAL "en")
    continue()
  endif()
  find_file(VLNOSKA_QT_CATALOGUE_${language} qtbase_${language}.qm PATHS ${VLNOSKA_QT_TRANSLATION_DIRS}
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT VLNOSKA_QT_CATALOGUE_${language})
    message(FATAL_ERROR "qtbase_${language}.qm not found in ${VLNOSKA_QT_TRANSLATION_DIRS} (Debian: qt6-translations-l10n)")
  endif()
  list(APPEND vlnoska_qt_catalogues ${VLNOSKA_QT_CATALOGUE_${language}})
endforeach()

# The MinGW runtime of the compiler that built the kit (posix threads): the
# programs link it statically, the Qt DLLs as DLLs.
set(vlnoska_mingw_dlls)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE path
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is: the Qt DLLs need it beside them")
  endif()
  get_filename_component(path "${path}" REALPATH)
  list(APPEND vlnoska_mingw_dlls ${path})
endforeach()

# The fonts: Liberation Sans (the window and the chart) and Serif (the
# equations), DejaVu Sans (the default face elsewhere, as fontconfig gives it on
# Debian), from Debian's fonts-liberation2 and fonts-dejavu-core.
# (VLNOSKA_FONT_DIRS, the top CMakeLists.txt, says where they are found.)
set(vlnoska_fonts)
foreach(font LiberationSans-Regular LiberationSans-Bold LiberationSans-Italic LiberationSans-BoldItalic
             LiberationSerif-Regular LiberationSerif-Italic DejaVuSans DejaVuSans-Bold)
  find_file(VLNOSKA_FONT_${font} ${font}.ttf PATHS ${VLNOSKA_FONT_DIRS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT VLNOSKA_FONT_${font})
    message(FATAL_ERROR "${font}.ttf not found in ${VLNOSKA_FONT_DIRS} (Debian: fonts-liberation2, fonts-dejavu-core)")
  endif()
  list(APPEND vlnoska_fonts ${VLNOSKA_FONT_${font}})
endforeach()
# The fonts' licences go with them.
set(vlnoska_font_licences)
foreach(package fonts-liberation2 fonts-dejavu-core)
  set(copyright /usr/share/doc/${package}/copyright)
  if(EXISTS ${copyright})
    configure_file(${copyright} ${CMAKE_BINARY_DIR}/font-licences/${package}-copyright.txt COPYONLY)
    list(APPEND vlnoska_font_licences ${CMAKE_BINARY_DIR}/font-licences/${package}-copyright.txt)
  endif()
endforeach()

# The Qt DLLs are under the LGPL and the MinGW runtime DLLs under their own
# licences: whoever hands the folder on must hand their licences on with it,
# and say where the source of this Qt is. Debian's copyright files list every
# part's licence (Qt's bundled zlib, libpng, pcre2, FreeType and HarfBuzz too).
set(vlnoska_licence_dir ${CMAKE_BINARY_DIR}/licences)
set(vlnoska_licences)
foreach(pair "libqt6core6/copyright;Qt-copyright.txt" "gcc-mingw-w64-base/copyright;gcc-runtime-copyright.txt"
             "mingw-w64-x86-64-dev/copyright;mingw-w64-copyright.txt")
  list(GET pair 0 from)
  list(GET pair 1 to)
  if(NOT EXISTS /usr/share/doc/${from})
    message(FATAL_ERROR "/usr/share/doc/${from} is missing: the Windows folder must carry that licence")
  endif()
  configure_file(/usr/share/doc/${from} ${vlnoska_licence_dir}/${to} COPYONLY)
  list(APPEND vlnoska_licences ${vlnoska_licence_dir}/${to})
endforeach()
foreach(licence LGPL-3 GPL-3 GPL-2)
  configure_file(/usr/share/common-licenses/${licence} ${vlnoska_licence_dir}/${licence}.txt COPYONLY)
  list(APPEND vlnoska_licences ${vlnoska_licence_dir}/${licence}.txt)
endforeach()
# scripts/qt-windows.sh stamps its kit with the Debian version of the source
# it built (the stamp's first word).
set(vlnoska_qt_source "qt6-base of Qt ${Qt6_VERSION}")
get_filename_component(vlnoska_kit "${Qt6_DIR}/../../.." ABSOLUTE)
if(EXISTS ${vlnoska_kit}/vlnoska-kit.stamp)
  file(READ ${vlnoska_kit}/vlnoska-kit.stamp vlnoska_kit_stamp)
  string(REGEX MATCH "^[^ ]+" vlnoska_kit_version "${vlnoska_kit_stamp}")
  set(vlnoska_qt_source "qt6-base ${vlnoska_kit_version} (apt-get source qt6-base=${vlnoska_kit_version})")
endif()
set(vlnoska_qt_source_note "The Qt ${Qt6_VERSION} DLLs and plugins of this folder are Qt's own, unmodified,
built for Windows with MinGW-w64 by Vlnoska's scripts/qt-windows.sh from
Debian's source package ${vlnoska_qt_source}.
Qt is under the GNU LGPL version 3 (LGPL-3.txt, which adds to GPL-3.txt) or the
GNU GPL version 2 (GPL-2.txt); Qt-copyright.txt lists the licences of all its
parts. You may replace these DLLs with your own build of the same Qt version.
libstdc++-6.dll and libgcc_s_seh-1.dll are GCC's runtime, under the GPL with
the GCC Runtime Library Exception (gcc-runtime-copyright.txt);
libwinpthread-1.dll is MinGW-w64's, under the licences in
mingw-w64-copyright.txt.
")
string(REPLACE "\n" "\r\n" vlnoska_qt_source_note "${vlnoska_qt_source_note}")
file(WRITE ${vlnoska_licence_dir}/README.txt "${vlnoska_qt_source_note}")
list(APPEND vlnoska_licences ${vlnoska_licence_dir}/README.txt)

# The test programs also load Qt6Test.dll.
set(vlnoska_test_dlls)
if(VLNOSKA_BUILD_TESTS)
  set(vlnoska_test_dlls $<TARGET_FILE:Qt6::Test>)
endif()

add_custom_target(vlnoska_windows_runtime ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/platforms ${bin}/styles ${bin}/translations ${bin}/fonts
          ${bin}/licences
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${vlnoska_qt_dlls} ${vlnoska_test_dlls} ${vlnoska_mingw_dlls} ${bin}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${vlnoska_qt_platforms} ${bin}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${vlnoska_qt_styles} ${bin}/styles
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${vlnoska_qt_catalogues} ${bin}/translations
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${vlnoska_fonts} ${vlnoska_font_licences} ${bin}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${vlnoska_licences} ${bin}/licences
  COMMENT "Qt DLLs, plugins, Qt's catalogues, MinGW runtime and fonts beside the programs in ${bin}"
  VERBATIM)

install(FILES ${vlnoska_qt_dlls} ${vlnoska_mingw_dlls} DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${vlnoska_qt_platforms} DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
install(FILES ${vlnoska_qt_styles} DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
install(FILES ${vlnoska_qt_catalogues} DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)
install(FILES ${vlnoska_fonts} ${vlnoska_font_licences} DESTINATION ${CMAKE_INSTALL_BINDIR}/fonts)
install(FILES ${vlnoska_licences} DESTINATION ${CMAKE_INSTALL_BINDIR}/licences)
