# Writes the suite's version header: the version of the project and, where
# the source is a git checkout, the commit it was built from. Run on every
# build; the header changes only when the commit does.
# -DSOURCE_DIR=... -DOUTPUT=... -DVERSION=...
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(commit "")
  endif()
endif()
file(WRITE ${OUTPUT}.new
  "#pragma once\n"
  "// Written by the build (cmake/version.cmake); the suite's one version.\n"
  "#define FAIRLOG_VERSION \"${VERSION}\"\n"
  "#define FAIRLOG_COMMIT \"${commit}\"\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
