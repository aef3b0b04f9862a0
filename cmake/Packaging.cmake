# The Debian package: `scripts/package` builds the program and runs CPack here. The package
# holds what `cmake --install` installs under /usr; the packages it depends on are found from
# the program's own links (dpkg-shlibdeps).
set(VERBONIK_MAINTAINER "Verbonik maintainers <maintainers@verbonik.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME verbonik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prepare Russian books for a speech synthesizer")
set(CPACK_PACKAGE_DESCRIPTION "\
Verbonik (Вербоник) prepares Russian texts for people who make audiobooks with a speech
synthesizer: it finds every homograph of a book and writes the stressed variant the user
chooses into the text, replaces words by phoneme markup from W3C PLS dictionaries, cleans
the text up and writes it as part files with pause markup. It opens text files in
Windows-1251, UTF-8 or UTF-16 and FB2 e-books. The program's window is in Russian.
verbonik-cli runs the same book operations from the command line, without a display,
for scripts and whole libraries of books.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VERBONIK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Festival with its Russian voice speaks "Прослушать", "Озвучить части..." and
# `verbonik-cli speak`, and the voice's dictionary gives "Ударения во всех словах" its
# stresses; the rest of the program works without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "festival, festvox-ru")
include(CPack)
