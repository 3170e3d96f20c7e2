// Import's memory grows with the input, not with the square of the lines
// that differ: every allocation is counted, and one that would take the
// live total past the bound fails, so that a fault shows as a failed test,
// not as a machine out of memory.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "import/script_import.h"
#include "support/test_support.h"

namespace {
std::atomic<std::size_t> gLive{0}, gPeak{0};
std::atomic<std::size_t> gBound{~std::size_t{0}};
// Room for the size in front of each block, kept to the largest alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);
}  // namespace

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#pragma GCC diagnostic ignored "-Warray-bounds"  // the size stands in front of each block
#endif
void* operator new(std::size_t size) {
    const std::size_t live = gLive += size;
    if (live > gBound) {
        gLive -= size;
        throw std::bad_alloc();
    }
    for (std::size_t peak = gPeak; live > peak && !gPeak.compare_exchange_weak(peak, live);) {
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block) {
        gLive -= size;
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    return block + kHeader;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    gLive -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace padwright {
namespace {

// The most bytes import holds at once for `text`, or 0 past `bound`.
std::size_t PeakOfImport(const std::string& text, std::size_t bound) {
    ImportScript("");  // what import learns once about the generator, before counting
    const std::size_t before = gLive;
    gPeak = before;
    gBound = before + bound;
    std::size_t peak = 0;
    try {
        const ScriptImport imported = ImportScript(text);
        peak = gPeak - before;
        gBound = ~std::size_t{0};
        EXPECT_EQ(imported.verdict, ScriptImport::Verdict::Closest);
    } catch (const std::bad_alloc&) {
        gBound = ~std::size_t{0};
    }
    return peak;
}

// A script's creation line, then numbered lines up to `bytes`.
std::string NumberedLines(std::size_t bytes) {
    const std::string script = testing::GeneratedText(Settings{}, {"10:00:00", "01/01/2026"});
    const std::size_t at = script.find("********************");
    std::string text = script.substr(at, script.find("\r\n", at) - at) + "\n";
    for (int i = 1;; ++i) {
        const std::string line = std::to_string(i) + "\n";
        if (text.size() + line.size() > bytes) break;
        text += line;
    }
    return text;
}

TEST(ImportMemory, GrowsWithTheInputNotWithTheSquareOfTheLinesThatDiffer) {
    struct Case {
        std::size_t bytes;
        std::size_t bound;
    };
    // 30,000 numbered lines took 3.6 GB, four MiB of them far more.
    for (const Case& c : {Case{169025, 32 << 20}, Case{kScriptImportLimit, 192 << 20}}) {
        const std::string text = NumberedLines(c.bytes);
        const std::size_t peak = PeakOfImport(text, c.bound);
        EXPECT_GT(peak, 0u) << text.size() << " bytes: import needed more than " << (c.bound >> 20) << " MiB";
        std::printf("%zu bytes of input: at most %zu KiB held\n", text.size(), peak >> 10);
    }
}

}  // namespace
}  // namespace padwright
