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

// A find step clicks what it found: where the program's own window shows
// there, the click would press its own buttons, so the screen is looked at
// once more with that window left out.
Look StepActions::LookOnScreen(const Corners& area, const Finder& find) {
    Corners leftOut;  // nothing, at first
    for (int look = 0; look < 2; ++look) {
        std::optional<Point> found;
        bool checked =
            SearchScreen(area, [&](const PixelRect& screen, const std::stop_token& stop) {
                found = find(screen, leftOut, stop);
            });
        if (!checked) {
            return Look::Ended();
        }
        if (!found) {
            return Look::Absent();
        }
        Point at{area.x1 + found->x, area.y1 + found->y};
        if (!s_.ownWindow.ShowsAt(at)) {
            return Look::Found(at);
        }
        leftOut = OwnWindowIn(area);
    }
    return Look::Absent();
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

// The file is read here and only its header looked at; the pixels are
// taken out of it on the worker, with the capture and the search, so that a
// picture of any size leaves the window answering. A picture larger than
// the part of the rectangle on the desktop cannot be there: nothing is
// captured, and its pixels are never taken out. What a look holds at most:
// the file, the captured pixels, the search's working memory (at most as
// many bytes again; see picture_search.h), and the picture.
Look StepActions::LookForPicture(const steps::PictureSearch& search) {
    std::optional<FilePath> path = ExistingPicture(search.file);
    if (!path) {
        return Look::Ended();
    }
    const std::string bytes = ReadFileOnceLetGo(s_.files, *path).value_or(std::string());
    std::optional<PictureSize> size = BmpSize(bytes);
    if (!size) {
        run_.ReportError(texts_.pictureFormat);
        return Look::Ended();
    }
    std::optional<Corners> area = SearchArea(search.area);
    if (!area) {
        return Look::Ended();
    }
    if (size->width > area->Width() || size->height > area->Height()) {
        return Look::Absent();
    }
    return LookOnScreen(
        *area,
        [&](const PixelRect& screen, const Corners& leftOut,
            const std::stop_token& stop) -> std::optional<Point> {
            std::optional<PixelRect> picture = ReadBmp(bytes);
            if (!picture) {
                return std::nullopt;
            }
            std::optional<PictureMatch> match =
                FindPictureOutside(screen, *picture, search.tolerance, leftOut, stop);
            if (!match) {
                return std::nullopt;
            }
            return Point{match->topLeft.x + size->width / 2, match->topLeft.y + size->height / 2};
        });
}

Look StepActions::LookForColour(const steps::ColourSearch& search) {
    std::optional<Corners> area = SearchArea(search.area);
    if (!area) {
        return Look::Ended();
    }
    return LookOnScreen(
        *area, [&](const PixelRect& screen, const Corners& leftOut, const std::stop_token&) {
            return FindColourOutside(screen, search.match.colour, search.match.tolerance, leftOut);
        });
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
