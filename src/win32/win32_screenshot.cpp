// The screenshot half of the desktop adapter: reading the screen onto the
// clipboard and the clipboard's bitmap back, and into memory.
#include "win32/no_ansi_macros.h"
#include "win32/win32_desktop.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "capture/image_bytes.h"
#include "win32/scoped_handle.h"
#include "win32/window_answers.h"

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
    ScopedScreenDc screen;
    bool copied = true;
    for (LONG row = 0; row < height && copied; row += kStripRows) {
        LONG rows = height - row < kStripRows ? height - row : kStripRows;
        copied = BitBlt(memory, 0, row, width, rows, screen.Get(), left, top + row,
                        SRCCOPY | CAPTUREBLT) != 0;
    }
    return copied;
}

// The screen rectangle whose top-left pixel is (left, top), `width` by the
// size of `dibHeight`, copied into a new DIB section of `bitCount` bits per
// pixel (top-down for a negative `dibHeight`) whose memory `bits` receives.
// The caller owns the bitmap; nullptr when it cannot be made or filled.
HBITMAP BlitScreen(int left, int top, LONG width, LONG dibHeight, WORD bitCount, void** bits) {
    BITMAPINFO info = BitmapInfo(width, dibHeight, bitCount);
    ScopedScreenDc screen;
    ScopedMemoryDc memory(screen.Get());
    ScopedBitmap bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, bits, nullptr, 0));
    if (bitmap.Get() == nullptr) {
        return nullptr;
    }
    ScopedSelection selected(memory.Get(), bitmap.Get());
    LONG height = dibHeight < 0 ? -dibHeight : dibHeight;
    // Rows are counted from the top of the rectangle: for a bottom-up
    // section as well, row 0 of the device context is the top row.
    if (!CopyScreenInStrips(memory.Get(), left, top, width, height)) {
        return nullptr;  // the selection is undone before the bitmap goes
    }
    return bitmap.Release();  // still selected until `selected` goes, just after
}

}  // namespace

bool Win32Desktop::CopyScreenToClipboard() {
    // The whole desktop, every monitor, read with GDI into a 24-bit
    // device-independent bitmap: what Print Screen leaves on the clipboard,
    // without the key, which opens the snipping tool on current systems.
    void* bits = nullptr;
    ScopedBitmap bitmap(BlitScreen(
        ::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
        ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN), 24, &bits));
    bool placed = false;
    if (bitmap.Get() != nullptr && ::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        placed = SetClipboardData(CF_BITMAP, bitmap.Get()) != nullptr;
        ::CloseClipboard();
    }
    if (placed) {
        bitmap.Release();  // the clipboard owns it now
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
        ScopedMemoryDc memory(nullptr);
        // A failed read leaves the pixels black, and the picture says so.
        GetDIBits(memory.Get(), bitmap, 0, static_cast<UINT>(rows.height), rows.rows.data(), &info,
                  DIB_RGB_COLORS);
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
    explicit CaptureBitmap(LONG width)
        : width_(width), memory_(ScopedScreenDc().Get()), bitmap_(MakeStrip(width, &bits_)) {
        if (memory_.Get() != nullptr && bitmap_.Get() != nullptr) {
            selected_.emplace(memory_.Get(), bitmap_.Get());
        }
    }

    bool IsUsable() const { return selected_.has_value() && bits_ != nullptr; }
    bool HasWidth(LONG width) const { return width == width_; }

    // Copies the screen rectangle whose top-left pixel is (left, top),
    // `height` rows of the bitmap's width, into `into`, whose memory is
    // used again when it is large enough; false when it cannot be copied.
    bool Capture(int left, int top, LONG height, PixelRect& into) {
        const auto width = static_cast<std::size_t>(width_);
        into.width = width_;
        into.height = height;
        into.pixels.resize(width * static_cast<std::size_t>(height));
        ScopedScreenDc screen;
        bool copied = true;
        for (LONG row = 0; row < height && copied; row += kStripRows) {
            const LONG rows = height - row < kStripRows ? height - row : kStripRows;
            copied = BitBlt(memory_.Get(), 0, 0, width_, rows, screen.Get(), left, top + row,
                            SRCCOPY | CAPTUREBLT) != 0;
            GdiFlush();
            std::memcpy(into.pixels.data() + static_cast<std::size_t>(row) * width, bits_,
                        static_cast<std::size_t>(rows) * width * sizeof(std::uint32_t));
        }
        return copied;
    }

private:
    static HBITMAP MakeStrip(LONG width, void** bits) {
        BITMAPINFO info = BitmapInfo(width, -kStripRows, 32);
        ScopedScreenDc screen;
        return CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, bits, nullptr, 0);
    }

    LONG width_;
    void* bits_ = nullptr;
    ScopedMemoryDc memory_;
    ScopedBitmap bitmap_;
    // Undone first: the bitmap leaves the device context before either goes.
    std::optional<ScopedSelection> selected_;
};

