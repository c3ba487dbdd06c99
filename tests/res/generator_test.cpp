// The committed pictures are the generator's output: running it again must
// give the same bytes, so that nobody edits a picture by hand and loses it
// at the next run, and the generator stays deterministic.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "formats.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(PictureGenerator, ReproducesTheCommittedFiles)
{
    const std::string python = YORVEX_PYTHON;
    if (python.empty())
        GTEST_SKIP() << "python3 was not found when configuring";
    const fs::path source = YORVEX_SOURCE_DIR;
    TempDir out;
    const std::string command = "\"" + python + "\" \"" + (source / "tools" / "make-pictures.py").string() + "\" \""
        + out.Path().string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    for (const char* name : {"title.bmp", "foot_left.bmp", "foot_right.bmp", "yorvex.ico", "icons/yorvex-16.png",
                             "icons/yorvex-24.png", "icons/yorvex-32.png", "icons/yorvex-48.png",
                             "icons/yorvex-64.png", "icons/yorvex-128.png", "icons/yorvex-256.png"}) {
        const std::string made = ReadFile((out.Path() / name).string());
        const std::string committed = ReadFile((source / "res" / name).string());
        EXPECT_TRUE(made == committed) << name << " differs from what the generator draws; run "
                                       << "tools/make-pictures.py and commit its output";
    }
}

}  // namespace
