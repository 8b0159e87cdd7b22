# Installs the build into a fresh staging prefix and checks what a desktop would find there: the
# program (and the console solver beside it), and a desktop entry, metainfo and icon that name it
# and each other and validate, and the MIME type of the polynomial file that the entry opens.
# and the programs' man pages, where they were written.
#   cmake -DBUILD_DIR=… -DSTAGE=… -DAPP_ID=… -DBINDIR=… -DDATADIR=… -DMANDIR=… -DMAN_PAGES=…
#       -P checkinstall.cmake
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result})")
endif()

set(program ${STAGE}/${BINDIR}/polyroots)
set(console ${STAGE}/${BINDIR}/polyroots-solve)
set(desktop ${STAGE}/${DATADIR}/applications/${APP_ID}.desktop)
set(metainfo ${STAGE}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
set(icon ${STAGE}/${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg)
set(mime ${STAGE}/${DATADIR}/mime/packages/${APP_ID}.xml)
set(pages "")
foreach(page ${MAN_PAGES})
    list(APPEND pages ${STAGE}/${MANDIR}/man1/${page})
endforeach()
foreach(file ${program} ${console} ${desktop} ${metainfo} ${icon} ${mime} ${pages})
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
file(GLOB_RECURSE installed RELATIVE ${STAGE} ${STAGE}/*)
# The library, its headers and the Python module are checked by tests/library.
list(FILTER installed EXCLUDE REGEX "^(include|lib)/")
list(LENGTH installed count)
list(LENGTH pages pageCount)
math(EXPR expected "6 + ${pageCount}")
if(NOT count EQUAL expected)
    message(FATAL_ERROR
        "expected the two programs, four desktop files and ${pageCount} man pages, got: ${installed}")
endif()
file(STRINGS ${desktop} execLine REGEX "^Exec=")
file(STRINGS ${desktop} iconLine REGEX "^Icon=")
file(STRINGS ${desktop} classLine REGEX "^StartupWMClass=")
if(NOT execLine STREQUAL "Exec=polyroots %f" OR NOT iconLine STREQUAL "Icon=${APP_ID}")
    message(FATAL_ERROR "desktop entry names another program or icon: ${execLine}, ${iconLine}")
endif()
# The window class that the toolkit gives the program's windows: its application name.
if(NOT classLine STREQUAL "StartupWMClass=polyroots")
    message(FATAL_ERROR "desktop entry names another window class: ${classLine}")
endif()
file(READ ${metainfo} component)
if(NOT component MATCHES "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
    message(FATAL_ERROR "metainfo does not launch ${APP_ID}.desktop")
endif()
if(NOT component MATCHES "<binary>polyroots</binary>")
    message(FATAL_ERROR "metainfo does not provide the polyroots binary")
endif()

foreach(check "desktop-file-validate;${desktop}" "appstreamcli;validate-tree;--no-net;${STAGE}")
    execute_process(COMMAND ${check} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${check} failed (${result})")
    endif()
endforeach()

# The entry's MIME type is the one the package defines, and a MIME database built from the
# package alone, outside the staging tree, maps *.poly to it: the package parses.
file(STRINGS ${desktop} mimeLine REGEX "^MimeType=")
file(READ ${mime} package)
if(NOT mimeLine MATCHES "^MimeType=([^;]+);$")
    message(FATAL_ERROR "desktop entry names no one MIME type: ${mimeLine}")
endif()
set(type ${CMAKE_MATCH_1})
if(NOT package MATCHES "<mime-type type=\"${type}\">")
    message(FATAL_ERROR "desktop entry's ${type} is not the installed MIME type")
endif()
set(database ${STAGE}-mime)
file(REMOVE_RECURSE ${database})
file(COPY ${STAGE}/${DATADIR}/mime/packages DESTINATION ${database})
execute_process(COMMAND update-mime-database ${database} RESULT_VARIABLE result
    ERROR_VARIABLE errors)
file(STRINGS ${database}/globs2 globs REGEX ":\\*\\.poly$")
# It notes on stderr that the folder is not one the desktop searches: only the globs tell.
if(NOT result EQUAL 0 OR NOT globs MATCHES ":${type}:")
    message(FATAL_ERROR "update-mime-database (${result}) does not map *.poly to ${type}: ${errors}")
endif()
