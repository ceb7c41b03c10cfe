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
# executable per library, each test registered with CTest under the library's label.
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
        PROPERTIES LABELS ${label}
        DISCOVERY_TIMEOUT 60)
endfunction()
