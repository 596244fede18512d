// Capturing through the clipboard, on a recording desktop whose screenshot
// is a known bitmap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "capture/image_bytes.h"
#include "grabber_fixture.h"

namespace lingxi {
namespace {

using testing::ElementsAre;

// The timeline shows the clipboard emptied at 0, the screenshot copied after a 100 ms wait, and
// the bitmap read 100 ms later, followed by the two metric reads. A second capture of an unchanged
// screen must give the same bytes.
TEST_F(GrabberTest, EmptiesWaitsShootsWaitsAndReads) {
    ImageBytes picture = grabber.CaptureRegion(1, 2, 3, 4);
    EXPECT_THAT(timed, ElementsAre("OpenClipboard @0", "EmptyClipboard @0", "CloseClipboard @0",
                                   "CopyScreenToClipboard @100", "ReadClipboardBitmap @200",
                                   "GetSystemMetrics 76 @200", "GetSystemMetrics 77 @200"));
    EXPECT_EQ(picture, CropImage(FullScreenImage(desktop.screen), 1, 2, 3, 4));
    EXPECT_EQ(picture, grabber.CaptureRegion(1, 2, 3, 4));  // an unchanged screen
}

// For the crop, 64 pixels at 3 bytes each gives 192-byte rows, which need no padding, so 48 rows
// after a 54-byte header give 54 + 192 * 48.
TEST_F(GrabberTest, AllZeroIsTheWholeScreenOtherwiseTheCroppedLayout) {
    ImageBytes whole = grabber.CaptureRegion(0, 0, 0, 0);
    // A whole-screen capture ends with the clipboard read and asks for no metrics, since nothing
    // is cropped.
    EXPECT_EQ(timed.back(), "ReadClipboardBitmap @200");
    EXPECT_EQ(whole, FullScreenImage(desktop.screen));
    ImageBytes cropped = grabber.CaptureRegion(0, 0, 64, 48);
    EXPECT_EQ(cropped.size(), 54u + 192 * 48);
    EXPECT_NE(whole, cropped);
}

// The rectangle is judged only after the screenshot, so both rejected calls still copy the screen
// and leave a bitmap on the clipboard.
TEST_F(GrabberTest, RejectedRectanglesAreEmptyButStillTakeTheScreenshot) {
    EXPECT_EQ(grabber.CaptureRegion(-1, 0, 10, 10), "");
    EXPECT_EQ(grabber.CaptureRegion(5, 5, 0, 10), "");
    EXPECT_EQ(std::count(desktop.calls.begin(), desktop.calls.end(), "CopyScreenToClipboard"), 2);
    EXPECT_TRUE(desktop.clipboardBitmap.has_value());
}

// Opening fails, so the clipboard is neither emptied nor closed, yet the screenshot, read and crop
// still happen.
TEST_F(GrabberTest, ABusyClipboardIsNotEmptiedAndTheCaptureGoesOn) {
    desktop.clipboardBusy = true;
    EXPECT_FALSE(grabber.CaptureRegion(0, 0, 2, 2).empty());
    EXPECT_THAT(desktop.calls,
                ElementsAre("OpenClipboard", "CopyScreenToClipboard", "ReadClipboardBitmap",
                            "GetSystemMetrics 76", "GetSystemMetrics 77"));
}

// With the screenshot starting at x -20, primary x 5 lies 25 pixels into it.
TEST_F(GrabberTest, ScreenCoordinatesCountFromThePrimaryScreenOnAWiderDesktop) {
    // A monitor left of the primary one: the screenshot starts 20 pixels
    // left of the primary screen's origin.
    desktop.virtualScreenOrigin = {-20, 0};
    EXPECT_EQ(grabber.CaptureRegion(5, 6, 7, 8),
              CropImage(FullScreenImage(desktop.screen), 25, 6, 7, 8));
}

// Here -20 maps to screenshot column 0 and -21 lies left of it. A 70-wide region from -5 is cut by
// CaptureRegion but refused by CaptureWithin, while a 49-wide one fits.
TEST_F(GrabberTest, AMonitorLeftOfThePrimaryOneHasNegativeCoordinates) {
    desktop.virtualScreenOrigin = {-20, 0};
    ImageBytes full = FullScreenImage(desktop.screen);
    EXPECT_EQ(grabber.CaptureRegion(-20, 6, 7, 8), CropImage(full, 0, 6, 7, 8));
    EXPECT_EQ(grabber.CaptureRegion(-5, 6, 70, 8), CropImage(full, 15, 6, 70, 8));  // cut
    EXPECT_EQ(grabber.CaptureRegion(-21, 6, 7, 8), "");
    EXPECT_EQ(grabber.CaptureWithin(-5, 6, 70, 8), "");  // leaves the desktop on the right
    EXPECT_EQ(grabber.CaptureWithin(-5, 6, 49, 42), CropImage(full, 15, 6, 49, 42));
}

TEST_F(GrabberTest, NoBitmapOnTheClipboardGivesNoPicture) {
    // Nothing has been captured yet, so the clipboard holds no bitmap to read.
    EXPECT_EQ(grabber.ReadClipboardImage(), "");
}

}  // namespace
}  // namespace lingxi
