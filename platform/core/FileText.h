#pragma once

#include <string>

namespace engine {

// The whole content of a file, or why it cannot be read. A folder, a file that is missing or may not be read
// and a read that fails part-way are errors; an empty file is an empty text. A FIFO or another stream is read
// to its end.
struct FileText {
    std::string text;
    std::string error;  // empty when the whole file was read
    bool ok() const { return error.empty(); }
};

FileText ReadFileText(const std::string& path);

}  // namespace engine
