# The unit suites of a Windows cross build, run under Wine (the toolchain file names it as the emulator).
# Included by tests/CMakeLists.txt in place of the Linux suites.
#
# A suite is built from its source folder's test files less those that need what only Linux has here: the
# offscreen runner (EGL) and the render and program tests built on it, POSIX calls (pipes, environment,
# spawning), the capture tool, and the program-wide allocation counter (it replaces operator new with the C
# library's aligned_alloc, which MinGW's C library lacks: the hostile music cases, which measure what a decode
# sets aside, are Linux's alone). Each suite is one CTest test:
# discovering single cases would start Wine once per case.
# The support library (lumaret_test_support) is made by tests/CMakeLists.txt before it includes this file.

# Cases left out under Windows: those whose reference is glibc itself: the vector image reader reads numbers as
# glibc's sscanf does on every platform, and MinGW's sscanf, the C library at hand on Windows, reads some malformed
# ones ("0x.p1") otherwise.
set(left_out_cases "ScanFloat.AgreesWithTheLibrary*")

set(linux_only "AllocationCounter|OffscreenTestSupport|AppRunSupport|MapRenderSupport|PngReadSupport|check/CheckRun\\.h|<sys/|<unistd|<spawn|setenv\\(")
add_custom_target(lumaret_tests)
foreach(suite toolkit app timeline type map show check hostile)
  file(GLOB_RECURSE candidates CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${suite}/*.cpp)
  set(suite_sources "")
  foreach(source IN LISTS candidates)
    file(STRINGS ${source} linux_lines REGEX "${linux_only}")
    if(NOT linux_lines)
      list(APPEND suite_sources ${source})
    endif()
  endforeach()
  if(suite_sources)
    add_executable(test_${suite} ${suite_sources} $<TARGET_OBJECTS:lumaret_test_support>)
    set_target_properties(test_${suite} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(test_${suite} PRIVATE lumaret_test_support)
    add_test(NAME windows_${suite} COMMAND test_${suite} --gtest_filter=-${left_out_cases})
    set_tests_properties(windows_${suite} PROPERTIES TIMEOUT 300)
    add_dependencies(lumaret_tests test_${suite})
  endif()
endforeach()

# The desktop window's frame steps, watched under Wine by tests/windows/e2e.sh (tests/e2e/lib/frame_order.sh).
add_executable(window_frame_probe ${CMAKE_CURRENT_SOURCE_DIR}/e2e/lib/window_frame_probe.cpp)
set_target_properties(window_frame_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
target_link_libraries(window_frame_probe PRIVATE lumaret_core)
add_dependencies(lumaret_tests window_frame_probe)
