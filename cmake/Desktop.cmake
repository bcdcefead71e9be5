# The desktop build's icons and how the game installs (its code and the game
# built on it are in src/desktop/):
#
#   cmake --install <build> --prefix <dir>
#     bin/life, bin/life-pattern
#     share/life/img/         the pictures and the window's icon
#     share/life/font/        VeraMono.ttf and its licence (COPYRIGHT)
#     share/life/starter/     the starter world, copied into the player's slot 1
#                             on the first start
#     share/life/patterns/    the pattern library in its sub-folders, one a
#                             kind, listed beside the player's own patterns
#     share/applications/life.desktop
#     share/icons/hicolor/<size>/apps/life.png   32, 64 and 128 pixels
#
# The handheld build includes none of this.
include(GNUInstallDirs)

# The icons, drawn by the picture tool (cmake/Runtime.cmake): a BMP for the
# window beside the pictures, and PNGs for the desktop's menus.
set(window_icon "${CMAKE_BINARY_DIR}/img/Icon.bmp")
add_custom_command(OUTPUT "${window_icon}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/img"
  COMMAND ${picture_tool} --icon "${window_icon}"
  DEPENDS ${tool_targets}
  COMMENT "Drawing the window's icon"
  VERBATIM)
set(menu_icons_dir "${CMAKE_BINARY_DIR}/icons")
set(menu_icons "")
foreach(scale 1 2 4)
  math(EXPR size "32 * ${scale}")
  set(icon "${menu_icons_dir}/${size}x${size}/apps/life.png")
  add_custom_command(OUTPUT "${icon}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${menu_icons_dir}/${size}x${size}/apps"
    COMMAND ${picture_tool} --icon "${icon}" --icon-scale ${scale}
    DEPENDS ${tool_targets}
    COMMENT "Drawing the ${size} x ${size} icon"
    VERBATIM)
  list(APPEND menu_icons "${icon}")
endforeach()
add_custom_target(life_icons ALL DEPENDS "${window_icon}" ${menu_icons})

set(life_data_dir "${CMAKE_INSTALL_DATADIR}/life")
install(TARGETS life life-pattern RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES ${pictures} "${window_icon}" DESTINATION "${life_data_dir}/img")
install(FILES ${font_files} DESTINATION "${life_data_dir}/font")
install(FILES "${starter_world}" DESTINATION "${life_data_dir}/starter")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/patterns/" DESTINATION "${life_data_dir}/patterns"
  FILES_MATCHING PATTERN "*.rle")
install(DIRECTORY "${menu_icons_dir}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
# The menu entry names the executable by its full path, known only once the
# prefix is: written at install time.
install(CODE "
  get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  set(LIFE_EXECUTABLE \"\${prefix}/${CMAKE_INSTALL_BINDIR}/life\")
  set(entry \"\$ENV{DESTDIR}\${prefix}/${CMAKE_INSTALL_DATADIR}/applications/life.desktop\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/life.desktop.in\" \"\${entry}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entry}\")
")
