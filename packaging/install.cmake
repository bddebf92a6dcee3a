# What `cmake --install` adds beside the programs, data files and manual
# pages, and the Debian package that CPack makes of it all (`./dev package`).

install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/tools/completion/dawntab.bash
  DESTINATION share/bash-completion/completions RENAME dawntab)
# Who holds the rights, the bundled city data's CC BY 4.0 credit among them.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/dawnix)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dawnix)
set(CPACK_PACKAGE_VERSION 1.2.0)
set(CPACK_PACKAGE_VENDOR "The Dawnix Project")
set(CPACK_PACKAGE_CONTACT "The Dawnix Project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "sunrise, sunset and twilight times for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
  "dawnix shows the day's sunrise, sunset and twilights for a city and date on a full-screen terminal; dawntab prints paged charts of them from a driver file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries the programs link (the terminal library, the zone-rules
# library), as dpkg-shlibdeps finds them, and the zone data the zone-rules
# library reads, which no link names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "tzdata")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)
