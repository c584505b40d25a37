# Tests of the Windows build, run under Wine on the build machine.
#
# GoogleTest is built from Debian's sources (package googletest) with the
# cross compiler, under the names tests/CMakeLists.txt links on Linux.
# Each layer's test program is one CTest entry: a Wine process takes
# some 50 ms to start with the server running, about a second without, so
# listing the cases of every program one by one does not pay.
#
# The entries expect a Wine session on the prefix <build>/wine, with the
# home <build>/wine-home: tools/windows.sh starts it before ctest and stops
# it after.

set(PILKOR_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build for Windows")
if(NOT EXISTS ${PILKOR_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${PILKOR_GOOGLETEST_SOURCE} (Debian package googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${PILKOR_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(target gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${target})
        add_library(GTest::${target} ALIAS ${target})
    endif()
endforeach()

# The Wine prefix and home of the tests, inside the build tree; French, so
# that the system's boxes say Oui and Non.
set(PILKOR_WINE_ENVIRONMENT
    WINEPREFIX=${CMAKE_BINARY_DIR}/wine
    HOME=${CMAKE_BINARY_DIR}/wine-home
    WINEDEBUG=-all
    LC_ALL=fr_FR.UTF-8)

# pilkor_emulated_test(<target>): the whole test program as one entry, run
# through Wine; on failure it prints only the failed cases. The programs
# share the prefix: one that gave itself a drive letter there (dosdevices)
# would need a RESOURCE_LOCK against the others.
function(pilkor_emulated_test target)
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${target} PROPERTIES
        ENVIRONMENT "${PILKOR_WINE_ENVIRONMENT}"
        TIMEOUT 900)
endfunction()
