# Install rules and the Debian package (`cpack` in the build folder writes wobbleton_*.deb).
# The game reads "../assets/" from its working directory, so the program sits in a bin/ folder of
# its own under lib/games/wobbleton/, beside a relative link to the data in share/games/wobbleton/
# (architecture-dependent and shared files apart, as Debian keeps its games); the launcher on the
# PATH starts it from there.
set(WOBBLETON_INSTALL_LIBDIR "lib/games/wobbleton")
set(WOBBLETON_INSTALL_DATADIR "share/games/wobbleton")
set(WOBBLETON_INSTALL_GAMESDIR "games")
set(WOBBLETON_PACKAGING_DIR "${PROJECT_BINARY_DIR}/packaging")
# Installing and packaging copy what is built and build nothing: the package needs only the game,
# and building every test suite first would take minutes. Build the `wobbleton` target before.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

install(TARGETS wobbleton RUNTIME DESTINATION "${WOBBLETON_INSTALL_LIBDIR}/bin")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION "${WOBBLETON_INSTALL_DATADIR}/assets")

# Relative link and launcher path: an unpacked copy of the tree runs wherever it lies.
file(RELATIVE_PATH WOBBLETON_ASSETS_LINK "/${WOBBLETON_INSTALL_LIBDIR}" "/${WOBBLETON_INSTALL_DATADIR}/assets")
file(MAKE_DIRECTORY "${WOBBLETON_PACKAGING_DIR}")
file(CREATE_LINK "${WOBBLETON_ASSETS_LINK}" "${WOBBLETON_PACKAGING_DIR}/assets" SYMBOLIC)
install(FILES "${WOBBLETON_PACKAGING_DIR}/assets" DESTINATION "${WOBBLETON_INSTALL_LIBDIR}")

file(RELATIVE_PATH WOBBLETON_LAUNCHER_TO_BIN "/${WOBBLETON_INSTALL_GAMESDIR}" "/${WOBBLETON_INSTALL_LIBDIR}/bin")
configure_file("${PROJECT_SOURCE_DIR}/packaging/wobbleton.sh.in" "${WOBBLETON_PACKAGING_DIR}/wobbleton" @ONLY)
install(PROGRAMS "${WOBBLETON_PACKAGING_DIR}/wobbleton" DESTINATION "${WOBBLETON_INSTALL_GAMESDIR}")

install(FILES "${PROJECT_SOURCE_DIR}/packaging/wobbleton.desktop" DESTINATION share/applications)
install(FILES "${PROJECT_SOURCE_DIR}/assets/Logo_64x64.png" DESTINATION share/icons/hicolor/64x64/apps
    RENAME wobbleton.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wobbleton)
set(CPACK_PACKAGE_VENDOR "Wobbleton")
set(CPACK_PACKAGE_CONTACT "Wobbleton maintainers <maintainers@users.noreply.c-seed-395c7488.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player game of stacking chairs from a trapeze")
set(CPACK_PACKAGE_DESCRIPTION
    "Two players, one keyboard, a tower of chairs. Each player's acrobat swings from a trapeze
with a chair; pump the swing, let go at the right moment and land the chair on the stack.
A chair that lands higher than the stack's old top scores a point; the first player with
at least 7 points and a lead of 2 wins.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The runtime libraries (SFML 2.5, OpenAL, zlib, zstd, pugixml) are found by dpkg-shlibdeps from the program.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
