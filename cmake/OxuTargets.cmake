# Helpers that give every folder the same shape of target.

# Programs and libraries find ours beside them: build/bin/* and build/lib/* carry RUNPATH
# $ORIGIN/../lib and $ORIGIN, so the tree works wherever it is checked out or copied.
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
add_link_options(-Wl,--enable-new-dtags)

# All of src/platform/ is one shared library, build/lib/libOxuPlatform.so: window and GDI
# handles, the COM runtime, the clipboard and the last error must exist once per process when
# several of our modules meet in one program. Its symbols keep default visibility.
add_library(OxuPlatform SHARED)
target_include_directories(OxuPlatform PUBLIC ${CMAKE_SOURCE_DIR}/src)
# The libraries whose calls are deferred (platform/kernel/deferred_calls.cpp) stay on the link
# line for their headers and users, and only --as-needed keeps them out of the library's needs;
# the toolchain leaves it off in sanitizer builds unless asked, so it is asked here.
target_link_options(OxuPlatform PRIVATE ${OXU_NO_UNDEFINED} -Wl,--as-needed)

# The platform area NAME adds its sources to libOxuPlatform.so; NAME stays a link name that
# brings in the whole platform library. Links to other areas are links within that library.
function(_oxu_platform_area name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name}_objects OBJECT ${ARG_SOURCES})
  set_target_properties(${name}_objects PROPERTIES
    CXX_VISIBILITY_PRESET default C_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
  target_include_directories(${name}_objects PUBLIC ${CMAKE_SOURCE_DIR}/src)
  foreach(lib IN LISTS ARG_LIBS)
    if(lib MATCHES "^oxu_platform_")
      # Only the other area's headers and their packages: its objects are in the library.
      target_link_libraries(${name}_objects PUBLIC ${lib}_objects)
    else()
      target_link_libraries(${name}_objects PUBLIC ${lib})
      target_link_libraries(OxuPlatform PUBLIC ${lib})
    endif()
  endforeach()
  target_sources(OxuPlatform PRIVATE $<TARGET_OBJECTS:${name}_objects>)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE OxuPlatform)
endfunction()

# oxu_library(NAME SOURCES... [LIBS ...]): one static library of a folder, include root src/.
# A platform area (oxu_platform_*) goes into libOxuPlatform.so instead.
function(oxu_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(name MATCHES "^oxu_platform_")
    _oxu_platform_area(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# Every check that ctest runs as a command (a program's or a script's) starts with this one, which
# gives it a home folder of its own: add_test(NAME ... COMMAND ${OXU_PRIVATE_HOME} PROGRAM ...).
set(OXU_PRIVATE_HOME ${CMAKE_SOURCE_DIR}/tests/support/private-home.sh)

# oxu_test(NAME SOURCES... LIBS ...): one GoogleTest executable, its cases registered with ctest.
# Tests run with the source tree's fixtures folder in OXU_FIXTURES, and with a home folder of
# their process's own (the suite's main, tests/support/PrivateHomeMain.cpp).
function(oxu_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET oxu_test_main)
    add_library(oxu_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/PrivateHomeMain.cpp)
    target_link_libraries(oxu_test_main PRIVATE GTest::gtest)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} oxu_test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE OXU_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "OXU_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures")
endfunction()

# oxu_bench(NAME SOURCES... LIBS ...): one Google Benchmark program in build/bin/bench_NAME.
function(oxu_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()

# oxu_dispatch(TARGET NAME.members...): the interfaces, dispatch tables and firing classes that
# oxu-dispgen writes from the member lists, compiled into TARGET; their headers are included
# by name ("NAME.h").
function(oxu_dispatch target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/dispatch-${target})
  set(inputs)
  set(outputs)
  set(sources)
  foreach(file IN LISTS ARGN)
    get_filename_component(path ${file} ABSOLUTE)
    get_filename_component(name ${file} NAME_WE)
    list(APPEND inputs ${path})
    list(APPEND outputs ${folder}/${name}.h ${folder}/${name}.cpp)
    list(APPEND sources ${folder}/${name}.cpp)
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND oxu-dispgen -o ${folder} ${inputs}
    DEPENDS oxu-dispgen ${inputs}
    COMMENT "Writing the dispatch tables of ${target}" VERBATIM)
  target_sources(${target} PRIVATE ${sources})
  target_include_directories(${target} PUBLIC ${folder})
endfunction()

# oxu_resources(TARGET FOLDER [FALLBACK FOLDER]): the resource table that oxu-rc compiles from
# res/FOLDER, exported by TARGET; with FALLBACK, what FOLDER does not translate comes from there.
function(oxu_resources target folder)
  cmake_parse_arguments(ARG "" "FALLBACK" "" ${ARGN})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/resources-${target}.cpp)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/${folder}/*)
  set(fallback)
  if(ARG_FALLBACK)
    file(GLOB_RECURSE english CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/${ARG_FALLBACK}/*)
    list(APPEND inputs ${english})
    set(fallback --fallback ${CMAKE_SOURCE_DIR}/res/${ARG_FALLBACK})
  endif()
  add_custom_command(OUTPUT ${source}
    COMMAND oxu-rc -o ${source} ${fallback} ${CMAKE_SOURCE_DIR}/res/${folder}
    DEPENDS oxu-rc ${inputs}
    COMMENT "Compiling the resources of ${target}" VERBATIM)
  target_sources(${target} PRIVATE ${source})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  # A program's table is found by name in the program itself (a null module).
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "EXECUTABLE")
    set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  endif()
endfunction()

# oxu_com_server(TARGET): a shared library that CoFreeUnusedLibraries unloads once unused. GCC
# marks inline statics unique, and a unique symbol keeps its library loaded for good; clang
# never does. Static libraries linked into such a server need the same option.
function(oxu_com_server target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
  endif()
endfunction()
