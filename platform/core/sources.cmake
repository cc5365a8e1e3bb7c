# The sources of vlnoska_platform_core, relative to this folder: the one list
# that the main build and the fuzzer (tests/platform/core/fuzz, a project of
# its own) both compile.
set(VLNOSKA_PLATFORM_CORE_SOURCES
  decimaltoextended.cpp
  errors.cpp
  extendedfunctions.cpp
  messagetext.cpp
  shortestdecimal.cpp
  shortestdouble.cpp
  softextended.cpp
  strtofloat.cpp
  systemlanguages.cpp
  systemmemory.cpp
)
