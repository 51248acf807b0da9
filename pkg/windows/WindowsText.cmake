# Writes a UTF-8 text of the project (INPUT) as Windows' Notepad reads it
# best (OUTPUT): with a byte-order mark and CR LF line ends, as the licence
# index is.
#   cmake -DINPUT=docs/instrukcja.md -DOUTPUT=instrukcja.txt -P WindowsText.cmake
string(ASCII 239 187 191 byte_order_mark)
file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${byte_order_mark}${text}")
