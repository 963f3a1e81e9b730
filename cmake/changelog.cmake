# The release's version, date and maker, read from the newest entry of
# debian/changelog: the one place they are written (dch writes them there).
#   LOTTO_VERSION       1.0.0
#   LOTTO_RELEASE_DATE  2026-12-15, as AppStream and the manual give it
#   LOTTO_VENDOR        the maintainer's name, for Windows' version data
# Run as a script (cmake -DLOTTO_CHANGELOG=FILE -P changelog.cmake), it reads
# FILE and prints the three, one a line.
if(NOT LOTTO_CHANGELOG)
    set(LOTTO_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
endif()
if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LOTTO_CHANGELOG})
endif()
file(STRINGS ${LOTTO_CHANGELOG} changelog_head LIMIT_COUNT 1)
file(STRINGS ${LOTTO_CHANGELOG} changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
# The version, with or without a Debian revision (1.0.0 or 1.0.0-1).
if(NOT changelog_head MATCHES "^[a-z0-9.+-]+ \\(([0-9]+\\.[0-9]+\\.[0-9]+)(-[^)]+)?\\) ")
    message(FATAL_ERROR "debian/changelog: the newest entry's version is not MAJOR.MINOR.PATCH: ${changelog_head}")
endif()
set(LOTTO_VERSION ${CMAKE_MATCH_1})
# " -- Name <mail>  Tue, 15 Dec 2026 00:00:00 +0000" (RFC 2822, as dch writes it)
if(NOT changelog_trailer MATCHES "^ -- ([^<]+[^< ]) <[^>]+>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "debian/changelog: the newest entry's sign-off line does not parse: ${changelog_trailer}")
endif()
set(LOTTO_VENDOR "${CMAKE_MATCH_1}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_3} month)
if(month LESS 0)
    message(FATAL_ERROR "debian/changelog: no such month: ${CMAKE_MATCH_3}")
endif()
math(EXPR month "${month} + 1")
math(EXPR day "${CMAKE_MATCH_2}")
foreach(part month day)
    if(${part} LESS 10)
        set(${part} 0${${part}})
    endif()
endforeach()
set(LOTTO_RELEASE_DATE ${CMAKE_MATCH_4}-${month}-${day})
if(CMAKE_SCRIPT_MODE_FILE)
    message("${LOTTO_VERSION}\n${LOTTO_RELEASE_DATE}\n${LOTTO_VENDOR}")
endif()
unset(months)
unset(changelog_head)
unset(changelog_trailer)
