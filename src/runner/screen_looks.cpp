// How the steps look at the screen: a picture or a colour searched for in a
// rectangle captured on the worker, and single pixels read on the GUI
// thread. Pixels are read straight into memory: no clipboard, no pause.
#include "capture/bmp_reader.h"
#include "capture/colour_search.h"
#include "capture/picture_search.h"
#include "capture/search_outside.h"
#include "runner/step_actions.h"
#include "settings/whole_file.h"

namespace lingxi {

std::optional<FilePath> StepActions::ExistingPicture(const Text& file) {
    FilePath path = JoinPath(s_.pictureFolder, file);
    if (!s_.files.Exists(path)) {
        run_.ReportError(texts_.pictureMissing);
        return std::nullopt;
    }
    return path;
}

Corners StepActions::VirtualDesktop() {
    std::int32_t left = s_.desktop.GetSystemMetrics(kVirtualLeftMetric);
    std::int32_t top = s_.desktop.GetSystemMetrics(kVirtualTopMetric);
    return {left, top, left + s_.desktop.GetSystemMetrics(kVirtualWidthMetric),
            top + s_.desktop.GetSystemMetrics(kVirtualHeightMetric)};
}

// Only the part on a monitor is ever captured: off every monitor the
// screen reads as black, where a dark picture or colour would be "found".
std::optional<Corners> StepActions::SearchArea(const Corners& area) {
    Corners desktop = VirtualDesktop();
    std::optional<Corners> onDesktop = area == Corners{} ? desktop : Clip(area, desktop);
    if (!onDesktop) {
        run_.ReportError(texts_.offDesktop);
    }
    return onDesktop;
}

// The program's own window in the pixels of a capture of `area`: a find step
// that clicked what it found there could press the program's own buttons.
Corners StepActions::OwnWindowIn(const Corners& area) {
    Corners window = s_.ownWindow.Area();
    return {window.x1 - area.x1, window.y1 - area.y1, window.x2 - area.x1, window.y2 - area.y1};
}

// The area is captured straight into the worker's own memory, without the
// clipboard or a pause; the captured pixels are no more than the virtual
// desktop's, and the desktop keeps them from one capture to the next.
bool StepActions::SearchScreen(
    const Corners& area,
    const std::function<void(const PixelRect&, const std::stop_token&)>& search) {
    return run_.RunCheck([&](const std::stop_token& stop) {
        const PixelRect* screen = s_.desktop.CaptureScreenPixels(
            CaptureBuffer::CheckWorker, {area.x1, area.y1}, area.Width(), area.Height());
        if (screen != nullptr) {
            search(*screen, stop);
        }
    });
}

// A picture larger than the part of the rectangle on the desktop cannot be
// there: nothing is captured. What a look holds at most: the captured
// pixels, the search's working memory (at most as many bytes again; see
// picture_search.h), and the picture, read and masked.
Look StepActions::LookForPicture(const steps::PictureSearch& search) {
    std::optional<FilePath> path = ExistingPicture(search.file);
    if (!path) {
        return Look::Ended();
    }
    std::optional<PixelRect> picture =
        ReadBmp(ReadFileOnceLetGo(s_.files, *path).value_or(std::string()));
    if (!picture) {
        run_.ReportError(texts_.pictureFormat);
        return Look::Ended();
    }
    std::optional<Corners> area = SearchArea(search.area);
    if (!area) {
        return Look::Ended();
    }
    if (picture->width > area->Width() || picture->height > area->Height()) {
        return Look::Absent();
    }
    std::optional<PictureMatch> match;
    const Corners leftOut = OwnWindowIn(*area);
    bool checked = SearchScreen(*area, [&](const PixelRect& screen, const std::stop_token& stop) {
        match = FindPictureOutside(screen, *picture, search.tolerance, leftOut, stop);
    });
    if (!checked) {
        return Look::Ended();
    }
    if (!match) {
        return Look::Absent();
    }
    return Look::Found({area->x1 + match->topLeft.x + picture->width / 2,
                        area->y1 + match->topLeft.y + picture->height / 2});
}

Look StepActions::LookForColour(const steps::ColourSearch& search) {
    std::optional<Corners> area = SearchArea(search.area);
    if (!area) {
        return Look::Ended();
    }
    std::optional<Point> found;
    const Corners leftOut = OwnWindowIn(*area);
    bool checked = SearchScreen(*area, [&](const PixelRect& screen, const std::stop_token&) {
        found = FindColourOutside(screen, search.match.colour, search.match.tolerance, leftOut);
    });
    if (!checked) {
        return Look::Ended();
    }
    if (!found) {
        return Look::Absent();
    }
    return Look::Found({area->x1 + found->x, area->y1 + found->y});
}

std::optional<std::uint32_t> StepActions::ReadPixel(Point at, bool& reported) {
    reported = false;
    if (!VirtualDesktop().Contains(at)) {
        reported = true;
        run_.ReportError(texts_.offDesktop);
        return std::nullopt;
    }
    const PixelRect* pixel = s_.desktop.CaptureScreenPixels(CaptureBuffer::WindowThread, at, 1, 1);
    if (pixel == nullptr || pixel->pixels.empty()) {
        return std::nullopt;
    }
    return pixel->pixels.front() & 0x00FFFFFF;
}

}  // namespace lingxi
