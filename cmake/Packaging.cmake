# The Debian package, made by CPack: `cpack -G DEB` in a Release build
# configured with the prefix /usr (scripts/package.sh does both).
set(LEXORIA_MAINTAINER "Tovra <lexoria@tovra.com>" CACHE STRING
    "Maintainer named in the package")

# Debian's documents: the copyright and the changelog, compressed.
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/lexoria)
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog)
execute_process(COMMAND date -u -R -d ${LEXORIA_RELEASE_DATE}
                OUTPUT_VARIABLE LEXORIA_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${changelog} @ONLY)
add_custom_command(
  OUTPUT ${changelog}.gz
  COMMAND ${GZIP_PROGRAM} -9nkf ${changelog}
  DEPENDS ${changelog}
  VERBATIM)
add_custom_target(lexoria-changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION ${docdir})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexoria)
set(CPACK_PACKAGE_VENDOR Tovra)
set(CPACK_PACKAGE_CONTACT "${LEXORIA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn PubMed articles into bibliography entries")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/packaging/description.txt)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LEXORIA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by Qt at run time, so not seen in the programs: the window system's
# platform plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# Qt's own dialogs in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
