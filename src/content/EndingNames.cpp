/*
 * Looks up the display names of life grades and ends, and builds both maps from grades.toml. A
 * code with no name comes back as the code itself. A grade's code is cut from the picture of one
 * of the four verdicts in the ending tables, and each of the four ends is read by its cause.
 */
#include "content/EndingNames.h"

#include "content/ContentReader.h"
#include "content/EndingTables.h"

#include "content/Tables.h"

namespace qingwu {

namespace {

// The transparent std::less<> lets the string_view be looked up without building a string first.
std::string named(const std::map<std::string, std::string, std::less<>>& names,
                  std::string_view code) {
    const auto found = names.find(code);
    return found == names.end() ? std::string(code) : found->second;
}

}  // namespace

std::string EndingNames::grade(std::string_view code) const {
    return named(grades, code);
}

std::string EndingNames::end(std::string_view death) const {
    return named(ends, death);
}

EndingNames readEndingNames(const ContentSource& source, const EndingTables& ending) {
    ContentDocument file(source, "grades.toml");
    ContentTable root = file.root();
    EndingNames names;
    ContentTable grades = root.table("grades");
    names.gradeCaption = grades.text("caption");
    // One name for each verdict's picture ("pict/jj01.p": jj01).
    for (const EndingTables::Grade* grade :
         {&ending.perfect, &ending.imperfect, &ending.chocolate, &ending.feather}) {
        const std::string& picture = grade->picture;
        // Cuts the extension, then everything up to the first slash. For example, "pict/jj01.p"
        // becomes "pict/jj01", then "jj01". With no dot or no slash, that cut is skipped.
        const std::string code =
            picture.substr(0, picture.rfind('.')).substr(picture.find('/') + 1);
        if (!grades.has(code))
            grades.fail(code, "missing: the grade of " + picture + " needs a name");
        // If two verdicts share a picture code, emplace keeps the first name.
        names.grades.emplace(code, grades.text(code));
    }
    grades.done();
    ContentTable ends = root.table("ends");
    for (const char* death : {"none", "health", "happiness", "morality"})
        names.ends.emplace(death, ends.text(death));
    ends.done();
    root.done();
    return names;
}

}  // namespace qingwu