Win32Desktop::Win32Desktop() = default;
Win32Desktop::~Win32Desktop() = default;

// Each buffer has its own bitmap and pixels, so a thread never overwrites
// what the other reads, and a single pixel does not make the rectangles'
// bitmap anew.
const PixelRect* Win32Desktop::CaptureScreenPixels(CaptureBuffer buffer, Point topLeft,
                                                   std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    Kept& kept = buffer == CaptureBuffer::CheckWorker ? checkWorker_ : windowThread_;
    if (!kept.bitmap || !kept.bitmap->HasWidth(width)) {
        kept.bitmap.reset();  // the old one's memory first
        kept.bitmap = std::make_unique<CaptureBitmap>(width);
    }
    if (!kept.bitmap->IsUsable()) {
        kept.bitmap.reset();
        return nullptr;
    }
    return kept.bitmap->Capture(topLeft.x, topLeft.y, height, kept.pixels) ? &kept.pixels : nullptr;
}

// The window draws its client area into a bitmap of that size, whatever
// covers it (PrintWindow: the composed copy with the full content from
// Windows 8.1, WM_PRINT before), and the rectangle is copied out of it.
// Where that leaves the bitmap black (WM_PRINT cannot cross processes under
// Wine), the window's own surface is read instead, which holds its covered
// pixels there.
const PixelRect* Win32Desktop::CaptureWindowPixels(CaptureBuffer buffer, std::uintptr_t window,
                                                   Point topLeft, std::int32_t width,
                                                   std::int32_t height) {
    constexpr UINT kRenderFullContent = 0x2;  // PW_RENDERFULLCONTENT
    HWND hwnd = reinterpret_cast<HWND>(window);
    RECT client = {};
    if (width <= 0 || height <= 0 || !IsWindow(hwnd) || IsIconic(hwnd) ||
        !GetClientRect(hwnd, &client) || topLeft.x < 0 || topLeft.y < 0 ||
        topLeft.x + width > client.right || topLeft.y + height > client.bottom) {
        return nullptr;
    }
    // A picture of a window waits for its program without end: one that
    // does not answer now is not asked.
    constexpr UINT kAnswerMs = 1000;
    if (!AnswersWithin(hwnd, kAnswerMs)) {
        return nullptr;
    }
    BITMAPINFO info = BitmapInfo(client.right, -client.bottom, 32);
    void* bits = nullptr;
    ScopedScreenDc screen;
    ScopedBitmap bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ScopedMemoryDc memory(screen.Get());
    if (bitmap.Get() == nullptr || bits == nullptr || memory.Get() == nullptr) {
        return nullptr;
    }
    {
        ScopedSelection selected(memory.Get(), bitmap.Get());
        const bool printed = PrintWindow(hwnd, memory.Get(), PW_CLIENTONLY | kRenderFullContent);
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        const std::size_t count =
            static_cast<std::size_t>(client.right) * static_cast<std::size_t>(client.bottom);
        if (!printed || std::all_of(pixels, pixels + count,
                                    [](std::uint32_t p) { return (p & 0x00FFFFFF) == 0; })) {
            HDC own = GetDC(hwnd);
            const bool copied = own != nullptr && BitBlt(memory.Get(), 0, 0, client.right,
                                                         client.bottom, own, 0, 0, SRCCOPY) != 0;
            if (own != nullptr) {
                ReleaseDC(hwnd, own);
            }
            GdiFlush();
            if (!copied) {
                return nullptr;
            }
        }
    }
    PixelRect& into = (buffer == CaptureBuffer::CheckWorker ? checkWorker_ : windowThread_).pixels;
    into.width = width;
    into.height = height;
    into.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto* drawn = static_cast<const std::uint32_t*>(bits);
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint32_t* row =
            drawn +
            static_cast<std::size_t>(topLeft.y + y) * static_cast<std::size_t>(client.right) +
            topLeft.x;
        // The fourth byte is whatever the window's drawing left there.
        for (std::int32_t x = 0; x < width; ++x) {
            into.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)] = row[x] & 0x00FFFFFF;
        }
    }
    return &into;
}

}  // namespace lingxi::win32
