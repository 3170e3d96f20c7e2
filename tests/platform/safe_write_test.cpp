// The crash-safe writer: whole files or the old one kept, reasons in words.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/safe_write.h"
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

// A device node of the test's own, made in its scratch folder (root only):
// 1,3 behaves as /dev/null, 1,7 as /dev/full, 1,5 as /dev/zero.
bool MakeDevice(const fs::path& node, unsigned minor) {
    return ::geteuid() == 0 && ::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, minor)) == 0;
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

    if (!MakeDevice(dir / "null", 3) || !MakeDevice(dir / "full", 7)) GTEST_SKIP() << "needs root for mknod";
    fs::create_symlink(dir / "full", dir / "to-full");
    EXPECT_TRUE(WriteFileSafely((dir / "null").string(), "anything"));
    EXPECT_TRUE(fs::is_character_file(dir / "null"));
    for (const fs::path& full : {dir / "full", dir / "to-full"}) {
        const WriteResult r = WriteFileSafely(full.string(), "anything");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, full.string() + ": cannot write the file: disk full");
    }
    EXPECT_TRUE(fs::is_character_file(dir / "full"));
}

// Links as a shell's redirection takes them: a dangling one makes its
// target, a loop or a folder that is not there is an error, never a success
// that wrote nothing.
TEST_F(SafeWrite, LinksAreFollowedOrRefusedNeverReplaced) {
    fs::create_symlink("made.gpc", dir / "dangling");
    fs::create_symlink(dir / "loop-b", dir / "loop-a");
    fs::create_symlink(dir / "loop-a", dir / "loop-b");
    fs::create_symlink(dir / "gone" / "x.gpc", dir / "into-missing");
    ASSERT_TRUE(WriteFileSafely((dir / "dangling").string(), "made"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    EXPECT_EQ(Slurp(dir / "made.gpc"), "made");

    const struct {
        const char* name;
        const char* reason;
    } refused[] = {{"loop-a", "the link leads round in a loop"}, {"into-missing", "no such folder"}};
    for (const auto& c : refused) {
        const WriteResult r = WriteFileSafely((dir / c.name).string(), "x");
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.error, (dir / c.name).string() + ": cannot write the file: " + c.reason);
        EXPECT_TRUE(fs::is_symlink(dir / c.name));
    }
    EXPECT_FALSE(fs::exists(dir / "gone"));
    EXPECT_EQ(OtherFiles(dir / "none"), 5);  // the four links and made.gpc, no temporary
}

// A name of 254 bytes is legal, though its temporary's name would not be.
TEST_F(SafeWrite, LongestNamesAreWritten) {
    const fs::path f = dir / std::string(254, 'n');
    ASSERT_TRUE(WriteFileSafely(f.string(), "x")) << WriteFileSafely(f.string(), "x").error;
    EXPECT_EQ(Slurp(f), "x");
    EXPECT_EQ(OtherFiles(f), 0);
}

// An open descriptor (/dev/fd/N, /dev/stdout) is written where it stands:
// a file opened for appending keeps what it held.
TEST_F(SafeWrite, OpenDescriptorsAreWrittenInPlace) {
    const fs::path log = dir / "log";
    std::ofstream(log) << "H\n";
    const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    struct stat before {};
    ::stat(log.c_str(), &before);
    const WriteResult r = WriteFileSafely("/dev/fd/" + std::to_string(fd), "script\n");
    ::close(fd);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(Slurp(log), "H\nscript\n");
    struct stat after {};
    ::stat(log.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// As the kernel's protected links: in a sticky world-writable folder a link
// owned by another user (not the folder's owner) is not followed.
TEST_F(SafeWrite, ForeignLinksInSharedFoldersAreRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant another user's link";
    const fs::path shared = dir / "shared", victim = dir / "victim.txt";
    fs::create_directories(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    std::ofstream(victim) << "VICTIM";
    fs::create_symlink(victim, shared / "planted");
    ASSERT_EQ(::lchown((shared / "planted").c_str(), 65534, 65534), 0);
    const WriteResult r = WriteFileSafely((shared / "planted").string(), "x");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("a link owned by another user in a shared folder is not followed"), std::string::npos)
        << r.error;
    EXPECT_EQ(Slurp(victim), "VICTIM");
    // The caller's own link there is followed.
    fs::create_symlink(victim, shared / "mine");
    EXPECT_TRUE(WriteFileSafely((shared / "mine").string(), "mine"));
    EXPECT_EQ(Slurp(victim), "mine");
}

// Root replacing another user's file gives it back with its mode.
TEST_F(SafeWrite, ReplacedFilesKeepOwnerAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to own another user's file";
    const fs::path f = dir / "theirs.gpc";
    std::ofstream(f) << "OLD";
    ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(f.c_str(), 0604), 0);
    ASSERT_TRUE(WriteFileSafely(f.string(), "new"));
    struct stat info {};
    ASSERT_EQ(::stat(f.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
}

// The program's own files: no link followed, nothing but a regular file
// replaced.
TEST_F(SafeWrite, OwnFilesReplaceOnlyRegularFiles) {
    const fs::path outside = dir / "outside", link = dir / "link.pixels";
    std::ofstream(outside) << "OUTSIDE";
    fs::create_symlink(outside, link);
    EXPECT_FALSE(WriteOwnFile(link.string(), "x").ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Slurp(outside), "OUTSIDE");
    ASSERT_TRUE(WriteOwnFile((dir / "own").string(), "own"));
    EXPECT_EQ(Slurp(dir / "own"), "own");
    if (!MakeDevice(dir / "zero", 5)) GTEST_SKIP() << "needs root for mknod";
    const WriteResult r = WriteOwnFile((dir / "zero").string(), "x");
    EXPECT_EQ(r.error, (dir / "zero").string() + ": cannot write the file: not a regular file");
    EXPECT_TRUE(fs::is_character_file(dir / "zero"));
}

}  // namespace
}  // namespace padwright
