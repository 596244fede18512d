#include "app/run_directory.h"

#include <gtest/gtest.h>

namespace lingxi {
namespace {

TEST(RunDirectoryTest, TheFolderOfTheProgramWithoutABackslash) {
    EXPECT_EQ(RunDirectoryOf(u"C:\\Tools\\\u7075\\lingxi.exe"), u"C:\\Tools\\\u7075");
    EXPECT_EQ(RunDirectoryOf(u"E:\\lingxi.exe"), u"E:");
    EXPECT_EQ(RunDirectoryOf(u"\\\\server\\share\\lingxi.exe"), u"\\\\server\\share");
}

TEST(RunDirectoryTest, ADriveAloneBecomesItsRootAsTheCurrentDirectory) {
    EXPECT_EQ(CurrentDirectoryFor(u"E:"), u"E:\\");
    EXPECT_EQ(CurrentDirectoryFor(u"C:\\Tools"), u"C:\\Tools");
    EXPECT_EQ(CurrentDirectoryFor(u"\\\\server\\share"), u"\\\\server\\share");
}

}  // namespace
}  // namespace lingxi
