// `padwright --version` and `-V`, run as a program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace padwright {
namespace {

struct Outcome {
    int status;
    std::string out;
};

// Runs the program with arguments already quoted for the shell; standard error is dropped.
Outcome Padwright(const std::string& args) {
    const std::string cmd = std::string("'") + PADWRIGHT_BINARY + "' " + args + " 2>/dev/null </dev/null";
    Outcome r{-1, {}};
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (pipe == nullptr) return r;
    char chunk[256];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) r.out.append(chunk, n);
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

TEST(Version, BothSpellingsPrintNameAndProjectVersion) {
    for (const char* option : {"--version", "-V"}) {
        SCOPED_TRACE(option);
        const Outcome r = Padwright(option);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, std::string("padwright ") + PADWRIGHT_VERSION + "\n");
    }
}

TEST(Version, ComesFromTheProjectVersion) {
    // Major.minor at least, digits only: what the package and metadata carry too.
    const std::string version = PADWRIGHT_VERSION;
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
    EXPECT_NE(version.find('.'), std::string::npos) << version;
}

TEST(Version, NearMissesAreNotTheVersion) {
    for (const char* args : {"--versions", "-v", "generate --version"}) {
        SCOPED_TRACE(args);
        const Outcome r = Padwright(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

}  // namespace
}  // namespace padwright
