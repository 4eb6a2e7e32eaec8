// texgen: writes the program's texture files from the texture list, as raw
// RGB48 little-endian (width x height x 6 bytes), each through a temporary
// file renamed into place. Files already complete are skipped.
//
// Usage: texgen --out <folder> [--only <name>[,<name>...]] [--list]

#include "TextureList.h"
#include "TexturePictures.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// True only for a regular file of exactly e.fileBytes() bytes; a missing file, a wrong size or a
// failed size query (the error_code overload then returns a value that casts to -1) all count as
// incomplete, so such files are written again.
bool isComplete(const fs::path& path, const STextureEntry& e)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec) && int64_t(fs::file_size(path, ec)) == e.fileBytes();
}

bool writeTexture(const fs::path& folder, const STextureEntry& e)
{
    std::vector<uint16_t> pixels;
    drawTexturePicture(e, pixels);
    // Each 16-bit sample becomes two bytes, low byte first, so the output is little-endian on any
    // host: 0x1234 is written as 0x34, then 0x12.
    std::vector<unsigned char> bytes(pixels.size() * 2);
    for (size_t i = 0; i < pixels.size(); ++i) {
        bytes[2 * i] = static_cast<unsigned char>(pixels[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>(pixels[i] >> 8);
    }
    const fs::path target = folder / e.fileName;
    // The picture goes to the name plus ".part" and is renamed only after a successful flush, so
    // the final name appears only with full contents.
    const fs::path temporary = folder / (e.fileName + ".part");
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // A failed open or write leaves the stream failed, so flush reports false and the target
        // is left as it was.
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    return !ec;
}

std::set<std::string> splitNames(const std::string& list)
{
    std::set<std::string> names;
    std::stringstream stream(list);
    std::string name;
    // Empty pieces from ",," or a trailing comma are dropped and duplicates collapse: "a,,b,a"
    // gives {a, b}.
    while (std::getline(stream, name, ',')) {
        if (!name.empty()) {
            names.insert(name);
        }
    }
    return names;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string out;
    std::set<std::string> only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option taking a value matches only when another argument follows; otherwise it falls
        // through to the usage error. A repeated --only replaces the earlier set.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--only" && i + 1 < argc) {
            only = splitNames(argv[++i]);
        } else if (arg == "--list") {
            list = true;
        } else {
            std::fprintf(stderr, "usage: texgen --out <folder> [--only <name>[,<name>...]] [--list]\n");
            return 2;
        }
    }
    std::vector<const STextureEntry*> todo;
    for (const STextureEntry& e : textureList()) {
        // An empty filter selects every entry; filter names matching no entry are ignored without
        // a message.
        if (only.empty() || only.count(e.fileName)) {
            todo.push_back(&e);
        }
    }
    // --list returns before --out is checked, so it needs no output folder.
    if (list) {
        for (const STextureEntry* e : todo) {
            std::printf("%s %d %dx%d\n", e->fileName.c_str(), e->slot, e->width, e->height);
        }
        return 0;
    }
    if (out.empty()) {
        std::fprintf(stderr, "texgen: --out is required\n");
        return 2;
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    if (!fs::is_directory(out)) {
        std::fprintf(stderr, "texgen: cannot create %s\n", out.c_str());
        return 1;
    }
    std::atomic<size_t> next{0};
    std::atomic<int> written{0};
    std::atomic<int> failed{0};
    // hardware_concurrency may report 0, hence the lower bound of 1; at most 8 workers run.
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            // Each atomic fetch-and-increment hands out a distinct index, so every selected entry
            // is handled by exactly one worker, and a worker stops once the counter passes the
            // list's size.
            for (size_t i = next++; i < todo.size(); i = next++) {
                if (isComplete(fs::path(out) / todo[i]->fileName, *todo[i])) {
                    continue;
                }
                if (writeTexture(out, *todo[i])) {
                    ++written;
                } else {
                    ++failed;
                    std::fprintf(stderr, "texgen: could not write %s\n", todo[i]->fileName.c_str());
                }
            }
        });
    }
    for (std::thread& w : workers) {
        w.join();
    }
    // Skipped files are not counted directly: 10 selected, 3 written and 1 failed report 6 already
    // complete.
    std::printf("texgen: %d written, %d already complete, %d failed\n", written.load(),
                int(todo.size()) - written.load() - failed.load(), failed.load());
    return failed == 0 ? 0 : 1;
}
