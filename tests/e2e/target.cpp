// A target for scripts in end-to-end tests: a window over the whole screen
// that appends every click and typed character it receives to a log file,
// one line each: "<tick ms> <event> <x> <y>" or "<tick ms> char <code>".
// Given a second file, it draws a distinctive picture (40 x 30 pixels) at
// the place that file names ("x y"), or none ("hide"), or random pixels
// over the whole window ("noise"), or a BMP file unscaled, pixel for pixel,
// with its top-left corner at a client point ("image x y path": 24 or 32
// bits, bottom-up or top-down, the path in UTF-8 to the end of the line; the
// image is read when that line changes, and again while it cannot be). It
// reads that file anew every 100 ms and logs "picture x y" (for an image
// too), "picture -1 -1" or "picture -2 -2" once it has drawn what the file
// says, or "bad-image 0 0" when the image cannot be read, drawing nothing.
//
// It works in the screen's own pixels at any DPI: the places it draws at and
// the clicks it logs are not scaled.
//
// With LINGXI_TARGET_WINDOW set to "x y width height", it is instead a
// window with a caption, titled "Lingxi Target 目标窗口" (or what
// LINGXI_TARGET_TITLE says), at that place, and logs clicks in its client
// area's coordinates, wherever it has moved. Its class is then
// LingxiTestTargetWindow, so that a full-screen target can lie behind it.
//
// It draws the same for a picture of itself (WM_PRINTCLIENT, which
// PrintWindow asks for) as on the screen, so that it can be pictured while
// another window covers it.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

FILE* logFile = nullptr;
const wchar_t* pictureFile = nullptr;
POINT picture = {-1, -1};
bool clientCoordinates = false;
constexpr LONG kNoise = -2;  // picture.x when the window shows noise
constexpr UINT_PTR kPictureTimer = 1;
constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 30;

// A BMP file's header and pixels as read, drawn at `picture` when `shown`.
struct Image {
    bool shown = false;
    std::string path;  // as the picture file names it, UTF-8
    BITMAPINFOHEADER header = {};
    std::vector<char> bits;
};
Image image;

void Log(const char* event, long a, long b) {
    std::fprintf(logFile, "%lu %s %ld %ld\n", GetTickCount(), event, a, b);
    std::fflush(logFile);
}

