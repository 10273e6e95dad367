/*
 * Tests where the data directory is placed, how it is opened and which file names it accepts.
 * DefaultPath picks a location from the environment, Open creates it if needed and yields a
 * DataDirectory, and Path joins a plain name to its root. Failures come back as results carrying
 * an error. Tests that touch the disk work inside a TempDirectory and first assert that it has a
 * path.
 */
#include "platform/system/DataDirectory.h"
#include "platform/system/Result.h"

#include "TempDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

using platform::DataDirectory;

TEST(DataDirectoryTest, DefaultPathFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected; // nullptr: no default
    };
    // A null pointer stands for an unset variable. The XDG value counts only when it is an
    // absolute path; unset, empty or relative, it gives way to home with .local/share added. With
    // neither usable there is no default, and the result is an error.
    const Case cases[] = {
        {"/data", "/home/p", "/data/marlune"},
        {nullptr, "/home/p", "/home/p/.local/share/marlune"},
        {"", "/home/p", "/home/p/.local/share/marlune"},
        {"relative/dir", "/home/p", "/home/p/.local/share/marlune"},
        {"/data", nullptr, "/data/marlune"},
        {nullptr, nullptr, nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        const auto path = DataDirectory::DefaultPath("marlune", c.xdg, c.home);
        if (c.expected == nullptr) {
            EXPECT_FALSE(path.Ok());
            EXPECT_FALSE(path.error.empty());
        } else {
            ASSERT_TRUE(path.Ok()) << path.error;
            EXPECT_EQ(path.value, c.expected);
        }
    }
}

TEST(DataDirectoryTest, OpenCreatesAMissingDirectoryWithItsParents) {
    TempDirectory temp;
    ASSERT_FALSE(temp.Path().empty());
    const std::string location = temp / "a/b/marlune/";
    const auto opened = DataDirectory::Open(location);
    ASSERT_TRUE(opened.Ok()) << opened.error;
    EXPECT_TRUE(std::filesystem::is_directory(location));
    // The trailing slash of the location is dropped from the root, so joining a name doesn't
    // double it.
    EXPECT_EQ(opened.value.Root(), temp / "a/b/marlune");
    EXPECT_EQ(opened.value.Path("ML.dat").value, temp / "a/b/marlune/ML.dat");

    // Opening an existing directory again is fine.
    EXPECT_TRUE(DataDirectory::Open(location).Ok());
}

TEST(DataDirectoryTest, TheDefaultPathComesFromTheEnvironment) {
    TempDirectory temp;
    ASSERT_FALSE(temp.Path().empty());
    const char* previous = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer getenv returned. An unset
    // variable is kept as nullopt, so it can be unset again rather than restored as empty.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("XDG_DATA_HOME", temp.Path().c_str(), 1);
    const auto path = DataDirectory::DefaultPath("marlune");
    // The environment is put back before the assertions, since a failing ASSERT returns at once
    // and would leave the changed variable to later tests.
    if (saved) {
        setenv("XDG_DATA_HOME", saved->c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    ASSERT_TRUE(path.Ok()) << path.error;
    EXPECT_EQ(path.value, temp / "marlune");
}

TEST(DataDirectoryTest, OpenFailsWhenTheLocationIsEmptyOrAFile) {
    TempDirectory temp;
    ASSERT_FALSE(temp.Path().empty());
    std::FILE* file = std::fopen((temp / "plain").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_FALSE(DataDirectory::Open("").Ok());
    EXPECT_FALSE(DataDirectory::Open(temp / "plain").Ok());
    // The parent here is a regular file, so no directory can be created beneath it.
    EXPECT_FALSE(DataDirectory::Open(temp / "plain/sub").Ok());
}

TEST(DataDirectoryTest, PathRefusesNamesThatAreNotPlain) {
    TempDirectory temp;
    ASSERT_FALSE(temp.Path().empty());
    const auto opened = DataDirectory::Open(temp.Path());
    ASSERT_TRUE(opened.Ok()) << opened.error;
    const DataDirectory& dir = opened.value;

    // Separators of either kind are refused, even trailing, and so is a double dot anywhere, as in
    // x..y. The last name is given its length of 6 because a plain C string would end at the NUL
    // and arrive as the acceptable name ML.
    const std::string_view unsafe[] = {"",
                                       ".",
                                       "..",
                                       "../ML.dat",
                                       "sub/ML.dat",
                                       "/etc/passwd",
                                       "..\\ML.dat",
                                       "a\\b",
                                       "x..y",
                                       "ML.dat/",
                                       std::string_view("ML\0dat", 6)};
    for (std::string_view name : unsafe) {
        const auto path = dir.Path(name);
        EXPECT_FALSE(path.Ok()) << name;
        EXPECT_FALSE(path.error.empty());
    }
    // A leading dot, several single dots, spaces, dashes and underscores are all allowed.
    for (const char* name : {"ML.dat", "ML.dat.bak", "settings.json", ".hidden", "a-b_c 1"}) {
        const auto path = dir.Path(name);
        ASSERT_TRUE(path.Ok()) << name << ": " << path.error;
        EXPECT_EQ(path.value, temp.Path() + "/" + name);
    }
    // A DataDirectory that didn't come from Open has no root, so even a good name is refused.
    EXPECT_FALSE(DataDirectory().Path("ML.dat").Ok());
}
