# What every build of this tree shares (the main build, tools/fuzz,
# tools/accuracy, the layering check): the warnings, the version, and the
# rule that keeps the layers apart.
#
# Sources include headers as "<layer>/<name>.h". No target sees the source
# tree itself: each library offers its headers through an include root of its
# own under <build>/layers/<library>/, which holds links to exactly what it
# offers, and a target sees only the roots of itself and of the libraries it
# links. So solar/ cannot find "textwin/window.h", nor textwin/ any solar
# header but "solar/convert.h": an include across the layers fails the build.
include_guard(GLOBAL)

get_filename_component(DAWN_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

option(DAWN_WERROR "Treat compiler warnings as errors" OFF)

# Warnings for our own targets only; third-party code is left alone.
function(dawn_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 (the Release build of ./dev package and ./dev install)
    # reports -Wrestrict inside libstdc++'s own inlined copy for
    # "literal" + std::string&&, a copy that cannot overlap: a known false
    # positive of that compiler, not a fault of ours, so it stays quiet there.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(DAWN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The version both programs show: the main project's version line, read
# from there by the builds that are projects of their own.
if(NOT DAWN_VERSION)
  file(STRINGS ${DAWN_ROOT}/CMakeLists.txt dawn_project_line REGEX "^project\\(dawnix")
  string(REGEX MATCH "VERSION ([0-9.]+)" dawn_version_match "${dawn_project_line}")
  set(DAWN_VERSION ${CMAKE_MATCH_1})
endif()

# dawn_layer_headers(<library> <path>...): <library> offers the headers at
# each path (a header, or a whole layer directory), relative to the tree's
# top, to itself and to whatever links it.
function(dawn_layer_headers target)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  foreach(item ${ARGN})
    get_filename_component(parent ${root}/${item} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${root}/${item})
      file(CREATE_LINK ${DAWN_ROOT}/${item} ${root}/${item} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# dawn_add_layers(<layer>...): the layers' directories in a build that is a
# project of its own (tools/fuzz, tools/accuracy, the layering check), their
# libraries exactly as the main build defines them; a target of theirs is
# built only where something links it.
macro(dawn_add_layers)
  set(DAWN_INSTALL_BINDIR bin)
  set(CURSES_NEED_WIDE TRUE)
  set(CURSES_NEED_NCURSES TRUE)
  find_package(Curses REQUIRED)
  foreach(layer ${ARGN})
    add_subdirectory(${DAWN_ROOT}/${layer} ${layer} EXCLUDE_FROM_ALL)
  endforeach()
endmacro()
