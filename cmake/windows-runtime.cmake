# What the Windows programs need beside them, for a build with Qt for Windows
# (MinGW-w64): the Qt DLLs, the platform and style plugins, the MinGW runtime
# DLLs that the Qt DLLs link, and the fonts the programs register at start
# (platform/shell/bundledfonts.h). The build copies them into <build>/bin, so
# that the folder runs as it is (under Wine too); `cmake --install` puts what
# vlnoska.exe, vlnoska-sim.exe and vlnoska-snapshot.exe need beside them in
# <prefix>/bin, and nothing for the tests (Qt6Test.dll stays in the build).
#
#   <bin>/Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll (Qt6Test.dll)
#   <bin>/libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll
#   <bin>/platforms/qwindows.dll qoffscreen.dll qminimal.dll
#   <bin>/styles/qwindowsvistastyle.dll
#   <bin>/fonts/Liberation*.ttf DejaVuSans*.ttf and their licences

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
set(VLNOSKA_FONT_DIRS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/dejavu
    CACHE STRING "Where the fonts that a Windows build ships are found")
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

# The test programs also load Qt6Test.dll.
set(vlnoska_test_dlls)
if(VLNOSKA_BUILD_TESTS)
  set(vlnoska_test_dlls $<TARGET_FILE:Qt6::Test>)
endif()

add_custom_target(vlnoska_windows_runtime ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/platforms ${bin}/styles ${bin}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${vlnoska_qt_dlls} ${vlnoska_test_dlls} ${vlnoska_mingw_dlls} ${bin}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${vlnoska_qt_platforms} ${bin}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${vlnoska_qt_styles} ${bin}/styles
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${vlnoska_fonts} ${vlnoska_font_licences} ${bin}/fonts
  COMMENT "Qt DLLs, plugins, MinGW runtime and fonts beside the programs in ${bin}"
  VERBATIM)

install(FILES ${vlnoska_qt_dlls} ${vlnoska_mingw_dlls} DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${vlnoska_qt_platforms} DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
install(FILES ${vlnoska_qt_styles} DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
install(FILES ${vlnoska_fonts} ${vlnoska_font_licences} DESTINATION ${CMAKE_INSTALL_BINDIR}/fonts)
