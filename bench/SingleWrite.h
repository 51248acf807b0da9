#pragma once
// The document bench's baseline: the least any writer of the document's bytes
// does, with the system's own calls: create a new file, one write, close.
// (On Windows CreateFileW, WriteFile, CloseHandle, which QFile calls too; the
// C runtime's open() would write in text mode and add a carriage return to
// every line.)

#include <string>
#include <string_view>

namespace kwaro::bench {

// PATH in UTF-8. False when any of the three calls fails.
bool CreateWriteClose(const std::string &path, std::string_view bytes);

}  // namespace kwaro::bench
