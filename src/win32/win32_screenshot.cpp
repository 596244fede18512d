// The screenshot half of the desktop adapter: reading the screen onto the
// clipboard and the clipboard's bitmap back, and into memory.
#include "win32/no_ansi_macros.h"
#include "win32/win32_desktop.h"

#include <cstring>

#include "capture/image_bytes.h"

namespace lingxi::win32 {
namespace {

BITMAPINFO BitmapInfo(LONG width, LONG height, WORD bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bits;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The most rows one BitBlt copies off the screen. Under Wine each copy
// reads the X server's image into memory that is allocated for it and
// freed again; up to 64 rows of a wide screen that memory is reused, above
// it every copy faults in fresh pages: 1280 x 1024 pixels take about 2 ms
// in strips of 64 rows against 30 to 50 ms in strips of 128 or one piece.
// On Windows the strips cost nothing noticeable.
constexpr LONG kStripRows = 64;

// Copies the screen rectangle whose top-left pixel is (left, top) into the
// bitmap selected into `memory`, from its top row down, in strips. false
// when a copy fails.
bool CopyScreenInStrips(HDC memory, int left, int top, LONG width, LONG height) {
    HDC screen = GetDC(nullptr);
    bool copied = true;
    for (LONG row = 0; row < height && copied; row += kStripRows) {
        LONG rows = height - row < kStripRows ? height - row : kStripRows;
        copied =
            BitBlt(memory, 0, row, width, rows, screen, left, top + row, SRCCOPY | CAPTUREBLT) != 0;
    }
    ReleaseDC(nullptr, screen);
    return copied;
}

// The screen rectangle whose top-left pixel is (left, top), `width` by the
// size of `dibHeight`, copied into a new DIB section of `bitCount` bits per
// pixel (top-down for a negative `dibHeight`) whose memory `bits` receives.
// The caller owns the bitmap; nullptr when it cannot be made or filled.
HBITMAP BlitScreen(int left, int top, LONG width, LONG dibHeight, WORD bitCount, void** bits) {
    BITMAPINFO info = BitmapInfo(width, dibHeight, bitCount);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (bitmap != nullptr) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        LONG height = dibHeight < 0 ? -dibHeight : dibHeight;
        // Rows are counted from the top of the rectangle: for a bottom-up
        // section as well, row 0 of the device context is the top row.
        bool copied = CopyScreenInStrips(memory, left, top, width, height);
        SelectObject(memory, previous);
        if (!copied) {
            DeleteObject(bitmap);
            bitmap = nullptr;
        }
    }
    DeleteDC(memory);
    return bitmap;
}

}  // namespace

bool Win32Desktop::CopyScreenToClipboard() {
    // The whole desktop, every monitor, read with GDI into a 24-bit
    // device-independent bitmap: what Print Screen leaves on the clipboard,
    // without the key, which opens the snipping tool on current systems.
    void* bits = nullptr;
    HBITMAP bitmap = BlitScreen(
        ::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
        ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN), 24, &bits);
    bool placed = false;
    if (bitmap != nullptr && ::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        placed = SetClipboardData(CF_BITMAP, bitmap) != nullptr;  // then the clipboard owns it
        ::CloseClipboard();
    }
    if (!placed && bitmap != nullptr) {
        DeleteObject(bitmap);
    }
    return placed;
}

std::optional<BitmapRows> Win32Desktop::ReadClipboardBitmap() {
    if (!::OpenClipboard(nullptr)) {
        return std::nullopt;
    }
    auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    std::optional<BitmapRows> result;
    BITMAP description = {};
    if (bitmap != nullptr && GetObjectW(bitmap, sizeof description, &description) != 0) {
        BitmapRows rows{description.bmWidth, description.bmHeight, {}};
        BITMAPINFO info = BitmapInfo(rows.width, rows.height, 24);
        auto stride = static_cast<std::size_t>(RowStride(rows.width, 24));
        rows.rows.assign(stride * static_cast<std::size_t>(rows.height), '\0');
        HDC memory = CreateCompatibleDC(nullptr);
        // A failed read leaves the pixels black, and the picture says so.
        GetDIBits(memory, bitmap, 0, static_cast<UINT>(rows.height), rows.rows.data(), &info,
                  DIB_RGB_COLORS);
        DeleteDC(memory);
        result = std::move(rows);
    }
    ::CloseClipboard();
    return result;
}

