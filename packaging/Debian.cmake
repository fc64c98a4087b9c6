# SPDX-License-Identifier: MIT
# The Debian package, okurimo_<version>-<release>_<arch>.deb, made by `cpack -G DEB` in a Release
# build (scripts/package). The libraries come from dpkg-shlibdeps; the fonts and Qt's Japanese
# texts are what the Japanese interface needs but the binary does not link.
set(OKURIMO_MAINTAINER "The Okurimo developers <okurimo@okurimo.invalid>"
    CACHE STRING "The package's Maintainer field (a placeholder of the project, not a person)")

# debian/changelog is the record of the package's releases: its newest entry must be this
# project version, and its date is the release date the software-centre description shows.
file(STRINGS debian/changelog changelog_lines)
list(GET changelog_lines 0 changelog_head)
if(NOT changelog_head MATCHES "^okurimo \\(([0-9.]+)-([0-9]+)\\) ")
    message(FATAL_ERROR "packaging/debian/changelog: the first line names no version")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/debian/changelog: newest entry is ${CMAKE_MATCH_1}, the "
                        "project is ${PROJECT_VERSION}; add an entry for this version")
endif()
set(OKURIMO_DEBIAN_RELEASE ${CMAKE_MATCH_2})
foreach(line ${changelog_lines})
    if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
        set(day ${CMAKE_MATCH_1})
        set(year ${CMAKE_MATCH_3})
        set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
        list(FIND months ${CMAKE_MATCH_2} month)
        math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
        string(LENGTH "${month}" digits)
        if(digits EQUAL 1)
            set(month "0${month}")
        endif()
        string(LENGTH "${day}" digits)
        if(digits EQUAL 1)
            set(day "0${day}")
        endif()
        set(OKURIMO_RELEASE_DATE "${year}-${month}-${day}")
        break()
    endif()
endforeach()
if(NOT OKURIMO_RELEASE_DATE)
    message(FATAL_ERROR "packaging/debian/changelog: the newest entry has no date line")
endif()

