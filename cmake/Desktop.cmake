# The desktop build's own code (src/desktop/): the scaled window, the keyboard
# and the mouse, the command line, the runtime and save folders; the game built
# on it; the window's and the menus' icons; and how the game installs:
#
#   cmake --install <build> --prefix <dir>
#     bin/life
#     share/life/img/         the pictures and the window's icon
#     share/life/font/        VeraMono.ttf and its licence (COPYRIGHT)
#     share/life/starter/     the starter world, copied into the player's slot 1
#                             on the first start
#     share/life/patterns/    the pattern library, listed beside the player's
#                             own patterns
#     share/applications/life.desktop
#     share/icons/hicolor/<size>/apps/life.png   32, 64 and 128 pixels
#
# The handheld build includes none of this.
include(GNUInstallDirs)

find_path(LIFE_PIXMAN_INCLUDE_DIR pixman.h PATH_SUFFIXES pixman-1
  DOC "Folder with pixman.h (Debian package libpixman-1-dev)")
find_library(LIFE_PIXMAN_LIBRARY pixman-1 DOC "pixman (Debian package libpixman-1-dev)")
if(NOT LIFE_PIXMAN_INCLUDE_DIR OR NOT LIFE_PIXMAN_LIBRARY)
  message(FATAL_ERROR "pixman is missing: install libpixman-1-dev")
endif()

add_library(life_desktop STATIC
  src/desktop/CommandLine.cpp
  src/desktop/Controls.cpp
  src/desktop/DesktopFrontend.cpp
  src/desktop/Folders.cpp
  src/desktop/Input.cpp
  src/desktop/Placement.cpp
  src/desktop/Window.cpp
)
target_link_libraries(life_desktop PUBLIC life_core PRIVATE ${LIFE_PIXMAN_LIBRARY})
# pixman's header is not C++98 itself: include it as a system header.
target_include_directories(life_desktop SYSTEM PRIVATE ${LIFE_PIXMAN_INCLUDE_DIR})
life_cxx98(life_desktop)

# Where an installed copy keeps its data, seen from its executable.
file(RELATIVE_PATH life_installed_data "${CMAKE_INSTALL_FULL_BINDIR}"
  "${CMAKE_INSTALL_FULL_DATADIR}/life")

add_executable(life src/desktop/main.cpp)
target_link_libraries(life PRIVATE life_desktop life_core life_clock)
target_compile_definitions(life PRIVATE LIFE_VERSION="${PROJECT_VERSION}"
  LIFE_INSTALLED_DATA="${life_installed_data}")
set_target_properties(life PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
life_cxx98(life)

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
install(TARGETS life RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES ${pictures} "${window_icon}" DESTINATION "${life_data_dir}/img")
install(FILES ${font_files} DESTINATION "${life_data_dir}/font")
install(FILES "${starter_world}" DESTINATION "${life_data_dir}/starter")
install(FILES ${library_patterns} DESTINATION "${life_data_dir}/patterns")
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
