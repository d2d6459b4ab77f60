// qingwu-assetgen: makes every picture and sound of the game from the recipe.
//
//   qingwu-assetgen --recipe DIR --out DIR --work DIR [--salt TEXT] [--ffmpeg PROGRAM]
//                   [--contact-sheet FILE.png]
//
// Only entries whose fingerprint changed since the last run (or whose file is
// missing) are made again; the fingerprints live in WORK/manifest.txt. Every
// picture is drawn twice: at its size and, for high-density screens, at twice
// its size beside it ("pict/jj01.p" and "pict/jj01@2x.p").

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "ContactSheet.h"
#include "PictureRenderer.h"
#include "Recipe.h"
#include "SoundBuilder.h"
#include "TomlRead.h"

namespace fs = std::filesystem;

namespace {

// recipe, out and work must be given. An empty sheet means no contact sheet is written.
struct Options {
    fs::path recipe, out, work, sheet;
    std::string salt = "1", ffmpeg = "ffmpeg";
};

Options parseArguments(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Consumes the next argument by advancing i, so the loop skips it. A flag given as the
        // last argument throws. Repeating an option keeps its last value.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw tomlread::RecipeError("missing value after " + a);
            return argv[++i];
        };
        if (a == "--recipe")
            o.recipe = value();
        else if (a == "--out")
            o.out = value();
        else if (a == "--work")
            o.work = value();
        else if (a == "--salt")
            o.salt = value();
        else if (a == "--ffmpeg")
            o.ffmpeg = value();
        else if (a == "--contact-sheet")
            o.sheet = value();
        else
            throw tomlread::RecipeError("unknown option " + a);
    }
    // Checked only after all arguments are read, so the options may come in any order.
    if (o.recipe.empty() || o.out.empty() || o.work.empty())
        throw tomlread::RecipeError(
            "usage: qingwu-assetgen --recipe DIR --out DIR --work DIR [--salt TEXT] "
            "[--ffmpeg PROGRAM] [--contact-sheet FILE.png]");
    return o;
}

// Each line is a hash then a file, separated by whitespace. A missing or unreadable manifest gives
// an empty map, so every entry is made again. If a file appears twice, its later line wins.
std::map<std::string, std::string> readManifest(const fs::path& path) {
    std::map<std::string, std::string> manifest;
    std::ifstream in(path);
    std::string hash, file;
    while (in >> hash >> file) manifest[file] = hash;
    return manifest;
}

// The temporary name keeps the extension, which decides the format.
fs::path partName(const fs::path& target) {
    // For example, "pict/jj01.p" becomes "pict/jj01.part.p".
    return target.parent_path() / (target.stem().string() + ".part" + target.extension().string());
}

// Every file an entry makes: a picture also has its drawing at twice the size.
std::vector<std::string> filesOf(const RecipeEntry& e) {
    if (e.kind != "picture") return {e.file};
    return {e.file, PictureRenderer::scaledFile(e.file, 2)};
}

}  // namespace

