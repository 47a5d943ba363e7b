# Build helpers. Every folder is one library whose include root holds only that folder
# (<build>/include/<target>/<folder> links to the sources), so a target finds the headers of
# what it links and no others: a wrong include fails to build. Includes keep the form
# "folder/Class.h". Sources are globbed, so a file added to a folder needs no CMake edit.

# Moc runs again after a configure, so headers added to a globbed target are not missed by
# an incremental build (configure runs whenever the globbed file lists change).
function(citymedia_refresh_autogen target)
  file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
endfunction()

# The .cpp and .h files of the calling folder (not of its subfolders).
function(citymedia_folder_sources out)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Gives <target> an include root holding only the calling folder, under its path from the
# source tree's top.
function(citymedia_include_root target scope)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(REMOVE ${root}/${folder})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# Links the application's libraries. Their classes register themselves from static
# initialisers, so they are linked whole wherever they are linked (always through this
# function, so that every mention of a library carries the same link feature). An executable
# takes them through one interface target: CMake then names each archive once on its link
# line, where listing them directly would repeat those also reached through another.
function(citymedia_link target scope)
  if(NOT ARGN)
    return()
  endif()
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    add_library(${target}_whole INTERFACE)
    target_link_libraries(${target}_whole INTERFACE ${libs})
    target_link_libraries(${target} ${scope} ${target}_whole)
  else()
    target_link_libraries(${target} ${scope} ${libs})
  endif()
endfunction()

# citymedia_library(<target> [USES <application libraries>...] [LIBS <other libraries>...]
#                   [PRIVATE_LIBS <libraries>...])
# The calling folder's sources (but main.cpp) become the static library <target>. USES are
# this tree's libraries linked whole (see citymedia_link); LIBS are linked publicly as they
# are (the platform layer, Qt, system libraries). A folder without sources makes no library.
function(citymedia_library target)
  cmake_parse_arguments(L "" "" "USES;LIBS;PRIVATE_LIBS" ${ARGN})
  citymedia_folder_sources(sources)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  citymedia_refresh_autogen(${target})
  citymedia_include_root(${target} PUBLIC)
  citymedia_link(${target} PUBLIC ${L_USES})
  target_link_libraries(${target} PUBLIC ${L_LIBS} PRIVATE ${L_PRIVATE_LIBS})
endfunction()

# The library made from features/<name>.
function(citymedia_feature_target out name)
  string(REPLACE "-" "_" name ${name})
  set(${out} features_${name} PARENT_SCOPE)
endfunction()

# citymedia_feature([USES <feature>...] [LIBS <libraries>...]), called from features/<name>:
# makes the feature's library on app. USES names the other features whose code this one calls
# (opening another feature's page goes through the class registry and needs no link).
function(citymedia_feature)
  cmake_parse_arguments(F "" "" "USES;LIBS" ${ARGN})
  get_filename_component(name ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  citymedia_feature_target(target ${name})
  set(uses app)
  foreach(feature ${F_USES})
    citymedia_feature_target(used ${feature})
    list(APPEND uses ${used})
  endforeach()
  citymedia_library(${target} USES ${uses} LIBS ${F_LIBS})
  if(TARGET ${target})
    set_property(GLOBAL APPEND PROPERTY CITYMEDIA_COMPONENTS ${target})
  endif()
endfunction()

# A component above the platform that the executable takes whole (features, feedback).
function(citymedia_component target)
  if(TARGET ${target})
    set_property(GLOBAL APPEND PROPERTY CITYMEDIA_COMPONENTS ${target})
  endif()
endfunction()
