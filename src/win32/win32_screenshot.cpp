// The screenshot half of the desktop adapter: reading the screen onto the
// clipboard and the clipboard's bitmap back.
#include "win32/no_ansi_macros.h"
#include "win32/win32_desktop.h"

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

// The screen rectangle whose top-left pixel is (left, top), `width` by the
// size of `dibHeight`, copied into a new DIB section of `bitCount` bits per
// pixel (top-down for a negative `dibHeight`) whose memory `bits` receives.
// The caller owns the bitmap; nullptr when it cannot be made or filled.
HBITMAP BlitScreen(int left, int top, LONG width, LONG dibHeight, WORD bitCount, void** bits) {
    BITMAPINFO info = BitmapInfo(width, dibHeight, bitCount);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    if (bitmap != nullptr) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        LONG height = dibHeight < 0 ? -dibHeight : dibHeight;
        bool copied =
            BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY | CAPTUREBLT) != 0;
        SelectObject(memory, previous);
        if (!copied) {
            DeleteObject(bitmap);
            bitmap = nullptr;
        }
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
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

std::optional<PixelRect> Win32Desktop::CaptureScreenPixels(Point topLeft, std::int32_t width,
                                                           std::int32_t height) {
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    // A top-down 32-bit section: its memory is the rows as PixelRect wants
    // them, so one copy takes them out.
    void* bits = nullptr;
    HBITMAP bitmap = BlitScreen(topLeft.x, topLeft.y, width, -height, 32, &bits);
    if (bitmap == nullptr) {
        return std::nullopt;
    }
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    PixelRect result{
        width, height,
        std::vector<std::uint32_t>(
            pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
    DeleteObject(bitmap);
    return result;
}

}  // namespace lingxi::win32
