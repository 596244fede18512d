// How the steps look at the screen: a picture or a colour searched for in a
// rectangle captured on the worker, and single pixels read on the GUI
// thread. Pixels are read straight into memory: no clipboard, no pause.
#include <algorithm>
#include <string>
#include <vector>

#include "capture/colour_search.h"
#include "capture/picture_at_scales.h"
#include "capture/picture_search.h"
#include "capture/search_outside.h"
#include "runner/step_actions.h"

namespace lingxi {

std::optional<FilePath> StepActions::ExistingPicture(const Text& file) {
    FilePath path = JoinPath(s_.pictureFolder, file);
    if (!s_.files.Exists(path)) {
        run_.ReportError(texts_.pictureMissing);
        return std::nullopt;
    }
    return path;
}

std::optional<Corners> StepActions::AreaOnDesktop(const Corners& area) {
    Corners desktop = target_->Bounds();
    return area == Corners{} ? desktop : Clip(area, desktop);
}

// Only the part on a monitor is ever captured: off every monitor the
// screen reads as black, where a dark picture or colour would be "found".
std::optional<Corners> StepActions::SearchArea(const Corners& area) {
    std::optional<Corners> onDesktop = AreaOnDesktop(area);
    if (!onDesktop) {
        run_.ReportError(texts_.offDesktop);
    }
    return onDesktop;
}

void StepActions::ReportPictureFault(PictureFault fault, const FilePath& file) {
    // The name as the user knows it: within the picture folder.
    const FilePath inFolder = s_.pictureFolder + u'\\';
    const Text name =
        PathForDisplay(file.starts_with(inFolder) ? file.substr(inFolder.size()) : file);
    switch (fault) {
        case PictureFault::None:
        case PictureFault::Stopped:
            return;
        case PictureFault::Missing:
            return run_.ReportError(texts_.pictureMissing);
        case PictureFault::NotAPicture:
            return run_.ReportError(texts_.pictureFormat);
        case PictureFault::TooLarge:
            return run_.ReportError(texts_.PictureTooLarge(name));
        case PictureFault::InUse:
            return run_.ReportError(texts_.PictureInUse(name));
    }
}

// The program's own window that shows at `at`, moved into the pixels of a
// capture of `area`: a find step that clicked what it found there could
// press the program's own buttons.
std::optional<Corners> StepActions::OwnWindowIn(const Corners& area, Point at) {
    if (!target_->ShowsOwnWindows()) {
        return std::nullopt;
    }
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
        const PixelRect* screen = target_->Capture(CaptureBuffer::CheckWorker, area);
        if (screen != nullptr) {
            search(*screen, stop);
        }
    });
}

namespace {

// A look for the listed pictures, in their order, on one capture.
struct PictureHunt {
    PictureLoader& pictures;
    const std::vector<PictureFile>& files;
    std::int32_t screenDpi;
    int tolerance;
    // Why a file ended the hunt (held for good, or a stop), and which.
    PictureFault fault = PictureFault::None;
    FilePath faultyFile;

    // The centre of the first picture found.
    std::optional<Point> FindFirst(const PixelRect& screen, LeftOut leftOut,
                                   const std::stop_token& stop) {
        for (const PictureFile& file : files) {
            if (stop.stop_requested()) {
                return std::nullopt;
            }
            std::optional<Point> centre = FindOne(screen, file, leftOut, stop);
            if (fault == PictureFault::NotAPicture) {
                fault = PictureFault::None;  // it changed since it was listed: not there
            }
            if (centre || fault != PictureFault::None) {
                faultyFile = file.path;
                return centre;
            }
        }
        return std::nullopt;
    }

    // The centre of one picture, at the sizes it is looked for at
    // (capture/picture_at_scales.h).
    std::optional<Point> FindOne(const PixelRect& screen, const PictureFile& file, LeftOut leftOut,
                                 const std::stop_token& stop) {
        const PictureAtScales picture{
            file.size, file.dpi, [&] { return pictures.Pixels(file, fault, stop); },
            [&] { return pictures.Resized(file, screenDpi, fault, stop); }};
        return FindAtOwnSizeThenScreenDpi(screen, screenDpi, picture, tolerance, leftOut, stop);
    }
};

}  // namespace

// The pictures the step's name stands for (picture_files.h) are listed and
// read on the worker (picture_loader.h): first their headers, so that a
// file that cannot be a picture on this screen is never read whole, then,
// on the capture, each picture's pixels in name order, taken from the
// pictures kept from earlier looks while their files are unchanged. Each is
// looked for at its own size and then at the screen's DPI, and the first
// found is clicked. A picture larger than the part of the rectangle on the
// desktop at both sizes cannot be there, and when none can, nothing is
// captured. What a look holds at most: the pictures kept, the captured
// pixels, the search's working memory (at most as many bytes again; see
// picture_search.h), and one picture at its two sizes.
Look StepActions::LookForPicture(const steps::PictureSearch& search) {
    const Corners desktop = target_->Bounds();
    const std::optional<Corners> area = AreaOnDesktop(search.area);
    const Corners looked = area.value_or(desktop);
    const PictureScreen screen{
        {desktop.Width(), desktop.Height()},
        target_->Dpi({looked.x1 + looked.Width() / 2, looked.y1 + looked.Height() / 2})};
    PictureFiles listed;
    if (!run_.RunCheck([&](const std::stop_token& stop) {
            listed = pictures_.List(s_.pictureFolder, search.file, screen, stop);
        })) {
        return Look::Ended();
    }
    if (listed.fault != PictureFault::None) {
        ReportPictureFault(listed.fault, listed.faultyFile);
        return Look::Ended();
    }
    if (!area) {
        run_.ReportError(texts_.offDesktop);
        return Look::Ended();
    }
    const bool anyFits =
        std::any_of(listed.files.begin(), listed.files.end(), [&](const PictureFile& file) {
            return FitsAtSomeScale(file.size, file.dpi, screen.dpi,
                                   {area->Width(), area->Height()});
        });
    if (!anyFits) {
        return Look::Absent();
    }
    PictureHunt hunt{pictures_, listed.files, screen.dpi, search.tolerance, PictureFault::None, {}};
    Look look = LookOnScreen(
        *area, [&](const PixelRect& captured, LeftOut leftOut, const std::stop_token& stop) {
            return hunt.FindFirst(captured, leftOut, stop);
        });
    if (hunt.fault == PictureFault::InUse) {
        ReportPictureFault(hunt.fault, hunt.faultyFile);
        return Look::Ended();
    }
    return look;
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
    if (!target_->Bounds().Contains(at)) {
        reported = true;
        run_.ReportError(texts_.offDesktop);
        return std::nullopt;
    }
    const PixelRect* pixel =
        target_->Capture(CaptureBuffer::WindowThread, {at.x, at.y, at.x + 1, at.y + 1});
    if (pixel == nullptr || pixel->pixels.empty()) {
        return std::nullopt;
    }
    return pixel->pixels.front() & 0x00FFFFFF;
}

}  // namespace lingxi
