// qingwu-content-check CONTENT-FOLDER RECIPE-FOLDER: reads every content file as the game does and
// checks the whole catalogue (unknown keys, duplicates, texts that contradict their numbers,
// pictures and sounds missing from the asset recipe). The build runs it and fails on broken content.
#include <cstdio>
#include <exception>

#include "content/Tables.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qingwu-content-check CONTENT-FOLDER RECIPE-FOLDER\n");
        return 2;
    }
    try {
        const std::string fault = qingwu::validateContent(qingwu::contentFolder(argv[1]), qingwu::recipeNames(argv[2]));
        if (!fault.empty()) {
            std::fprintf(stderr, "broken content: %s\n", fault.c_str());
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "broken content: %s\n", error.what());
        return 1;
    }
    return 0;
}
