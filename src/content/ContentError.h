#pragma once
// The one kind of fault of content that cannot be read.
#include <stdexcept>

namespace qingwu {

// Content that cannot be read; its message names file, table and key ("cars.toml: car[2]: price: missing").
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace qingwu
