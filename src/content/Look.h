#pragma once
// The colours of the two variants' looks (profile.toml): like the splash screen's words, read on
// their own before the first window is painted; the full tables hold the same colours in each
// variant's profile.
#include <array>

#include "content/ContentSource.h"
#include "core/Colour.h"

namespace qingwu {

class ContentTable;

struct Look {
    std::array<VariantColours, 2> colours;  // male, female
};

// Reads the variants' colours alone from profile.toml, leaving its other tables unread; throws
// ContentError naming file, table and key on a missing or malformed colour.
Look readLook(const ContentSource& source);
// A variant's colours from its table of profile.toml: its own colour where it gives one, else the
// one both variants share (`shared`).
VariantColours readVariantColours(ContentTable& variant, ContentTable& shared);

}  // namespace qingwu