int main(int argc, char** argv) {
    // Set before QGuiApplication is built so the tool runs without a display. A platform chosen in
    // the environment is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    try {
        const Options options = parseArguments(argc, argv);
        const Recipe recipe = Recipe::load(options.recipe, options.salt);
        fs::create_directories(options.out);
        fs::create_directories(options.work);
        const fs::path manifestPath = options.work / "manifest.txt";
        const std::map<std::string, std::string> previous = readManifest(manifestPath);

        std::vector<const RecipeEntry*> pictures, sounds;
        std::map<std::string, std::string> current;
        for (const RecipeEntry& e : recipe.entries) {
            auto old = previous.find(e.file);
            const std::vector<std::string> files = filesOf(e);
            // An entry is skipped only when its hash is unchanged and every one of its files
            // exists. It is still copied into current so the new manifest keeps it.
            if (old != previous.end() && old->second == e.hash &&
                std::all_of(files.begin(), files.end(),
                            [&](const std::string& f) { return fs::exists(options.out / f); })) {
                current[e.file] = e.hash;
                continue;
            }
            (e.kind == "picture" ? pictures : sounds).push_back(&e);
        }
        const size_t total = pictures.size() + sounds.size();
        std::printf("qingwu-assetgen: %zu entries in the recipe, %zu to make\n",
                    recipe.entries.size(), total);
        std::fflush(stdout);

        // The lock guards current, errors and the printing, which the picture thread and the sound
        // thread both touch through report.
        std::mutex lock;
        std::vector<std::string> errors;
        std::atomic<size_t> done{0};
        auto report = [&](const RecipeEntry& e, const std::string& error) {
            std::lock_guard guard(lock);
            const size_t n = ++done;
            if (error.empty()) {
                current[e.file] = e.hash;
                // Successes are printed every 25th completion and at the last one, while every
                // failure is printed.
                if (n % 25 == 0 || n == total)
                    std::printf("  [%zu/%zu] %s\n", n, total, e.file.c_str());
            } else {
                errors.push_back(e.origin + ": " + e.file + ": " + error);
                std::printf("  [%zu/%zu] %s FAILED: %s\n", n, total, e.file.c_str(), error.c_str());
            }
            std::fflush(stdout);
        };
        // The body writes to the ".part" name and the rename happens only on success, so a failure
        // leaves any earlier target in place. A failure also records no new hash, so the entry is
        // made again on the next run. No exception escapes make.
        auto make = [&](const RecipeEntry& e, auto&& body) {
            const fs::path target = options.out / e.file;
            QElapsedTimer timer;
            timer.start();
            try {
                fs::create_directories(target.parent_path());
                const fs::path part = partName(target);
                body(part);
                fs::rename(part, target);
                if (timer.elapsed() > 1500)
                    std::printf("  (slow: %s took %.1f s)\n", e.file.c_str(),
                                timer.elapsed() / 1000.0);
                report(e, {});
            } catch (const std::exception& ex) {
                report(e, ex.what());
            }
        };

        // Sounds are synthesised on a second thread while the pictures are drawn
        // here (Qt's font rendering stays on this thread); then both threads share
        // the sounds that are left.
        SoundBuilder soundBuilder(options.ffmpeg, options.work);
        std::atomic<size_t> nextSound{0};
        auto makeSounds = [&] {
            // The atomic post-increment hands each index to exactly one thread. A thread stops
            // once its index passes the end.
            for (size_t i = nextSound++; i < sounds.size(); i = nextSound++) {
                const RecipeEntry* e = sounds[i];
                make(*e, [&](const fs::path& part) { soundBuilder.build(*e, part); });
            }
        };
        std::thread soundThread(makeSounds);
        PictureRenderer renderer;
        for (const RecipeEntry* e : pictures) {
            // The double-size file is saved and renamed first, and make renames the normal-size
            // file last. If the second step fails, the double-size file exists but no hash is
            // recorded, so the entry is redone next run.
            make(*e, [&](const fs::path& part) {
                const PictureSpec spec = renderer.parse(*e);
                const PictureSpec twice = PictureRenderer::scaled(spec, 2);
                const fs::path twicePath = options.out / twice.file;
                PictureRenderer::save(renderer.render(twice), twice, partName(twicePath));
                fs::rename(partName(twicePath), twicePath);
                PictureRenderer::save(renderer.render(spec), spec, part);
            });
        }
        // The main thread joins the remaining sound work after the pictures. join() must come
        // before current and errors are read below.
        makeSounds();
        soundThread.join();

        // Drop files that the recipe no longer names.
        std::set<std::string> named;
        // Built from every entry, including failed ones, so a failed entry's older files are not
        // removed.
        for (const RecipeEntry& e : recipe.entries)
            for (const std::string& f : filesOf(e)) named.insert(f);
        // Only the pict and sound folders are swept. Any other file under out is left alone.
        // Leftover ".part" files in these folders are not named, so they are removed.
        for (const char* folder : {"pict", "sound"}) {
            if (!fs::exists(options.out / folder)) continue;
            for (const auto& item : fs::recursive_directory_iterator(options.out / folder)) {
                if (!item.is_regular_file()) continue;
                const std::string rel = fs::relative(item.path(), options.out).generic_string();
                if (!named.count(rel)) {
                    fs::remove(item.path());
                    std::printf("  removed %s\n", rel.c_str());
                }
            }
        }
        {
            // Rewritten from current, so entries dropped from the recipe and entries that failed
            // lose their fingerprints. The manifest is written even when errors follow, so
            // successful work is not redone.
            std::ofstream manifest(manifestPath);
            for (const auto& [file, hash] : current) manifest << hash << ' ' << file << '\n';
            // A std::set, so the list comes out sorted and without duplicates.
            std::ofstream list(options.out / "assets.txt");
            for (const std::string& file : named) list << file << '\n';
        }
        if (!errors.empty()) {
            std::fprintf(stderr, "qingwu-assetgen: %zu entries failed:\n", errors.size());
            for (const auto& e : errors) std::fprintf(stderr, "  %s\n", e.c_str());
            return 1;
        }

        // Reached only when nothing failed. Only the normal-size drawing of each picture is read
        // back.
        if (!options.sheet.empty()) {
            std::vector<std::pair<std::string, QImage>> all;
            for (const RecipeEntry& e : recipe.entries) {
                if (e.kind != "picture") continue;
                QImageReader reader(QString::fromStdString((options.out / e.file).string()));
                // The format is taken from the file's content, so the extension plays no part.
                reader.setDecideFormatFromContent(true);
                QImage image = reader.read();
                if (image.isNull()) throw tomlread::RecipeError("cannot read back " + e.file);
                all.emplace_back(e.file, image);
            }
            if (!ContactSheet::render(all).save(QString::fromStdString(options.sheet.string()),
                                                "PNG"))
                throw tomlread::RecipeError("cannot write " + options.sheet.string());
            std::printf("qingwu-assetgen: contact sheet of %zu pictures in %s\n", all.size(),
                        options.sheet.string().c_str());
        }
        std::printf("qingwu-assetgen: done in %.1f s\n", clock.elapsed() / 1000.0);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qingwu-assetgen: %s\n", e.what());
        return 1;
    }
}
