# orrery_add_library(<target> <folder>): one shared library per deliverable, its
# sources gathered from the folder so new files need no build edits.
function(orrery_add_library target folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${folder}/*.cpp ${folder}/*.c)
    # A deliverable's target appears with its first source file.
    if(NOT sources)
        return()
    endif()
    add_library(${target} SHARED ${sources})
endfunction()

# orrery_add_test_executable(<target> <folder> <label> <libraries...>): one GoogleTest
# executable per library, each test registered with CTest under the library's label. Tests in files
# named *XvfbTest.cpp (suites named *XvfbTest) need OpenGL or a window: they also carry the label
# xvfb and run under a virtual X server (tests/support/xvfb-run-test).
function(orrery_add_test_executable target folder label)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    foreach(library ${ARGN})
        if(NOT TARGET ${library})
            return()
        endif()
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE OrreryTestSupport ${ARGN})
    include(GoogleTest)
    gtest_discover_tests(${target}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        TEST_FILTER "-*XvfbTest.*"
        PROPERTIES LABELS ${label}
        DISCOVERY_TIMEOUT 60)
    file(GLOB_RECURSE xvfb_sources CONFIGURE_DEPENDS ${folder}/*XvfbTest.cpp)
    if(xvfb_sources)
        # The runner is read when the tests are discovered, so only these tests run through it.
        set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/xvfb-run-test)
        gtest_discover_tests(${target}
            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
            TEST_FILTER "*XvfbTest.*"
            TEST_LIST ${target}_xvfb_tests
            DISCOVERY_TIMEOUT 60)
        # Discovery cannot pass a list of labels: a file CTest reads after the tests gives both.
        set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_xvfb_labels.cmake)
        file(WRITE ${labels_file}
            "foreach(test IN LISTS ${target}_xvfb_tests)\n"
            "  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${label};xvfb\")\n"
            "endforeach()\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
    endif()
endfunction()
