// Replays saved inputs through a harness without libFuzzer: every file under each folder given (folders
// walked recursively, files in path order), plus the empty input. A missing folder is skipped, so a harness
// that has no regressions yet needs no placeholder. Exits 1 when no file was found at all.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void replay(const std::vector<char>& bytes) {
    // An allocation of exactly the input's size, so a read past its end is caught by AddressSanitizer.
    const auto copy = std::make_unique<uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.get());
    LLVMFuzzerTestOneInput(copy.get(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        if (!std::filesystem::is_directory(argv[i], ec)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i]))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "replay: no input files found\n");
        return 1;
    }
    replay({});
    for (const auto& file : files) {
        std::printf("replay: %s\n", file.c_str());
        std::fflush(stdout);
        std::ifstream in(file, std::ios::binary);
        replay({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
    std::printf("replay: %zu inputs, all fine\n", files.size());
    return 0;
}
