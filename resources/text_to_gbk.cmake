# Turns a text kept in the repository as UTF-8 with LF line ends into the form
# the pages show: GBK (code page 936) with CR LF line ends. The final line end
# of the file is dropped, so the text ends on its last line instead of leaving
# an empty line at the bottom of the text box.
#   cmake -DICONV=... -DINPUT=<utf-8 file> -DOUTPUT=<gbk file> -P text_to_gbk.cmake
foreach(var ICONV INPUT OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "text_to_gbk: ${var} is not set")
    endif()
endforeach()

file(READ "${INPUT}" text)
if(text MATCHES "\r")
    message(FATAL_ERROR "text_to_gbk: ${INPUT} has CR characters; keep it with LF line ends")
endif()
string(REGEX REPLACE "\n$" "" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")

set(crlf_utf8 "${OUTPUT}.utf8")
file(WRITE "${crlf_utf8}" "${text}")
# iconv fails on any character that GBK does not have, so a stray one stops the build.
execute_process(
    COMMAND "${ICONV}" -f UTF-8 -t GBK "${crlf_utf8}"
    OUTPUT_FILE "${OUTPUT}"
    ERROR_VARIABLE iconv_error
    RESULT_VARIABLE iconv_result)
file(REMOVE "${crlf_utf8}")
if(NOT iconv_result EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "text_to_gbk: ${INPUT} cannot be written in GBK: ${iconv_error}")
endif()
