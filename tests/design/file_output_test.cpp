/*
 * Checks that Write_file_whole puts a text in place completely or reports why not, and that
 * Same_file recognises one file under several paths. Write_file_whole returns nullopt on success
 * and otherwise the reason in words. Each test builds its files in a temporary folder, calls the
 * function, then compares contents and the folder's full list of names, so a leftover temporary
 * shows up. Cases with symlinks, modes and pipes are built only outside Windows.
 */
#include "request/file_output.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

// Returns the whole content byte for byte, or an empty string if the file cannot be opened. On a
// pipe it reads until the writing end is closed.
std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The stream closes at the end of the statement, so the text is in the file before the caller goes
// on.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A directory is listed in no fixed order; the set makes the comparison independent of it.
// Subfolders are named but not entered.
std::set<std::string> Names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// GoogleTest makes a new fixture object for each test, so no test sees files from another.
class File_output : public ::testing::Test {
protected:
    test::Temporary_folder folder;
    fs::path Path(const std::string& name) const { return folder.Path() / name; }
};

TEST_F(File_output, ReplacesAFileWholeAndLeavesNoTemporary) {
    // The old text is longer than the new one, so writing over it without cutting it off would
    // leave a tail that the comparison catches.
    Write(Path("net.cir"), "an older and much longer netlist than the new one");
    EXPECT_EQ(design::Write_file_whole(Path("net.cir"), "new\n"), std::nullopt);
    EXPECT_EQ(Read(Path("net.cir")), "new\n");
    EXPECT_EQ(Names_in(folder.Path()), std::set<std::string>{"net.cir"});
}

// The temporary takes a name no one has: whatever the folder holds under the names a program
// might pick stays as it was.
TEST_F(File_output, NeverTouchesANeighboursFile) {
    Write(Path("net.cir.part"), "the user's own");
    fs::create_directory(Path("net.cir.tmp"));
    EXPECT_EQ(design::Write_file_whole(Path("net.cir"), "netlist"), std::nullopt);
    EXPECT_EQ(Read(Path("net.cir")), "netlist");
    EXPECT_EQ(Read(Path("net.cir.part")), "the user's own");
    EXPECT_TRUE(fs::is_directory(Path("net.cir.tmp")));
    EXPECT_EQ(Names_in(folder.Path()),
              (std::set<std::string>{"net.cir", "net.cir.part", "net.cir.tmp"}));
}

TEST_F(File_output, AFailureLeavesTheFolderAsItWas) {
    EXPECT_EQ(design::Write_file_whole(Path("missing") / "net.cir", "x"),
              "No such file or directory");
    fs::create_directory(Path("folder"));
    EXPECT_EQ(design::Write_file_whole(Path("folder"), "x"), "it is a folder");
    // Also shows that the absent folder "missing" was not created along the way.
    EXPECT_EQ(Names_in(folder.Path()), std::set<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty(Path("folder")));
}

#ifndef _WIN32
TEST_F(File_output, NeverFollowsANeighboursSymlink) {
    Write(Path("elsewhere.txt"), "precious");
    // A writer that opened this name as its temporary would follow the link and overwrite
    // elsewhere.txt.
    fs::create_symlink(Path("elsewhere.txt"), Path("net.cir.part"));
    EXPECT_EQ(design::Write_file_whole(Path("net.cir"), "netlist"), std::nullopt);
    EXPECT_EQ(Read(Path("elsewhere.txt")), "precious");
    EXPECT_TRUE(fs::is_symlink(Path("net.cir.part")));
    EXPECT_FALSE(fs::is_symlink(Path("net.cir")));
}

// As the shell's `>`: the link stays a link, relative or absolute, and its target, existing or
// not yet, gets the text.
TEST_F(File_output, WritesThroughASymlink) {
    fs::create_directory(Path("real"));
    Write(Path("real") / "target.cir", "old");
    // A relative target is resolved from the folder that holds the link, not from the working
    // directory of the test.
    fs::create_symlink("real/target.cir", Path("link.cir"));
    fs::create_symlink(Path("link.cir"), Path("link_to_link.cir"));
    fs::create_symlink("real/new.cir", Path("dangling.cir"));
    EXPECT_EQ(design::Write_file_whole(Path("link_to_link.cir"), "through"), std::nullopt);
    EXPECT_EQ(design::Write_file_whole(Path("dangling.cir"), "created"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(Path("link.cir")));
    EXPECT_TRUE(fs::is_symlink(Path("link_to_link.cir")));
    EXPECT_TRUE(fs::is_symlink(Path("dangling.cir")));
    EXPECT_EQ(Read(Path("real") / "target.cir"), "through");
    EXPECT_EQ(Read(Path("real") / "new.cir"), "created");
    // No temporary may remain beside the target either, where the link led the write.
    EXPECT_EQ(Names_in(Path("real")), (std::set<std::string>{"new.cir", "target.cir"}));

    // Each link points to the other, so following them never reaches a file; the write must end
    // with the system's message.
    fs::create_symlink("loop_b", Path("loop_a"));
    fs::create_symlink("loop_a", Path("loop_b"));
    EXPECT_EQ(design::Write_file_whole(Path("loop_a"), "x"), "Too many levels of symbolic links");
}

TEST_F(File_output, KeepsTheModeOfTheFileItReplaces) {
    Write(Path("net.cir"), "old");
    fs::permissions(Path("net.cir"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(design::Write_file_whole(Path("net.cir"), "new"), std::nullopt);
    EXPECT_EQ(fs::status(Path("net.cir")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A pipe is written into as it is, never replaced by a file.
TEST_F(File_output, WritesIntoAPipe) {
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    std::string received;
    // Opening a pipe for reading waits for a writer and the reverse, so the two ends need separate
    // threads.
    std::thread reader([&] { received = Read(Path("pipe")); });
    EXPECT_EQ(design::Write_file_whole(Path("pipe"), "through the pipe"), std::nullopt);
    // The join must come before received is looked at, because the other thread assigns it.
    reader.join();
    EXPECT_EQ(received, "through the pipe");
    EXPECT_EQ(fs::status(Path("pipe")).type(), fs::file_type::fifo);
}
#endif

// Both drawer.txt and other.txt hold the same text, so the answer must rest on identity and not on
// content. A path that does not exist yet is simply a different file. The folder sub has to exist
// for the path through ".." to resolve.
TEST_F(File_output, SameFileHoweverSpelled) {
    fs::create_directory(Path("sub"));
    Write(Path("drawer.txt"), "10k\n");
    Write(Path("other.txt"), "10k\n");
    const fs::path drawer = Path("drawer.txt");
    EXPECT_TRUE(design::Same_file(drawer, folder.Path() / "." / "drawer.txt"));
    EXPECT_TRUE(design::Same_file(drawer, folder.Path() / "sub" / ".." / "drawer.txt"));
    EXPECT_FALSE(design::Same_file(drawer, Path("other.txt")));
    EXPECT_FALSE(design::Same_file(drawer, Path("not_yet.cir")));
#ifndef _WIN32
    fs::create_symlink(drawer, Path("link.txt"));
    // A hard link is a second name for the same file with no link to resolve, so comparing
    // resolved paths alone would miss it.
    fs::create_hard_link(drawer, Path("hard.txt"));
    EXPECT_TRUE(design::Same_file(drawer, Path("link.txt")));
    EXPECT_TRUE(design::Same_file(drawer, Path("hard.txt")));
#endif
}

} // namespace
