# A Debian package of the install: cpack -G DEB --config build/CPackConfig.cmake
# The shared libraries the programs link decide most dependencies (dpkg-shlibdeps reads them);
# the rest are what the window loads at run time without linking it.
set(CPACK_PACKAGE_NAME kvarzon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Кварзон <kvarzon@forum.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Конструктор кораблей для космической стратегии")
# One string: its lines are the package's long description, each short enough for apt to show.
set(CPACK_PACKAGE_DESCRIPTION
    "Рассчитывает корабль так же, как сама игра: масса и грузоподъёмность,\n\
атака и живучесть, мощность двигателей, расход Гелия-3 и скорости;\n\
библиотека проектов и текстовый отчёт.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A calculator beside the game, not a game: the games section is for programs in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KVARZON_FORUM_ADDRESS})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, so dpkg-shlibdeps cannot see them; without the X one
# the window does not open. The linked libraries' dependencies are added to this line.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Standard dialogs in Russian, and the font the window is laid out for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
