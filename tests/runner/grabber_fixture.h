// A recording desktop whose screenshot is a known bitmap, and the screen
// grabber over it: the fixture of the capture and region screenshot tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/image_bytes.h"
#include "fakes/recording_desktop.h"
#include "fakes/virtual_event_loop.h"
#include "runner/screen_grabber.h"

namespace lingxi {

// A screen of the size whose bytes all differ from their neighbours'.
inline BitmapRows Screen(int width, int height) {
    BitmapRows bitmap{width, height, {}};
    bitmap.rows.resize(static_cast<std::size_t>(RowStride(width, 24) * height));
    for (std::size_t i = 0; i < bitmap.rows.size(); ++i) {
        bitmap.rows[i] = static_cast<char>(i * 31 + i / 97);
    }
    return bitmap;
}

class GrabberTest : public testing::Test {
protected:
    GrabberTest() {
        desktop.screen = Screen(64, 48);
        desktop.onCall = [this](const std::string& call) {
            timed.push_back(call + " @" + std::to_string(loop.Now()));
        };
    }
    fakes::VirtualEventLoop loop;
    fakes::RecordingDesktop desktop;
    ScreenGrabber grabber{desktop, loop};
    std::vector<std::string> timed;
};

}  // namespace lingxi
