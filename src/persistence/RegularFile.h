#pragma once
// Reading a file that anybody may have put into the program folder or the save folder. Only a
// regular file is read: a symbolic link is never followed, and a folder, pipe or device is refused
// before it is opened, so that nothing waits on a pipe or reads a device without end; no more
// than a given number of bytes is read.
#include <cstddef>
#include <filesystem>
#include <string>

#include "persistence/FileContents.h"

namespace qingwu {

// Reads a file of at most `maxBytes` bytes (a larger one is TooLarge, unread). The last part of
// the path is not followed when it is a link; the folders on the way are.
FileContents readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);
// The same for a file `name` in an open folder.
FileContents readRegularFileAt(int folder, const std::string& name, std::size_t maxBytes);
// What a file is like now, in a few words: its identity, size and times of change ("-;" when it
// is not there). The same words say that the file was not written since.
std::string fileStamp(const std::filesystem::path& file);

}  // namespace qingwu
