# Shared by the source checks of this folder: prints every problem of the list, one a line, and fails with their
# count and what they are problems with.
function(report_problems problems what)
  if(problems)
    list(LENGTH problems count)
    list(JOIN problems "\n" report)
    message("${report}")
    message(FATAL_ERROR "${count} ${what}")
  endif()
endfunction()
