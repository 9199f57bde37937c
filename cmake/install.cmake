# The game finds its pack relative to its own program, so the prefix can be anywhere.
install(TARGETS gloamdelvers DESTINATION bin)
install(PROGRAMS $<TARGET_FILE:gloamdelvers-server> DESTINATION bin OPTIONAL)
install(FILES ${PROJECT_BINARY_DIR}/share/gloamdelvers/content.pack DESTINATION share/gloamdelvers)
install(FILES packaging/gloamdelvers.desktop DESTINATION share/applications)
install(FILES packaging/gloamdelvers.svg DESTINATION share/icons/hicolor/scalable/apps)
