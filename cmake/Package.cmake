# The Debian package: `cpack -G DEB` in the build folder, after the build,
# writes vorbel_4.0-1_amd64.deb from the install() rules of gui/ and cli/ and
# the documentation below, the only ones there are (tests/package checks that
# nothing else gets in).

set(CPACK_PACKAGE_NAME vorbel)
set(CPACK_PACKAGE_VENDOR "Vorbel")
set(CPACK_PACKAGE_CONTACT "Vorbel maintainers <maintainers@vorbel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find copying between essays or program sources")
# Wrapped by hand: the control file keeps these line breaks, and lintian wants
# its lines shorter than 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
"Vorbel compares every pair of a set of documents (.txt, .doc, .rtf, .pdf
essays or .c, .cpp, .h, .java sources) by the share of three-token
sequences they have in common, ranks the pairs by similarity, shows any
pair side by side with the shared passages highlighted, and writes PDF
reports. The window program is wxvorbel; vorbel-cli runs the same
analysis from the command line.")

# Stripped binaries: a RelWithDebInfo build carries tens of megabytes of debug
# information that nobody who installs the package can use.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# cpack (like `make install`) would otherwise build the whole tree first, tests
# and benchmarks included; the package test runs cpack while other tests run,
# and must not rebuild what they are using. Packing takes what is built.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries (toolkit, libharu, libcrypto, libarchive, C++ runtime) come
# from dpkg-shlibdeps, so the names and minimum versions follow what the
# binaries were linked against. The programs run the converters and embed
# fonts in reports that need more than Windows-1252 (DejaVu, the slanted
# styles in -extra, WenQuanYi Micro Hei for Chinese, Japanese and Korean);
# nothing links them, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "abiword, poppler-utils, fonts-dejavu-core, fonts-dejavu-extra, fonts-wqy-microhei")

find_program(VORBEL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT VORBEL_DPKG_SHLIBDEPS)
  message(WARNING "dpkg-shlibdeps (package dpkg-dev) was not found: a package "
                  "made with cpack would not depend on the libraries it needs")
endif()

# What Debian wants beside the programs in /usr/share/doc/vorbel: the
# copyright file in its machine-readable form, made from LICENSE so that the
# two never differ, and the package's changelog, compressed without a time
# stamp so that two builds give the same bytes.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE VORBEL_LICENCE)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" VORBEL_COPYRIGHT "${VORBEL_LICENCE}")
set(VORBEL_COPYRIGHT "${CMAKE_MATCH_1}")
# The terms are what follows the copyright line, each line indented by one
# space and an empty line written as " .", as the format has it.
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n\n" "" VORBEL_LICENCE_TERMS "${VORBEL_LICENCE}")
string(STRIP "${VORBEL_LICENCE_TERMS}" VORBEL_LICENCE_TERMS)
string(REPLACE "\n\n" "\n.\n" VORBEL_LICENCE_TERMS "${VORBEL_LICENCE_TERMS}")
string(REPLACE "\n" "\n " VORBEL_LICENCE_TERMS " ${VORBEL_LICENCE_TERMS}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
  COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/debian/changelog > ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
  DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog VERBATIM)
add_custom_target(vorbel-debian-changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
include(GNUInstallDirs)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vorbel)

include(CPack)
