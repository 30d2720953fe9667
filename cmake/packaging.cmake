# The Debian package (CPack): the program in /usr/bin, its desktop entry and
# its icon at the usual hicolor sizes, so that it appears in the desktop's
# application menu. scripts/package.sh builds it into dist/.
install(TARGETS zentok RUNTIME DESTINATION bin)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zentok.desktop DESTINATION share/applications)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${size}/zentok.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/tools/assets/logo/logo.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME zentok.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zentok)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "zentok developers <zentok@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Latin and Ancient Greek proper names in Chinese characters")
set(CPACK_PACKAGE_DESCRIPTION
  "砚舟 (zentok) transliterates Latin and Ancient Greek proper names into Chinese\n"
  "characters by a fixed, rule-based scheme. It opens its page in the default\n"
  "browser and ends by itself when the page is closed; `zentok translate`\n"
  "works on the command line.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/zentok/zentok")
# The shared libraries the program links (PCRE2, Boost.JSON and Boost.URL,
# the C++ runtime) become Depends through dpkg-shlibdeps. libcurl is opened
# only when the update check runs, so dpkg-shlibdeps does not see it: it is
# named here, with xdg-utils, through which the browser is opened.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, libcurl4")
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE zentok_deb_arch
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT zentok_deb_arch)
  set(zentok_deb_arch amd64)
endif()
set(CPACK_DEBIAN_FILE_NAME "zentok_${PROJECT_VERSION}_${zentok_deb_arch}.deb")
include(CPack)
