# Build helpers. Every folder is one library whose include root holds only that folder
# (<build>/include/<target>/<folder> links to the sources), so a target finds the headers of
# what it links and no others: a wrong include fails to build. Includes keep the form
# "folder/Class.h". Sources are globbed, so a file added to a folder needs no CMake edit.

# Modules that the application loads on first use (the web engine's, the media decoders') are
# built into one folder, which their loaders know.
set(CITYMEDIA_MODULE_DIR ${CMAKE_BINARY_DIR}/modules)

# Adds every subfolder of the calling folder that has a CMakeLists.txt.
function(citymedia_add_subdirectories)
  file(GLOB dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir ${dirs})
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Moc runs again after a configure, so headers added to a globbed target are not missed by
# an incremental build (configure runs whenever the globbed file lists change).
function(citymedia_refresh_autogen target)
  file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
endfunction()

# Compiles a target's sources in unity batches (several .cpp files as one translation unit):
# file-local helpers therefore need names of their own (a namespace named after the class).
# CITYMEDIA_UNITY_BUILD=OFF compiles every file on its own, to check a file compiles alone.
option(CITYMEDIA_UNITY_BUILD "Compile the application's folders in unity batches" ON)
set(CITYMEDIA_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch")

# Precompiled headers: the Qt and standard headers most sources include, compiled once by
# citymedia_pch (and, with GoogleTest and a lower optimisation, by citymedia_test_pch) and
# reused by every library (and test) of the tree. Reuse needs the same compile flags, which
# citymedia_compile_settings gives.
option(CITYMEDIA_PRECOMPILED_HEADERS "Reuse precompiled Qt headers across the tree" ON)
set(CITYMEDIA_PCH_HEADERS
  <QByteArray> <QColor> <QDateTime> <QDir> <QEvent> <QFile> <QFileInfo> <QHash> <QImage> <QJsonArray>
  <QJsonDocument> <QJsonObject> <QJsonValue> <QLabel> <QList> <QLoggingCategory> <QMetaProperty>
  <QMetaType> <QObject> <QPainter> <QPointer> <QString> <QStringList> <QTimer> <QUrl> <QVariant>
  <QWidget> <algorithm> <cmath> <functional> <memory> <optional>)
set(CITYMEDIA_TEST_PCH_HEADERS ${CITYMEDIA_PCH_HEADERS} <gtest/gtest.h> <QTemporaryDir>)

# Test sources are compiled without optimisation: they build in half the time, and the code
# under test keeps the build type's flags in its libraries.
set(CITYMEDIA_TEST_COMPILE_OPTIONS -O0)

# citymedia_compile_settings(<target> [TEST|NO_PCH]): unity batches and the shared precompiled
# headers (which need Qt Widgets among the target's libraries).
function(citymedia_compile_settings target)
  if(CITYMEDIA_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${CITYMEDIA_UNITY_BATCH_SIZE})
  endif()
  # A unity batch includes .cpp files, so GCC would take a test fixture in an anonymous
  # namespace for one declared in a header.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  if(ARGV1 STREQUAL "TEST")
    target_compile_options(${target} PRIVATE ${CITYMEDIA_TEST_COMPILE_OPTIONS})
    set(pch citymedia_test_pch)
  else()
    set(pch citymedia_pch)
  endif()
  if(CITYMEDIA_PRECOMPILED_HEADERS AND NOT target STREQUAL pch AND NOT ARGV1 STREQUAL "NO_PCH")
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
endfunction()

# The two owners of the precompiled headers: small libraries of one empty source each.
function(citymedia_add_pch target)
  cmake_parse_arguments(P "TEST" "" "HEADERS;LIBS" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/${target}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled headers' owner.\n")
  add_library(${target} STATIC ${source})
  target_link_libraries(${target} PRIVATE ${P_LIBS})
  if(P_TEST)
    citymedia_compile_settings(${target} TEST)
  else()
    citymedia_compile_settings(${target})
  endif()
  target_precompile_headers(${target} PRIVATE ${P_HEADERS})
endfunction()

if(CITYMEDIA_PRECOMPILED_HEADERS)
  citymedia_add_pch(citymedia_pch HEADERS ${CITYMEDIA_PCH_HEADERS}
                    LIBS Qt6::Core Qt6::Gui Qt6::Widgets)
  citymedia_add_pch(citymedia_test_pch TEST HEADERS ${CITYMEDIA_TEST_PCH_HEADERS}
                    LIBS Qt6::Core Qt6::Gui Qt6::Widgets GTest::gtest)
endif()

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

# citymedia_library(<target> [NO_PCH] [USES <application libraries>...] [LIBS <other libraries>...]
#                   [PRIVATE_LIBS <libraries>...])
# The calling folder's sources (but main.cpp) become the static library <target>. USES are
# this tree's libraries linked whole (see citymedia_link); LIBS are linked publicly as they
# are (the platform layer, Qt, system libraries). A folder without sources makes no library.
function(citymedia_library target)
  cmake_parse_arguments(L "NO_PCH" "" "USES;LIBS;PRIVATE_LIBS" ${ARGN})
  citymedia_folder_sources(sources)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  if(L_NO_PCH)
    citymedia_compile_settings(${target} NO_PCH)
  else()
    citymedia_compile_settings(${target})
  endif()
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

# Links <target> with the whole application: app and every feature and component, whole, so
# that their pages register. Called once those folders are added (the executable, benchmarks).
function(citymedia_link_application target)
  get_property(components GLOBAL PROPERTY CITYMEDIA_COMPONENTS)
  citymedia_link(${target} PRIVATE app ${components})
endfunction()
