// The crash-safe writer: whole files or the old one kept, reasons in words.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/safe_write.h"
#include "support/test_support.h"

namespace padwright {
namespace {

namespace fs = std::filesystem;

using testing::Slurp;

class SafeWrite : public testing::TempFolderTest {
protected:
    // Files in the folder other than `keep`: leftover temporaries.
    int OtherFiles(const fs::path& keep) {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir)) n += e.path() != keep;
        return n;
    }
};

TEST_F(SafeWrite, ReplacesTheFileWholeAndLeavesNoTemporary) {
    const fs::path f = dir / "a.gpc";
    std::ofstream(f) << "OLD";
    ::chmod(f.c_str(), 0640);
    ASSERT_TRUE(WriteFileSafely(f.string(), "new\r\ntext"));
    EXPECT_EQ(Slurp(f), "new\r\ntext");
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(OtherFiles(f), 0);
}

// A new file gets the usual mode less the umask, as any new file would.
TEST_F(SafeWrite, NewFileFollowsTheUmask) {
    const mode_t before = ::umask(027);
    const WriteResult r = WriteFileSafely((dir / "new.gpc").string(), "x");
    ::umask(before);
    ASSERT_TRUE(r);
    EXPECT_EQ(fs::status(dir / "new.gpc").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SafeWrite, FailuresKeepTheOldFileAndSayWhy) {
    const fs::path f = dir / "keep.json";
    std::ofstream(f) << "OLD";
    fs::create_directories(dir / "folder");
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {(dir / "missing" / "x.json").string(), "no such folder"},
        {(dir / "folder").string(), "is a folder"},
    };
    for (const Case& c : cases) {
        const WriteResult r = WriteFileSafely(c.path, "new");
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.error, c.path + ": cannot write the file: " + c.reason);
    }
    if (::geteuid() != 0) {  // root writes into a read-only folder anyway
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
        const WriteResult r = WriteFileSafely(f.string(), "new");
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("permission denied"), std::string::npos) << r.error;
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
    }
    EXPECT_EQ(Slurp(f), "OLD");
    EXPECT_EQ(OtherFiles(f), 1);  // the folder, no temporary
}

// A link is followed to the file it names, which is replaced; a device is
// written in place, never swapped for a file.
TEST_F(SafeWrite, LinksAndDevicesStayWhatTheyAre) {
    const fs::path real = dir / "real.json", link = dir / "link.json";
    std::ofstream(real) << "OLD";
    fs::create_symlink(real, link);
    ASSERT_TRUE(WriteFileSafely(link.string(), "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Slurp(real), "new");

    EXPECT_TRUE(WriteFileSafely("/dev/null", "anything"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    const WriteResult full = WriteFileSafely("/dev/full", "anything");
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.error, "/dev/full: cannot write the file: disk full");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace padwright
