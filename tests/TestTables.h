#pragma once
// The shipped tables, loaded once for the tests of a program as the game's main loads them.
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/ContentReader.h"
#include "content/Tables.h"

namespace qingwu {

// The compiled-in content's tables, read on first use.
inline const Tables& shippedTables() {
    static const Tables tables = Tables::loadEmbedded();
    return tables;
}

#ifdef QINGWU_CONTENT_DIR
// The real content folder with one file edited: `from` (its first occurrence) becomes `to`.
inline ContentSource editedContent(std::string file, std::string from, std::string to) {
    return [=, real = contentFolder(QINGWU_CONTENT_DIR)](std::string_view name) {
        std::string text = real(name);
        if (name != file) return text;
        const auto at = text.find(from);
        if (at == std::string::npos) throw std::logic_error("the fixture text is gone: " + from);
        return text.replace(at, from.size(), to);
    };
}
#endif

}  // namespace qingwu
