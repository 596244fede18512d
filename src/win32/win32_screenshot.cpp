// The screenshot half of the desktop adapter: reading the screen onto the
// clipboard and the clipboard's bitmap back.
#include "win32/no_ansi_macros.h"
#include "win32/win32_desktop.h"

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

BITMAPINFO TwentyFourBitInfo(LONG width, LONG height) {
    return BitmapInfo(width, height, 24);
}

}  // namespace

bool Win32Desktop::CopyScreenToClipboard() {
    // The whole desktop, every monitor, read with GDI into a 24-bit
    // device-independent bitmap: what Print Screen leaves on the clipboard,
    // without the key, which opens the snipping tool on current systems.
    int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    int width = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    int height = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    BITMAPINFO info = TwentyFourBitInfo(width, height);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (bitmap != nullptr) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        copied = BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY | CAPTUREBLT) != 0;
        SelectObject(memory, previous);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    bool placed = false;
    if (copied && ::OpenClipboard(nullptr)) {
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
        BITMAPINFO info = TwentyFourBitInfo(rows.width, rows.height);
        std::size_t stride = ((static_cast<std::size_t>(rows.width) * 24 + 31) / 32) * 4;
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
    BITMAPINFO info = BitmapInfo(width, -height, 32);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::optional<PixelRect> result;
    if (bitmap != nullptr) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, width, height, screen, topLeft.x, topLeft.y,
                   SRCCOPY | CAPTUREBLT) != 0) {
            GdiFlush();
            const auto* pixels = static_cast<const std::uint32_t*>(bits);
            result = PixelRect{
                width, height,
                std::vector<std::uint32_t>(pixels, pixels + static_cast<std::size_t>(width) *
                                                                static_cast<std::size_t>(height))};
        }
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return result;
}

}  // namespace lingxi::win32