# The software-centre description's releases, newest first, one per upstream version (the first
# entry of each), with the entry's items as the release's notes.
set(OKURIMO_RELEASES "")
set(release_version "")
set(release_items "")
set(seen_versions "")
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^okurimo \\(([0-9.]+)-[0-9]+\\) ")
        set(release_version ${CMAKE_MATCH_1})
        set(release_items "")
    elseif(line MATCHES "^  \\* (.*)$")
        list(APPEND release_items "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    +(.*)$" AND release_items)
        list(POP_BACK release_items last_item)
        list(APPEND release_items "${last_item} ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
        set(day ${CMAKE_MATCH_1})
        set(year ${CMAKE_MATCH_3})
        set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
        list(FIND months ${CMAKE_MATCH_2} month)
        math(EXPR month "${month} + 1")
        if(month LESS 10)
            set(month "0${month}")
        endif()
        if(day LESS 10)
            set(day "0${day}")
        endif()
        if(release_version AND NOT release_version IN_LIST seen_versions)
            list(APPEND seen_versions ${release_version})
            string(APPEND OKURIMO_RELEASES
                "    <release version=\"${release_version}\" date=\"${year}-${month}-${day}\">\n"
                "      <description>\n        <ul>\n")
            foreach(item IN LISTS release_items)
                string(REPLACE "&" "&amp;" item "${item}")
                string(REPLACE "<" "&lt;" item "${item}")
                string(REPLACE ">" "&gt;" item "${item}")
                string(APPEND OKURIMO_RELEASES "          <li>${item}</li>\n")
            endforeach()
            string(APPEND OKURIMO_RELEASES "        </ul>\n      </description>\n    </release>\n")
        endif()
        set(release_version "")
    endif()
endforeach()
string(REGEX REPLACE "\n$" "" OKURIMO_RELEASES "${OKURIMO_RELEASES}")

# What Debian asks of every package's documentation folder: the changelog and the copyright,
# the latter in the machine-readable format with the licence's full text from LICENSE.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/okurimo)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(REGEX REPLACE "^MIT License\n\nCopyright \\(c\\) [^\n]*\n\n" "" license_body "${license_text}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" license_holder "${license_text}")
set(license_holder ${CMAKE_MATCH_1})
string(REGEX REPLACE "\n+$" "" license_body "${license_body}")
string(REGEX REPLACE "\n\n" "\n.\n" license_body "${license_body}")
string(REGEX REPLACE "\n" "\n " license_body "${license_body}")
file(CONFIGURE OUTPUT debian/copyright @ONLY CONTENT [=[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: okurimo
Upstream-Contact: @OKURIMO_MAINTAINER@
Source: @OKURIMO_HOMEPAGE@

Files: *
Copyright: @license_holder@
License: Expat

License: Expat
 @license_body@
]=])

set(generated ${CMAKE_CURRENT_BINARY_DIR}/debian)
add_custom_command(OUTPUT ${generated}/changelog.Debian.gz
    COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog > ${generated}/changelog.Debian.gz
    DEPENDS debian/changelog
    VERBATIM)
install(FILES ${generated}/copyright ${generated}/changelog.Debian.gz DESTINATION ${doc_dir})

# The manual pages, English and Japanese, with this version and date, compressed as Debian
# installs them.
set(man_pages)
foreach(page man/okurimo.1 man/ja/okurimo.1)
    get_filename_component(page_dir ${page} DIRECTORY)
    string(REGEX REPLACE "^man/?" "" language "${page_dir}")
    configure_file(${page}.in ${generated}/${page} @ONLY)
    add_custom_command(OUTPUT ${generated}/${page}.gz
        COMMAND gzip -9nc ${generated}/${page} > ${generated}/${page}.gz
        DEPENDS ${generated}/${page}
        VERBATIM)
    list(APPEND man_pages ${generated}/${page}.gz)
    install(FILES ${generated}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1)
endforeach()
add_custom_target(okurimo_package_docs ALL DEPENDS ${generated}/changelog.Debian.gz ${man_pages})

# lintian tags that do not apply, each with the reason:
# - executable-in-usr-lib: the program and its task program live in their own folder beside the
#   feature modules they load on first use; users start them through the launcher
#   /usr/bin/okurimo, which changes into the data folder first, so neither belongs on the PATH.
# - initial-upload-closes-no-bugs: the project builds this package itself; it is not uploaded to
#   Debian's archive, so there is no request-for-packaging bug for its first entry to close.
# The package has no maintainer scripts: the feature modules are opened by their path, never
# through the dynamic loader's cache, so nothing calls ldconfig. CPack would add the calls for a
# shared object directly in a folder of /usr/lib; the program's folder is one level deeper.
file(CONFIGURE OUTPUT debian/lintian-overrides @ONLY CONTENT [=[
okurimo: executable-in-usr-lib [usr/@OKURIMO_PROGRAM_DIR@/okurimo]
okurimo: executable-in-usr-lib [usr/@OKURIMO_PROGRAM_DIR@/okurimo-tasks]
okurimo: initial-upload-closes-no-bugs [usr/share/doc/okurimo/changelog.Debian.gz:1]
]=])
install(FILES ${generated}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME okurimo)

# A stripped install (the package's) also drops the sections lintian calls unneeded, as Debian's
# own dh_strip does: the compilers' ident strings and the empty .note.
install(CODE "set(okurimo_objcopy \"${CMAKE_OBJCOPY}\")
              set(okurimo_program_dir \"${OKURIMO_PROGRAM_DIR}\")")
install(CODE [=[
if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB binaries "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${okurimo_program_dir}/*")
    foreach(binary ${binaries})
        execute_process(COMMAND ${okurimo_objcopy} --remove-section=.comment --remove-section=.note
                                ${binary} COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endif()
]=])

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME okurimo)
set(CPACK_PACKAGE_VENDOR "The Okurimo developers")
set(CPACK_PACKAGE_CONTACT ${OKURIMO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${OKURIMO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${OKURIMO_DEBIAN_RELEASE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "month calendar with a short schedule for each day")
# The long description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[Okurimo shows one month as a grid of day cells, Sunday first, with a Japanese
interface. A click on a day number opens a small dialog to type a short
schedule for that day or to pick one from a list of stock phrases; one button
saves the month. The schedules are kept in plain Shift-JIS text files in
~/.local/share/okurimo, byte for byte the files of Okurimo's Windows
version.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${OKURIMO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The IPA fonts, with no alternative: a printed page's text copies out of the PDF as the real
# characters only in them (with Noto Sans CJK, 月日火 come out as Kangxi radicals).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fcitx5-frontend-qt6")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
