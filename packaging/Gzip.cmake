# cmake -DGZIP=gzip -DIN=file -DOUT=file.gz -P Gzip.cmake
# Compresses IN into OUT as Debian wants it: the best compression, and no
# file name or time stamp inside (gzip -9n), so that builds repeat exactly.
execute_process(COMMAND "${GZIP}" -9n -c "${IN}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "gzip could not compress ${IN}")
endif()
