# Writes the page's service worker from its template, and the list of the
# page's files (the worker included) for scripts/web.sh --dist. Run by the
# build after the page's files are in place:
#   cmake -DPAGE_DIR=DIR -DPAGE_FILES=a,b,... -DVERSION=1.0.0 -DTEMPLATE=page/sw.js
#         -DLIST=FILE -P writeworker.cmake
# The cache's name carries the version and the first 16 hex digits of a
# SHA-256 over the files' names and contents, e.g. vlnoska-1.0.0-3f2a9c0d41b7e865:
# any change of a file gives a new name.
foreach(var PAGE_DIR PAGE_FILES VERSION TEMPLATE LIST)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "writeworker.cmake: -D${var}=... is missing")
  endif()
endforeach()
string(REPLACE "," ";" files "${PAGE_FILES}")
set(digests "")
set(quoted "")
foreach(file IN LISTS files)
  if(NOT EXISTS ${PAGE_DIR}/${file})
    message(FATAL_ERROR "writeworker.cmake: the page has no ${file} in ${PAGE_DIR}")
  endif()
  file(SHA256 ${PAGE_DIR}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 hash "${digests}")
string(SUBSTRING ${hash} 0 16 VLNOSKA_PAGE_HASH)
set(VLNOSKA_PAGE_VERSION ${VERSION})
list(JOIN quoted ", " VLNOSKA_PAGE_FILES)
configure_file(${TEMPLATE} ${PAGE_DIR}/sw.js @ONLY)
list(APPEND files sw.js)
list(JOIN files "\n" lines)
file(WRITE ${LIST}.new "${lines}\n")
file(COPY_FILE ${LIST}.new ${LIST} ONLY_IF_DIFFERENT)
file(REMOVE ${LIST}.new)
