# The Debian package (scripts/build-package: a build folder of its own configured with -DLUMARET_PACKAGE=ON and the
# install prefix /usr, then CPack's DEB generator). Debian's policy for games: the programs in /usr/games, their
# data in /usr/share/games/lumaret (the show's data/ folder, which the programs fall back on), man pages in
# section 6. The icon is the logo, rendered by the capture tool at build time; the man pages are help2man's reading
# of the programs' --help; the dependencies are dpkg-shlibdeps' reading of the binaries.
set(package_programs lumaret lumaret-capture lumaret-check lumaret-preview)
set(package_dir ${CMAKE_BINARY_DIR}/package)

# One package per Debian release, built on that release (its libraries' names differ: libtinyxml2-9 in Debian 12,
# libtinyxml2-11 in 13): the package's version is the programs' with the release after a tilde, "1.0.0~deb12",
# which sorts before "1.0.0~deb13", so that upgrading the system to the next release upgrades the package too.
file(STRINGS /etc/os-release os_release_lines REGEX "^(ID|VERSION_ID|VERSION_CODENAME)=")
set(os_id unknown)
set(os_version_id "")
set(os_codename unstable)
foreach(line ${os_release_lines})
  if(line MATCHES "^ID=\"?([^\"]*)\"?$")
    set(os_id ${CMAKE_MATCH_1})
  elseif(line MATCHES "^VERSION_ID=\"?([^\"]*)\"?$")
    set(os_version_id ${CMAKE_MATCH_1})
  elseif(line MATCHES "^VERSION_CODENAME=\"?([^\"]*)\"?$")
    set(os_codename ${CMAKE_MATCH_1})
  endif()
endforeach()
if(os_id STREQUAL debian)
  set(LUMARET_PACKAGE_RELEASE "deb${os_version_id}")
else()
  set(LUMARET_PACKAGE_RELEASE "${os_id}${os_version_id}")
endif()
set(LUMARET_PACKAGE_DISTRIBUTION ${os_codename})

install(TARGETS ${package_programs} RUNTIME DESTINATION games)
# The drawings' README (their sources and licence) is in the copyright file.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/bin/data DESTINATION ${CMAKE_INSTALL_DATADIR}/games/lumaret PATTERN README.md EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/scripts/package/lumaret.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The copyright file (DEP-5): Lumaret's own paragraphs by source path, with the licence texts of LICENSE and licenses/.
set(copyright ${package_dir}/copyright)
add_custom_command(OUTPUT ${copyright}
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/package/write-copyright ${copyright}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/package/write-copyright ${CMAKE_SOURCE_DIR}/scripts/package/copyright
          ${CMAKE_SOURCE_DIR}/scripts/lib/third-party.bash ${CMAKE_SOURCE_DIR}/LICENSE
          ${CMAKE_SOURCE_DIR}/licenses/world-atlas ${CMAKE_SOURCE_DIR}/licenses/natural-earth
  COMMENT "Writing the copyright file" VERBATIM)
install(FILES ${copyright} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumaret)

# The icon: the logo alone (scripts/package/icon-show.xml) rendered offscreen, trimmed to the logo, set on a black
# square and scaled to each size of the hicolor theme.
set(icon_sizes 16 32 48 64 128 256)
set(icon_files)
foreach(size ${icon_sizes})
  list(APPEND icon_files ${package_dir}/icons/${size}/lumaret.png)
  install(FILES ${package_dir}/icons/${size}/lumaret.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_dir}/icon-show ${package_dir}/icons
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}/icon-show/data
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/bin/data/images ${package_dir}/icon-show/data/images
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/bin/data/shaders ${package_dir}/icon-show/data/shaders
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/bin/data/fonts ${package_dir}/icon-show/data/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/scripts/package/icon-show.xml ${package_dir}/icon-show/data/config.xml
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/package/render-icon $<TARGET_FILE:lumaret-capture> ${package_dir}/icon-show
          ${package_dir}/icons ${icon_sizes}
  DEPENDS lumaret-capture ${CMAKE_SOURCE_DIR}/scripts/package/icon-show.xml ${CMAKE_SOURCE_DIR}/scripts/package/render-icon
  COMMENT "Rendering the icon from the logo" VERBATIM)

# A man page for each program, section 6 (games), from its --help and --version.
set(man_files)
set(man_lumaret "play the Lumaret demo")
set(man_lumaret-capture "render the Lumaret demo offscreen to stills, frames or a video")
set(man_lumaret-check "check a Lumaret show folder for mistakes")
set(man_lumaret-preview "play a Lumaret show for its author, reloading it on every save")
foreach(program ${package_programs})
  set(page ${package_dir}/man/${program}.6.gz)
  list(APPEND man_files ${page})
  add_custom_command(OUTPUT ${page}
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/package/write-man-page $<TARGET_FILE:${program}> "${man_${program}}" ${page}
    DEPENDS ${program} ${CMAKE_SOURCE_DIR}/scripts/package/write-man-page COMMENT "Writing the man page of ${program}"
    VERBATIM)
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()

# Debian's changelog of a native package: the one entry of this version.
set(changelog ${package_dir}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/package/write-changelog ${CMAKE_BINARY_DIR}/generated/version.txt
          ${LUMARET_PACKAGE_RELEASE} ${LUMARET_PACKAGE_DISTRIBUTION} ${changelog}
  DEPENDS ${CMAKE_BINARY_DIR}/generated/version.txt ${CMAKE_SOURCE_DIR}/scripts/package/write-changelog VERBATIM)
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumaret)

add_custom_target(lumaret_package_files ALL DEPENDS ${icon_files} ${man_files} ${changelog} ${copyright})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumaret)
set(CPACK_PACKAGE_VENDOR Vesmar)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time demo of line graphics and music, inviting to Corvessa 2012")
set(CPACK_PACKAGE_DESCRIPTION "Lumaret by Vesmar plays one music track and, in step with it, a scripted show
of line graphics: text typed out in a stroke font, vector drawings, a world
map with dashed flight arcs and a flickering logo, letterboxed at 4:3.

The package holds the show (lumaret), an offscreen renderer for stills and
videos (lumaret-capture), a checker for edited shows (lumaret-check) and a
preview for authors that reloads the show on every save (lumaret-preview).")
set(CPACK_PACKAGE_CONTACT "Vesmar <lumaret@vesmar.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LUMARET_GROUP_URL})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see in the binaries: the GL and EGL loaders (libglvnd's libGL.so.1 and libEGL.so.1),
# which libepoxy opens at run time rather than links, and Mesa's EGL and GL drivers, which those load in turn
# (without them nothing renders); and ffmpeg, which lumaret-capture runs to encode a video.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libgl1, libegl-mesa0, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ffmpeg)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# The version is the build's (generated/version.txt, written at every build), read when cpack runs.
configure_file(${CMAKE_SOURCE_DIR}/scripts/package/CPackVersion.cmake.in ${CMAKE_BINARY_DIR}/CPackVersion.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackVersion.cmake)
include(CPack)
