# The layering: every folder with its own CMakeLists.txt is one target (a library, or a
# provider's executable), and it may include only its own folder and the folders of the
# targets it uses. Includes are written from the repository root ("game/game.h"); each target
# gets an include root of its own that holds just its folder, so an include of a folder it does
# not use is not found and fails the build.
#
#   qub_layer(<target> FOLDER <folder> [USES <targets>...])
#
# links <target> to the USES targets (PUBLIC, or INTERFACE for an interface library) and gives
# it the include root of <folder>. Subfolders that have a CMakeLists.txt of their own are their
# own layer and stay out of the parent's root. qub_write_layering(<file>) writes, for the
# include check in tools/check-layering.sh, each folder with the folders it may include.
get_filename_component(QUB_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

function(qub_layer target)
  cmake_parse_arguments(ARG "" "FOLDER" "USES" ${ARGN})
  if(NOT ARG_FOLDER)
    message(FATAL_ERROR "qub_layer(${target}): FOLDER is required")
  endif()
  set(source ${QUB_SOURCE_ROOT}/${ARG_FOLDER})
  if(NOT IS_DIRECTORY ${source})
    message(FATAL_ERROR "qub_layer(${target}): no folder ${ARG_FOLDER}")
  endif()

  # The root holds <folder> as a real directory of links to its entries, less the subfolders
  # that are layers of their own. A new file in the folder reconfigures and so gets its link.
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  set(mirror ${root}/${ARG_FOLDER})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${mirror})
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${source} ${source}/*)
  foreach(entry IN LISTS entries)
    if(entry STREQUAL "CMakeLists.txt" OR EXISTS ${source}/${entry}/CMakeLists.txt)
      continue()
    endif()
    file(CREATE_LINK ${source}/${entry} ${mirror}/${entry} SYMBOLIC)
  endforeach()

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
  if(ARG_USES)
    target_link_libraries(${target} ${scope} ${ARG_USES})
  endif()

  set_property(GLOBAL APPEND PROPERTY QUB_LAYER_TARGETS ${target})
  set_property(GLOBAL PROPERTY QUB_LAYER_FOLDER_${target} ${ARG_FOLDER})
  set_property(GLOBAL PROPERTY QUB_LAYER_USES_${target} ${ARG_USES})
endfunction()

# The folders target may include: its own and those of every target it uses, directly or not.
function(qub_layer_reach target out)
  set(reach "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    get_property(folder GLOBAL PROPERTY QUB_LAYER_FOLDER_${current})
    if(folder IN_LIST reach)
      continue()
    endif()
    list(APPEND reach ${folder})
    get_property(uses GLOBAL PROPERTY QUB_LAYER_USES_${current})
    list(APPEND pending ${uses})
  endwhile()
  list(SORT reach)
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

function(qub_write_layering file)
  get_property(targets GLOBAL PROPERTY QUB_LAYER_TARGETS)
  set(text "# folder: the folders it may include (written by cmake/QubLayers.cmake)\n")
  foreach(target IN LISTS targets)
    get_property(folder GLOBAL PROPERTY QUB_LAYER_FOLDER_${target})
    qub_layer_reach(${target} reach)
    list(JOIN reach " " reach)
    string(APPEND text "${folder}: ${reach}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# The tests' own headers are written from the repository root as well, always as "tests/..."
# ("tests/game/lines.h"), so that none reads like, or can stand in for, a product header.
# qub_test_headers(<target>) gives <target> an include root that holds just the tests folder.
function(qub_test_headers target)
  set(root ${CMAKE_BINARY_DIR}/test-headers)
  if(NOT EXISTS ${root}/tests)
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${QUB_SOURCE_ROOT}/tests ${root}/tests SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
