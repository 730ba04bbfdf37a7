# Run at every build: writes OUT, the program's version and the commit it is built from, and
# touches it only when they change, so an unchanged checkout rebuilds nothing. A tree with
# uncommitted changes says so after the commit; outside a git checkout the commit is "unknown".
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=10 HEAD
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
else()
  execute_process(COMMAND git -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
    OUTPUT_VARIABLE changes ERROR_QUIET)
  if(NOT changes STREQUAL "")
    string(APPEND commit " with uncommitted changes")
  endif()
endif()
file(WRITE "${OUT}.new" "// Written by BuildVersion.cmake at build time.
#include \"BuildVersion.h\"

const char* fw::buildVersion() { return \"${VERSION} (commit ${commit})\"; }
")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
