// How the steps look at the screen: a picture or a colour searched for in a
// rectangle captured on the worker, and single pixels read on the GUI
// thread. Pixels are read straight into memory: no clipboard, no pause.
#include <algorithm>
#include <string>
#include <vector>

#include "capture/bmp_reader.h"
#include "capture/colour_search.h"
#include "capture/picture_search.h"
#include "capture/resize_picture.h"
#include "capture/scaled_search.h"
#include "capture/search_outside.h"
#include "capture/telling_places_apart.h"
#include "runner/picture_files.h"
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

// The program's own window that shows at `at`, moved into the pixels of a
// capture of `area`: a find step that clicked what it found there could
// press the program's own buttons.
std::optional<Corners> StepActions::OwnWindowIn(const Corners& area, Point at) {
    const WindowHandle shown = s_.windows.At(at);
    if (shown == 0 || !s_.windows.OwnProgram(shown)) {
        return std::nullopt;
    }
    // A window gone since the look leaves at least the found point out.
    const Corners window =
        s_.windows.WindowArea(shown).value_or(Corners{at.x, at.y, at.x + 1, at.y + 1});
    return Corners{window.x1 - area.x1, window.y1 - area.y1, window.x2 - area.x1,
                   window.y2 - area.y1};
}

// What shows where the program's own windows lie is theirs, but only where
// no other window covers them: the screen is looked at with nothing left
// out, and again with each own window left out that what was found lies
// on, until what is found shows another window's pixels.
Look StepActions::LookOnScreen(const Corners& area, const Finder& find) {
    std::vector<Corners> leftOut;  // nothing, at first
    for (int look = 0; look <= kMostOwnWindows; ++look) {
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
        std::optional<Corners> own = OwnWindowIn(area, at);
        if (!own) {
            return Look::Found(at);
        }
        leftOut.push_back(*own);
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

namespace {

// A picture file read for a look, with its size and DPI from the header.
struct PictureFile {
    std::string bytes;
    PictureSize size;
    std::int32_t dpi;
};

Point CentreOf(Point topLeft, const PixelRect& box) {
    return {topLeft.x + box.width / 2, topLeft.y + box.height / 2};
}

bool FitsIn(const PictureSize& size, const Corners& area) {
    return size.width <= area.Width() && size.height <= area.Height();
}

// The picture's size at the screen's DPI, when that differs from its own
// and the picture resized to it can still tell places apart: one shrunk
// below that is not looked for at the screen's DPI.
std::optional<PictureSize> SizeAtScreenDpi(const PictureFile& file, std::int32_t screenDpi) {
    if (file.dpi == screenDpi) {
        return std::nullopt;
    }
    const PictureSize size = ResizedSize(file.size, static_cast<double>(screenDpi) / file.dpi);
    if (!SidesTellPlacesApart(size)) {
        return std::nullopt;
    }
    return size;
}

// The centre of one picture on the screen: at its own size first; where
// it is not there and the screen's DPI is not the picture's, resized to
// the screen's.
std::optional<Point> FindOnePicture(const PixelRect& screen, const PictureFile& file,
                                    std::int32_t screenDpi, int tolerance, LeftOut leftOut,
                                    const std::stop_token& stop) {
    std::optional<Picture> picture = ReadPicture(file.bytes);
    if (!picture) {
        return std::nullopt;
    }
    const PixelRect& pixels = picture->pixels;
    if (pixels.width <= screen.width && pixels.height <= screen.height) {
        if (std::optional<PictureMatch> match =
                FindPictureOutside(screen, pixels, picture->opaque, tolerance, leftOut, stop)) {
            return CentreOf(match->topLeft, pixels);
        }
    }
    const std::optional<PictureSize> size = SizeAtScreenDpi(file, screenDpi);
    if (!size || size->width > screen.width || size->height > screen.height ||
        stop.stop_requested()) {
        return std::nullopt;
    }
    const Picture resized =
        ResizePicture(*picture, static_cast<double>(screenDpi) / file.dpi, stop);
    const BoxSearch search{
        resized.pixels.width, resized.pixels.height,
        [&](const PixelRect& part) { return FindResizedPicture(part, resized, tolerance, stop); },
        BetterResizedMatch};
    std::optional<PictureMatch> match = SearchOutside(screen, search, leftOut, stop);
    if (!match) {
        return std::nullopt;
    }
    return CentreOf(match->topLeft, resized.pixels);
}

}  // namespace

// The pictures the step's name stands for (picture_files.h): the files are
// read here and only their headers looked at; the pixels are taken out of
// them on the worker, with the capture and the searches, so that pictures
// of any size leave the window answering. Each is looked for in name order
// on one capture, at its own size and then at the screen's DPI, and the
// first found is clicked. Files of a wildcard that are not pictures are
// passed over; a picture larger than the part of the rectangle on the
// desktop at both sizes cannot be there, and when none can, nothing is
// captured. What a look holds at most: the files, the captured pixels, the
// search's working memory (at most as many bytes again; see
// picture_search.h), and one picture at its two sizes.
Look StepActions::LookForPicture(const steps::PictureSearch& search) {
    std::vector<FilePath> paths = PictureFilesNamed(s_.files, s_.pictureFolder, search.file);
    std::erase_if(paths, [&](const FilePath& path) { return !s_.files.Exists(path); });
    if (paths.empty()) {
        run_.ReportError(texts_.pictureMissing);
        return Look::Ended();
    }
    std::vector<PictureFile> pictures;
    for (const FilePath& path : paths) {
        std::string bytes = ReadFileOnceLetGo(s_.files, path).value_or(std::string());
        if (std::optional<PictureSize> size = BmpSize(bytes)) {
            const std::int32_t dpi = BmpDpi(bytes);
            pictures.push_back({std::move(bytes), *size, dpi});
        }
    }
    if (pictures.empty()) {
        run_.ReportError(texts_.pictureFormat);
        return Look::Ended();
    }
    std::optional<Corners> area = SearchArea(search.area);
    if (!area) {
        return Look::Ended();
    }
    const std::int32_t screenDpi =
        s_.desktop.MonitorDpi({area->x1 + area->Width() / 2, area->y1 + area->Height() / 2});
    const bool anyFits =
        std::any_of(pictures.begin(), pictures.end(), [&](const PictureFile& file) {
            std::optional<PictureSize> resized = SizeAtScreenDpi(file, screenDpi);
            return FitsIn(file.size, *area) || (resized && FitsIn(*resized, *area));
        });
    if (!anyFits) {
        return Look::Absent();
    }
    return LookOnScreen(*area,
                        [&](const PixelRect& screen, LeftOut leftOut,
                            const std::stop_token& stop) -> std::optional<Point> {
                            for (const PictureFile& file : pictures) {
                                if (stop.stop_requested()) {
                                    return std::nullopt;
                                }
                                if (std::optional<Point> centre = FindOnePicture(
                                        screen, file, screenDpi, search.tolerance, leftOut, stop)) {
                                    return centre;
                                }
                            }
                            return std::nullopt;
                        });
}

Look StepActions::LookForColour(const steps::ColourSearch& search) {
    std::optional<Corners> area = SearchArea(search.area);
    if (!area) {
        return Look::Ended();
    }
    return LookOnScreen(
        *area, [&](const PixelRect& screen, LeftOut leftOut, const std::stop_token&) {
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
