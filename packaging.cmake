# A Debian package of the install: cpack -G DEB --config build/CPackConfig.cmake
# The shared libraries the programs link decide most dependencies (dpkg-shlibdeps reads them);
# the rest are what the window loads at run time without linking it.
set(CPACK_PACKAGE_NAME kvarzon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KVARZON_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Конструктор кораблей для космической стратегии")
# One string: its lines are the package's long description, each short enough for apt to show.
set(CPACK_PACKAGE_DESCRIPTION
    "Кварзон (kvarzon) рассчитывает корабль так же, как сама игра: масса и\n\
грузоподъёмность, атака и живучесть, мощность двигателей, расход Гелия-3\n\
и скорости; библиотека проектов, текстовый отчёт, сравнение проектов и\n\
автоподбор лучшего проекта корпуса.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Made for players of a game, and found among the games.
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The project's own web page, when it has one.
set(KVARZON_HOMEPAGE "" CACHE STRING "The Debian package's Homepage field; none when empty")
if(KVARZON_HOMEPAGE)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KVARZON_HOMEPAGE})
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, so dpkg-shlibdeps cannot see them; without the X one
# the window does not open. The linked libraries' dependencies are added to this line.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Standard dialogs in Russian, and the font the window is laid out for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
