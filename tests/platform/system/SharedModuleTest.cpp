#include "platform/system/SharedModule.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using platform::SharedModule;

namespace {

// Only a path is loaded; a bare name, which the loader would look for along the library
// path, is refused. Whatever cannot be loaded fails with the loader's reason.
TEST(SharedModuleTest, RefusesWhatIsNotALoadableModuleAtAPath) {
    TempDirectory temp;
    ASSERT_FALSE(temp.Path().empty());
    const std::string text = temp / "notes.so";
    std::FILE* file = std::fopen(text.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("not a shared object\n", file);
    std::fclose(file);
    struct Case {
        std::string file;
        const char* reason; // a piece of the message
    };
    const Case cases[] = {
        {"libm.so.6", "not a path"}, {"", "not a path"}, {temp / "missing.so", "missing.so"},
        {text, "notes.so"},          {temp.Path(), ""},
    };
    for (const Case& c : cases) {
        auto module = SharedModule::Open(c.file);
        ASSERT_FALSE(module.Ok()) << c.file;
        EXPECT_NE(module.error.find(c.reason), std::string::npos) << module.error;
        EXPECT_EQ(module.value.Symbol("anything"), nullptr);
    }
}

TEST(SharedModuleTest, TheExecutableDirectoryHoldsTheRunningProgram) {
    const std::string dir = platform::ExecutableDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.front(), '/');
    EXPECT_NE(dir.find("tests"), std::string::npos) << dir;
}

} // namespace
