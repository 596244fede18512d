// Reading the picture files of a look on the worker: the pictures kept
// between looks, in bounded memory, and the wait for a held file, which a
// stop ends.
#include "runner/picture_loader.h"

#include <gtest/gtest.h>

#include <stop_token>

#include "base/codepage.h"
#include "capture/bmp_reader.h"
#include "fakes/bmp_file.h"
#include "fakes/memory_files.h"

namespace lingxi {
namespace {

std::shared_ptr<const Picture> PictureOf(std::int32_t width, std::int32_t height) {
    return std::make_shared<const Picture>(Picture{
        {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))},
        {},
        kStandardDpi});
}

// What a 10 x 10 picture of a one-letter path counts for.
constexpr std::uint64_t kSmall = PictureCache::kBytesPerEntry + 2 + 10 * 10 * 4;

class PictureCacheTest : public testing::Test {
protected:
    PictureCache cache{3 * kSmall};
    const FileStamp stamp{100, 7};
};

TEST_F(PictureCacheTest, KeepsAPictureWhileItsFileIsUnchanged) {
    auto picture = PictureOf(10, 10);
    cache.Keep(u"a", stamp, picture);
    EXPECT_EQ(cache.Find(u"a", stamp), picture);
    EXPECT_EQ(cache.Find(u"a", stamp, 144), nullptr);  // no copy at 144 DPI kept
    EXPECT_EQ(cache.Find(u"b", stamp), nullptr);
    EXPECT_EQ(cache.Bytes(), kSmall);

    EXPECT_EQ(cache.Find(u"a", {100, 8}), nullptr);  // written since
    EXPECT_EQ(cache.Find(u"a", stamp), nullptr);     // and so forgotten
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST_F(PictureCacheTest, DropsThePicturesUsedLeastLatelyPastItsBound) {
    for (const char16_t* path : {u"a", u"b", u"c"}) {
        cache.Keep(path, stamp, PictureOf(10, 10));
    }
    cache.Find(u"a", stamp);  // used: now b is the one used least lately
    cache.Keep(u"d", stamp, PictureOf(10, 10));
    EXPECT_EQ(cache.Bytes(), 3 * kSmall);
    EXPECT_NE(cache.Find(u"a", stamp), nullptr);
    EXPECT_EQ(cache.Find(u"b", stamp), nullptr);
    EXPECT_NE(cache.Find(u"c", stamp), nullptr);
    EXPECT_NE(cache.Find(u"d", stamp), nullptr);
}

TEST_F(PictureCacheTest, ThePictureKeptLastStaysThoughLargerThanTheBound) {
    cache.Keep(u"a", stamp, PictureOf(10, 10));
    auto large = PictureOf(100, 100);
    cache.Keep(u"e", stamp, large, 144);
    EXPECT_EQ(cache.Find(u"e", stamp, 144), large);
    EXPECT_EQ(cache.Find(u"a", stamp), nullptr);
}

// Sleeps as the memory files do, and requests the stop once `stopAfter` ms
// were slept: a stop that arrives while a held file is waited for; or, with
// `stopWhileReading`, as a read of more than a header begins.
class StoppingFiles : public fakes::MemoryFiles {
public:
    std::stop_source stop;
    int stopAfter = 300;
    bool stopWhileReading = false;
    void Sleep(int milliseconds) override {
        MemoryFiles::Sleep(milliseconds);
        if (slept >= stopAfter) {
            stop.request_stop();
        }
    }
    FileRead ReadStart(const FilePath& path, std::uint64_t count,
                       const std::stop_token& token) override {
        if (stopWhileReading && count > kBmpHeaderBytes) {
            stop.request_stop();
        }
        return MemoryFiles::ReadStart(path, count, token);
    }
};

class PictureLoaderTest : public testing::Test {
protected:
    PictureLoaderTest() {
        files.files[u"C:\\p\\a.bmp"] =
            fakes::BmpFile(2, 2, std::vector<std::uint32_t>(4, 0x123456));
        files.files[u"C:\\p\\a.txt"] = "no picture";
    }
    PictureFiles List(const std::string& name) {
        return loader.List(u"C:\\p", Utf8ToGbk(name), screen, files.stop.get_token());
    }

    StoppingFiles files;
    PictureLoader loader{files};
    PictureScreen screen{{40, 30}, kStandardDpi};
};

TEST_F(PictureLoaderTest, AStopEndsTheWaitForAHeldFile) {
    files.inUseUntil[u"C:\\p\\a.bmp"] = fakes::MemoryFiles::kForever;
    PictureFiles listed = List("a.bmp");
    EXPECT_EQ(listed.fault, PictureFault::Stopped);
    EXPECT_EQ(files.slept, 300);

    files.stop = {};
    files.stopAfter = 600;
    PictureFault fault = PictureFault::None;
    EXPECT_EQ(loader.Bytes(u"C:\\p\\a.bmp", screen.size, fault, files.stop.get_token()), nullptr);
    EXPECT_EQ(fault, PictureFault::Stopped);
    EXPECT_EQ(files.slept, 600);
}

// A stop during the read of the pixels: the look ends as stopped, and
// neither a picture nor "no picture" is kept, so the next look reads it.
TEST_F(PictureLoaderTest, AStopWhileThePixelsAreReadKeepsNothing) {
    PictureFiles listed = List("a.bmp");
    ASSERT_EQ(listed.files.size(), 1u);
    files.stopWhileReading = true;
    PictureFault fault = PictureFault::None;
    EXPECT_EQ(loader.Pixels(listed.files[0], fault, files.stop.get_token()), nullptr);
    EXPECT_EQ(fault, PictureFault::Stopped);

    files.stop = {};
    files.stopWhileReading = false;
    fault = PictureFault::None;
    ASSERT_EQ(List("a.bmp").files.size(), 1u);
    const std::shared_ptr<const Picture> read =
        loader.Pixels(listed.files[0], fault, files.stop.get_token());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->pixels.pixels, std::vector<std::uint32_t>(4, 0x123456));
    EXPECT_EQ(fault, PictureFault::None);
}

TEST_F(PictureLoaderTest, AFileThatIsNoPictureIsNotReadAgainWhileUnchanged) {
    ASSERT_EQ(List("a.*").files.size(), 1u);
    const std::uint64_t read = files.bytesRead[u"C:\\p\\a.txt"];
    EXPECT_GT(read, 0u);
    ASSERT_EQ(List("a.*").files.size(), 1u);
    EXPECT_EQ(files.bytesRead[u"C:\\p\\a.txt"], read);

    files.WriteFile(u"C:\\p\\a.txt", "no picture yet");
    List("a.*");
    EXPECT_GT(files.bytesRead[u"C:\\p\\a.txt"], read);
}

}  // namespace
}  // namespace lingxi
