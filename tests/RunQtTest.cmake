# Runs a Qt Test program under an emulator (Wine) with its report written to
# a file, and prints the report: Wine loses what a Windows program writes to
# its standard output when that is a pipe or a file, as under ctest.
#
#   cmake -DEMULATOR=wine -DPROGRAM=tst_X.exe -DREPORT=/path/tst_X.txt -DWINDOWS_REPORT=Z:/path/tst_X.txt -P RunQtTest.cmake
#
# Fails when the program fails or writes no report.
file(REMOVE "${REPORT}")
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" -o "${WINDOWS_REPORT},txt" RESULT_VARIABLE status)
if(EXISTS "${REPORT}")
  file(READ "${REPORT}" text)
  message("${text}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}.")
elseif(NOT text MATCHES "\nTotals: [0-9]+ passed, 0 failed")
  message(FATAL_ERROR "${PROGRAM} wrote no report of its tests.")
endif()
