#pragma once
// Reads a multipart/form-data body: the boundary comes from the Content-Type header, each part
// from its Content-Disposition name (and filename) and optional Content-Type. A body that does
// not follow the format, or that ends before its closing boundary, reads as nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace srv {

struct MultipartPart {
    std::string name;
    std::string filename;  // empty for a text field
    std::string contentType;
    std::string content;
};

// True when the Content-Type names a multipart form.
bool isMultipartForm(std::string_view contentType);
std::optional<std::vector<MultipartPart>> readMultipart(std::string_view contentType, std::string_view body);

} // namespace srv
