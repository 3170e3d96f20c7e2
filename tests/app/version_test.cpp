// `padwright --version` and `-V`, run as a program.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace padwright {
namespace {

using testing::Outcome;

class Version : public testing::TempFolderTest {
protected:
    // Runs the program with arguments already quoted for the shell.
    Outcome Padwright(const std::string& args) {
        return testing::RunShell(std::string("'") + PADWRIGHT_BINARY + "' " + args + " </dev/null", dir);
    }
};

TEST_F(Version, BothSpellingsPrintNameAndProjectVersion) {
    for (const char* option : {"--version", "-V"}) {
        SCOPED_TRACE(option);
        const Outcome r = Padwright(option);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, std::string("padwright ") + PADWRIGHT_VERSION + "\n");
    }
}

TEST_F(Version, ComesFromTheProjectVersion) {
    // Major.minor at least, digits only: what the package and metadata carry too.
    const std::string version = PADWRIGHT_VERSION;
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
    EXPECT_NE(version.find('.'), std::string::npos) << version;
}

TEST_F(Version, NearMissesAreNotTheVersion) {
    for (const char* args : {"--versions", "-v", "generate --version"}) {
        SCOPED_TRACE(args);
        const Outcome r = Padwright(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

}  // namespace
}  // namespace padwright
