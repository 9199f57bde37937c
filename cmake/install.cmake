# The game finds its pack relative to its own program, so the prefix can be anywhere.
install(TARGETS gloamdelvers DESTINATION bin)
install(PROGRAMS $<TARGET_FILE:gloamdelvers-server> DESTINATION bin OPTIONAL)
install(FILES ${PROJECT_BINARY_DIR}/share/games/gloamdelvers/content.pack DESTINATION share/games/gloamdelvers)
# The entry starts the program by its whole path, since a menu need not search the prefix's bin folder.
install(CODE "set(GLOAM_DESKTOP_ENTRY [[${PROJECT_SOURCE_DIR}/packaging/gloamdelvers.desktop]])")
install(CODE [[
    set(entry "${CMAKE_INSTALL_PREFIX}/share/applications/gloamdelvers.desktop")
    message(STATUS "Installing: $ENV{DESTDIR}${entry}")
    file(READ "${GLOAM_DESKTOP_ENTRY}" text)
    string(REPLACE "Exec=gloamdelvers" "Exec=\"${CMAKE_INSTALL_PREFIX}/bin/gloamdelvers\"" text "${text}")
    file(WRITE "$ENV{DESTDIR}${entry}" "${text}")
    # Listed as the files above are, so that install_manifest.txt names everything there is to remove.
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
]])
install(FILES packaging/gloamdelvers.svg DESTINATION share/icons/hicolor/scalable/apps)
install(DIRECTORY ${PROJECT_BINARY_DIR}/share/icons DESTINATION share)
