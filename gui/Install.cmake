# Desktop integration of wxvorbel: a menu entry and its icon, installed where
# freedesktop.org menus look for them. Included from gui/CMakeLists.txt.
include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/resources/vorbel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/resources/vorbel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/resources/vorbel-48.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME vorbel.png)
