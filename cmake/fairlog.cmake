# What every target of the suite is built with, and how a program is added.

# The CI build turns every warning into an error: cmake -DFAIRLOG_WERROR=ON.
option(FAIRLOG_WERROR "Every compiler warning is an error" OFF)
# The fuzz build (make fuzz): clang++ with libFuzzer's instrumentation, which
# builds the fuzz targets of tests/CMakeLists.txt.
option(FAIRLOG_FUZZ "Build the fuzz targets under libFuzzer (clang++)" OFF)

# The warnings every target is compiled with; each target calls this.
function(fairlog_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    # GCC 12 reports false overlaps in std::string concatenation; clang has no such warning.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(FAIRLOG_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A program of the suite, folder/name in FAIRLOG_SUITE: its main.cpp over the
# folder's library fairlog_<folder>, installed into the programs' folder.
function(fairlog_program folder name)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/${folder}/main.cpp)
  target_link_libraries(${name} PRIVATE fairlog_${folder})
  fairlog_target(${name})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