// A top-down 32-bit DIB section one strip high, selected into a memory
// device context for as long as it lives. The screen is copied into it a
// strip at a time and on into the kept pixels, so that the only
// screen-sized memory is the pixels': on a first capture, fresh memory
// costs more than the copies (under Wine, 30 ms for that of 1280 x 1024).
class CaptureBitmap {
public:
    explicit CaptureBitmap(LONG width) : width_(width) {
        BITMAPINFO info = BitmapInfo(width, -kStripRows, 32);
        HDC screen = GetDC(nullptr);
        memory_ = CreateCompatibleDC(screen);
        bitmap_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        ReleaseDC(nullptr, screen);
        if (memory_ != nullptr && bitmap_ != nullptr) {
            previous_ = SelectObject(memory_, bitmap_);
        }
    }
    CaptureBitmap(const CaptureBitmap&) = delete;
    CaptureBitmap& operator=(const CaptureBitmap&) = delete;
    ~CaptureBitmap() {
        if (previous_ != nullptr) {
            SelectObject(memory_, previous_);
        }
        if (bitmap_ != nullptr) {
            DeleteObject(bitmap_);
        }
        if (memory_ != nullptr) {
            DeleteDC(memory_);
        }
    }

    bool IsUsable() const { return previous_ != nullptr && bits_ != nullptr; }
    bool HasWidth(LONG width) const { return width == width_; }

    // Copies the screen rectangle whose top-left pixel is (left, top),
    // `height` rows of the bitmap's width, into `into`, whose memory is
    // used again when it is large enough; false when it cannot be copied.
    bool Capture(int left, int top, LONG height, PixelRect& into) {
        const auto width = static_cast<std::size_t>(width_);
        into.width = width_;
        into.height = height;
        into.pixels.resize(width * static_cast<std::size_t>(height));
        HDC screen = GetDC(nullptr);
        bool copied = true;
        for (LONG row = 0; row < height && copied; row += kStripRows) {
            const LONG rows = height - row < kStripRows ? height - row : kStripRows;
            copied = BitBlt(memory_, 0, 0, width_, rows, screen, left, top + row,
                            SRCCOPY | CAPTUREBLT) != 0;
            GdiFlush();
            std::memcpy(into.pixels.data() + static_cast<std::size_t>(row) * width, bits_,
                        static_cast<std::size_t>(rows) * width * sizeof(std::uint32_t));
        }
        ReleaseDC(nullptr, screen);
        return copied;
    }

private:
    LONG width_;
    HDC memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
};

Win32Desktop::Win32Desktop() = default;
Win32Desktop::~Win32Desktop() = default;

const PixelRect* Win32Desktop::CaptureScreenPixels(Point topLeft, std::int32_t width,
                                                   std::int32_t height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    // Rectangles are captured by the check worker, single pixels by the GUI
    // thread (the colour aid, the colour steps' pixel): each has its own
    // bitmap and pixels, so neither overwrites what the other reads, and a
    // pixel does not make the rectangle's bitmap anew.
    const bool single = width == 1 && height == 1;
    std::unique_ptr<CaptureBitmap>& capture = single ? pixelCapture_ : capture_;
    PixelRect& into = single ? pixel_ : captured_;
    if (!capture || !capture->HasWidth(width)) {
        capture.reset();  // the old one's memory first
        capture = std::make_unique<CaptureBitmap>(width);
    }
    if (!capture->IsUsable()) {
        capture.reset();
        return nullptr;
    }
    return capture->Capture(topLeft.x, topLeft.y, height, into) ? &into : nullptr;
}

}  // namespace lingxi::win32
