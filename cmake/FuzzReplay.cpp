// The main program of a fuzz target in an ordinary build: it feeds every file of the corpus
// folders named on its command line to the target's LLVMFuzzerTestOneInput, as libFuzzer
// does with the inputs it loads, so that the build's own tests run every target over its
// seeds. A folder that is missing or holds no file fails the run, so that a test cannot
// pass without having run anything.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// A target may define it to prepare itself once, as libFuzzer lets it.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// The regular files of a folder in name order, so that every run replays them alike.
std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& folder, std::error_code& error)
{
    std::vector<std::filesystem::path> inputs;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file())
            inputs.push_back(it->path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// Hands the file's bytes to the target in a buffer of exactly their size, so that a read
// past the input's end is a read past the buffer, as it is under libFuzzer.
bool Replay(const std::filesystem::path& input)
{
    std::ifstream file(input, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        std::fprintf(stderr, "fuzz replay: cannot read %s\n", input.c_str());
        return false;
    }
    const auto data = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), data.get());
    std::fprintf(stderr, "fuzz replay: %s (%zu bytes)\n", input.c_str(), bytes.size());
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize != nullptr)
        LLVMFuzzerInitialize(&argc, &argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER...\n", argv[0]);
        return 2;
    }
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path folder = argv[i];
        std::error_code error;
        const std::vector<std::filesystem::path> inputs = InputsOf(folder, error);
        if (error) {
            std::fprintf(stderr, "fuzz replay: cannot read the corpus folder %s: %s\n", folder.c_str(),
                         error.message().c_str());
            return 1;
        }
        if (inputs.empty()) {
            std::fprintf(stderr, "fuzz replay: the corpus folder %s holds no input\n", folder.c_str());
            return 1;
        }
        for (const std::filesystem::path& input : inputs) {
            if (!Replay(input))
                return 1;
            ++replayed;
        }
    }
    std::fprintf(stderr, "fuzz replay: %zu inputs replayed\n", replayed);
    return 0;
}
