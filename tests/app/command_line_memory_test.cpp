// Running out of memory in the command line ends in a message and exit 2,
// not an abort. Large allocations are made to fail in this program only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "app/command_line.h"

namespace {
std::atomic<bool> gRefuseLarge{false};
constexpr std::size_t kLarge = 64 * 1024;
}  // namespace

// Plain malloc and free underneath, so that the replaced pair matches (GCC
// does not see that the pair is replaced together).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (gRefuseLarge && size >= kLarge) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace padwright {
namespace {

namespace fs = std::filesystem;

TEST(CommandLineMemory, AllocationFailureExitsTwoWithAMessage) {
    const fs::path file = fs::temp_directory_path() / ("padwright-memory-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary) << "{\"edtLine1\": \"" << std::string(300000, 'a') << "\"}";
    const fs::path errFile = file.string() + ".err";
    std::FILE* out = std::fopen("/dev/null", "w");
    std::FILE* err = std::fopen(errFile.c_str(), "w+");
    ASSERT_TRUE(out && err);
    std::string args[] = {"padwright", "settings", "--settings", file.string()};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), nullptr};
    gRefuseLarge = true;
    const int status = RunCommandLine(4, argv, out, err);
    gRefuseLarge = false;
    std::fflush(err);
    std::rewind(err);
    char message[200] = {};
    const std::size_t n = std::fread(message, 1, sizeof message - 1, err);
    std::fclose(out);
    std::fclose(err);
    fs::remove(file);
    fs::remove(errFile);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(std::string(message, n), "padwright: out of memory\n");
}

}  // namespace
}  // namespace padwright
