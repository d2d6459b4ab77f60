// Reads the variants' colours of profile.toml.
#include "content/ContentReader.h"
#include "content/Look.h"
#include "content/TableReaders.h"

namespace qingwu {

Look readLook(const ContentSource& source) {
    ContentDocument file(source, "profile.toml");
    ContentTable root = file.root();
    // The other tables wait for the full load, which checks the whole file.
    ContentTable shared = root.table("colours");
    // The shared colours table is opened once and handed to each variant in turn.
    Look look;
    // The order of kVariants decides which slot of look.colours each variant fills.
    for (std::size_t v = 0; v < kVariants.size(); ++v) {
        ContentTable table = root.table(kVariants[v]);
        look.colours[v] = readVariantColours(table, shared);
    }
    return look;
}

VariantColours readVariantColours(ContentTable& variant, ContentTable& shared) {
    ContentTable colours = variant.table("colours");
    VariantColours values;
    for (std::size_t k = 0; k < kColourNames.size(); ++k) {
        // Each colour comes from the variant's own colours table when it names the key, else from
        // shared. A bad value is reported against the table it was read from.
        ContentTable& from = colours.has(kColourNames[k]) ? colours : shared;
        std::string& value = values[k];
        value = from.text(kColourNames[k]);
        // A '#' followed by six or eight hex digits, in either case, passes; for example "#1a2B3c"
        // passes and "#12345" fails on its length.
        const bool hex = (value.size() == 7 || value.size() == 9) && value[0] == '#' &&
                         value.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) from.fail(kColourNames[k], "must be a colour #rrggbb");
    }
    colours.done();
    return values;
}

}  // namespace qingwu
