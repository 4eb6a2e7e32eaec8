// A small stand-in for libFuzzer's driver: the fuzz targets are libFuzzer
// entry points (LLVMFuzzerTestOneInput) and link against this file to
// become plain programs. It runs every file or folder given on the command
// line once, then mutates those inputs with a seeded generator for the
// given number of runs. A crash or a sanitizer report ends the program with
// a failure, after the input has been written to fuzz-crash-<target>.
//
//   <target> [--runs=N] [--seed=S] [--max-len=L] [corpus files or folders...]
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

// xorshift64*: the same runs for the same seed on every machine.
struct SRandom {
    uint64_t state;
    uint64_t next()
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ull;
    }
    size_t below(size_t n) { return n ? size_t(next() % n) : 0; }
};

const uint8_t kInteresting[] = {0x00, 0x01, 0x7f, 0x80, 0xff, 0xfe, '0', '9', '=', '[', ']',
                                '\n', '\r', ' ',  ';',  '#',  '\\', '"', '-', '.', 'e'};

void mutateOnce(Bytes& b, SRandom& rng, const std::vector<Bytes>& corpus, size_t maxLen)
{
    switch (rng.below(8)) {
    case 0:  // flip a bit
        if (!b.empty())
            b[rng.below(b.size())] ^= uint8_t(1u << rng.below(8));
        break;
    case 1:  // a random byte
        if (!b.empty())
            b[rng.below(b.size())] = uint8_t(rng.next());
        break;
    case 2:  // an interesting byte
        if (!b.empty())
            b[rng.below(b.size())] = kInteresting[rng.below(sizeof(kInteresting))];
        break;
    case 3:  // insert bytes
        if (b.size() < maxLen) {
            const size_t n = 1 + rng.below(std::min<size_t>(16, maxLen - b.size()));
            b.insert(b.begin() + std::ptrdiff_t(rng.below(b.size() + 1)), n,
                     kInteresting[rng.below(sizeof(kInteresting))]);
        }
        break;
    case 4:  // erase a range
        if (!b.empty()) {
            const size_t at = rng.below(b.size());
            const size_t n = 1 + rng.below(std::min<size_t>(32, b.size() - at));
            b.erase(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + n));
        }
        break;
    case 5:  // copy a range elsewhere
        if (b.size() > 1 && b.size() < maxLen) {
            const size_t from = rng.below(b.size());
            const size_t n =
                std::min(1 + rng.below(std::min<size_t>(64, b.size() - from)), maxLen - b.size());
            const Bytes part(b.begin() + std::ptrdiff_t(from),
                             b.begin() + std::ptrdiff_t(from + n));
            b.insert(b.begin() + std::ptrdiff_t(rng.below(b.size() + 1)), part.begin(), part.end());
        }
        break;
    case 6:  // splice with another input
        if (!corpus.empty()) {
            const Bytes& other = corpus[rng.below(corpus.size())];
            const size_t cut = rng.below(b.size() + 1);
            const size_t from = rng.below(other.size() + 1);
            b.resize(cut);
            b.insert(b.end(), other.begin() + std::ptrdiff_t(from), other.end());
            if (b.size() > maxLen)
                b.resize(maxLen);
        }
        break;
    default:  // truncate
        b.resize(rng.below(b.size() + 1));
        break;
    }
}

bool readFile(const std::filesystem::path& path, Bytes& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void addInputs(const std::string& arg, std::vector<Bytes>& corpus)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    if (fs::is_directory(arg, ec)) {
        for (const auto& e : fs::directory_iterator(arg, ec))
            if (e.is_regular_file())
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
    } else {
        files.emplace_back(arg);
    }
    for (const auto& f : files) {
        Bytes b;
        if (readFile(f, b))
            corpus.push_back(std::move(b));
        else
            std::fprintf(stderr, "cannot read %s\n", f.string().c_str());
    }
}

// The input being run, written out when the run dies.
const Bytes* g_current = nullptr;
std::string g_crashPath;

void writeCurrent()
{
    if (!g_current)
        return;
    if (FILE* f = std::fopen(g_crashPath.c_str(), "wb")) {
        std::fwrite(g_current->data(), 1, g_current->size(), f);
        std::fclose(f);
    }
}

void onSignal(int sig)
{
    writeCurrent();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void runOne(const Bytes& input)
{
    g_current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    g_current = nullptr;
}

uint64_t numberArg(const char* arg, const char* name, uint64_t value)
{
    const size_t n = std::strlen(name);
    return std::strncmp(arg, name, n) == 0 ? std::strtoull(arg + n, nullptr, 10) : value;
}

}  // namespace

int main(int argc, char** argv)
{
    uint64_t runs = 1000, seed = 1, maxLen = 4096;
    std::vector<Bytes> corpus;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) == 0) {
            runs = numberArg(argv[i], "--runs=", runs);
            seed = numberArg(argv[i], "--seed=", seed);
            maxLen = numberArg(argv[i], "--max-len=", maxLen);
        } else {
            addInputs(argv[i], corpus);
        }
    }
    g_crashPath = "fuzz-crash-" + std::filesystem::path(argv[0]).filename().string();
    std::signal(SIGSEGV, onSignal);
    std::signal(SIGABRT, onSignal);
    std::signal(SIGFPE, onSignal);
    std::atexit(writeCurrent);  // a sanitizer report exits while an input runs

    if (corpus.empty())
        corpus.emplace_back();
    for (const Bytes& b : corpus)
        runOne(b);
    SRandom rng{seed * 0x9e3779b97f4a7c15ull + 1};
    for (uint64_t r = 0; r < runs; ++r) {
        Bytes b = corpus[rng.below(corpus.size())];
        const size_t steps = 1 + rng.below(8);
        for (size_t s = 0; s < steps; ++s)
            mutateOnce(b, rng, corpus, size_t(maxLen));
        runOne(b);
    }
    std::printf("%zu inputs, %llu mutated runs, seed %llu: no failure\n", corpus.size(),
                static_cast<unsigned long long>(runs), static_cast<unsigned long long>(seed));
    return 0;
}