// Stripes of four colours with a dark square: found nowhere else.
void DrawPicture(HDC dc) {
    const COLORREF stripes[] = {RGB(200, 30, 30), RGB(30, 160, 60), RGB(40, 60, 200),
                                RGB(230, 200, 20)};
    for (int i = 0; i < 4; ++i) {
        RECT stripe = {picture.x, picture.y + i * 8, picture.x + kPictureWidth,
                       picture.y + i * 8 + 8};
        HBRUSH brush = CreateSolidBrush(stripes[i]);
        FillRect(dc, &stripe, brush);
        DeleteObject(brush);
    }
    RECT square = {picture.x + 5, picture.y + 20, picture.x + 15, picture.y + kPictureHeight};
    FillRect(dc, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// Random pixels over the whole window, the same every time.
void DrawNoise(HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(client.right) * client.bottom);
    std::uint32_t state = 12345;
    for (std::uint32_t& pixel : pixels) {
        state = state * 1664525u + 1013904223u;
        pixel = state >> 8;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, client.right, client.bottom, 0, 0, 0, client.bottom, pixels.data(),
                      &info, DIB_RGB_COLORS);
}

std::wstring FromUtf8(const std::string& text) {
    int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

template <typename T>
T ReadAt(const std::vector<char>& data, std::size_t offset) {
    T value;
    std::memcpy(&value, data.data() + offset, sizeof value);
    return value;
}

// Reads an uncompressed 24- or 32-bit BMP file; false for anything else.
bool ReadBmp(const std::string& path, Image& loaded) {
    FILE* file = _wfopen(FromUtf8(path).c_str(), L"rb");
    if (file == nullptr) {
        return false;
    }
    std::vector<char> data;
    char chunk[65536];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        data.insert(data.end(), chunk, chunk + n);
    }
    std::fclose(file);
    constexpr std::size_t kFileHeader = 14;
    if (data.size() < kFileHeader + sizeof(BITMAPINFOHEADER) || data[0] != 'B' || data[1] != 'M') {
        return false;
    }
    auto offset = ReadAt<std::uint32_t>(data, 10);
    auto header = ReadAt<BITMAPINFOHEADER>(data, kFileHeader);
    if (header.biSize < sizeof header || header.biPlanes != 1 || header.biCompression != BI_RGB ||
        (header.biBitCount != 24 && header.biBitCount != 32) || header.biWidth <= 0 ||
        header.biHeight == 0) {
        return false;
    }
    const std::size_t rows =
        header.biHeight < 0 ? -static_cast<std::int64_t>(header.biHeight) : header.biHeight;
    const std::size_t stride =
        (static_cast<std::size_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
    if (offset > data.size() || data.size() - offset < stride * rows) {
        return false;
    }
    header.biSize = sizeof header;
    header.biSizeImage = 0;
    header.biClrUsed = 0;
    loaded.header = header;
    loaded.bits.assign(data.begin() + offset, data.begin() + offset + stride * rows);
    loaded.path = path;
    return true;
}

// The image at its place, row for row as the file holds it: 1:1, so that
// every pixel of the file lands on one pixel of the screen.
void DrawImage(HDC dc) {
    const BITMAPINFOHEADER& header = image.header;
    const DWORD height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    BITMAPINFO info = {};
    info.bmiHeader = header;
    SetDIBitsToDevice(dc, picture.x, picture.y, header.biWidth, height, 0, 0, 0, height,
                      image.bits.data(), &info, DIB_RGB_COLORS);
}

void ReadPicturePlace(HWND window) {
    FILE* file = _wfopen(pictureFile, L"rb");
    if (file == nullptr) {
        return;
    }
    std::string text;
    char chunk[1024];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        text.append(chunk, n);
    }
    std::fclose(file);
    POINT place = {-1, -1};
    char word[16] = {};
    int consumed = 0;
    std::string path;
    if (std::sscanf(text.c_str(), "%15s", word) == 1 && std::strcmp(word, "noise") == 0) {
        place = {kNoise, kNoise};
    } else if (std::strcmp(word, "image") == 0 &&
               std::sscanf(text.c_str(), "%*s %ld %ld %n", &place.x, &place.y, &consumed) == 2 &&
               consumed > 0) {
        path = text.substr(static_cast<std::size_t>(consumed));
        path.erase(path.find_last_not_of(" \r\n") + 1);
    } else if (std::sscanf(text.c_str(), "%ld %ld", &place.x, &place.y) != 2) {
        place = {-1, -1};
    }
    const bool showImage = !path.empty() && place.x >= 0;
    if (place.x == picture.x && place.y == picture.y && showImage == image.shown &&
        (!showImage || path == image.path)) {
        return;
    }
    if (showImage) {
        Image loaded;
        if (!ReadBmp(path, loaded)) {
            // Nothing is drawn; the file is tried again at every reading,
            // and said once for each path that fails.
            const bool told = path == image.path && !image.shown;
            image = Image{};
            image.path = path;
            picture = {-1, -1};
            InvalidateRect(window, nullptr, TRUE);
            UpdateWindow(window);
            if (!told) {
                Log("bad-image", 0, 0);
            }
            return;
        }
        image = std::move(loaded);
        image.shown = true;
    } else {
        image = Image{};
    }
    picture = place;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    Log("picture", picture.x, picture.y);
}

void DrawContent(HWND window, HDC dc) {
    if (picture.x == kNoise) {
        DrawNoise(window, dc);
    } else if (image.shown) {
        DrawImage(dc);
    } else if (picture.x >= 0) {
        DrawPicture(dc);
    }
}

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
        // The class has no CS_DBLCLKS, so every press arrives as a press.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: {
            if (!clientCoordinates) {
                ClientToScreen(window, &point);
            }
            const char* names[] = {"left-down", "left-up", "", "right-down", "right-up"};
            Log(names[message - WM_LBUTTONDOWN], point.x, point.y);
            return 0;
        }
        case WM_CHAR:
            Log("char", static_cast<long>(wParam), 0);
            return 0;
        // The pointer at the screen's top-left pixel, the fail-safe corner:
        // logged in the order of the input before and after it.
        case WM_MOUSEMOVE:
            ClientToScreen(window, &point);
            if (point.x == 0 && point.y == 0) {
                Log("corner", 0, 0);
            }
            return 0;
        case WM_TIMER:
            ReadPicturePlace(window);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            DrawContent(window, dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_PRINTCLIENT: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            RECT client;
            GetClientRect(window, &client);
            FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            DrawContent(window, dc);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Clicks, places and images in the screen's own pixels, whatever the DPI.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (argc < 2 || (logFile = _wfopen(argv[1], L"a")) == nullptr) {
        return 2;
    }
    RECT place = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    DWORD style = WS_POPUP | WS_VISIBLE;
    const wchar_t* title = L"target";
    const wchar_t* className = L"LingxiTestTarget";
    wchar_t windowPlace[64] = {};
    if (GetEnvironmentVariableW(L"LINGXI_TARGET_WINDOW", windowPlace, 64) > 0 &&
        swscanf(windowPlace, L"%ld %ld %ld %ld", &place.left, &place.top, &place.right,
                &place.bottom) == 4) {
        style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        title = L"Lingxi Target \u76EE\u6807\u7A97\u53E3";
        static wchar_t ownTitle[128] = {};
        if (GetEnvironmentVariableW(L"LINGXI_TARGET_TITLE", ownTitle, 128) > 0) {
            title = ownTitle;
        }
        className = L"LingxiTestTargetWindow";
        clientCoordinates = true;
    }
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, className, title, style, place.left, place.top, place.right,
                                  place.bottom, nullptr, nullptr, windowClass.hInstance, nullptr);
    SetForegroundWindow(window);
    if (argc >= 3) {
        pictureFile = argv[2];
        ReadPicturePlace(window);
        SetTimer(window, kPictureTimer, 100, nullptr);
    }
    Log("ready", 0, 0);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    std::fclose(logFile);
    return 0;
}
