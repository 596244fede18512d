/*
 * Creates the system message font at 9 points for a DPI. When that font lacks glyphs for a Chinese
 * sample, it is created again from the same face data with the GB2312 character set and a named
 * face.
 */
#include "win32/ui_font.h"

namespace lingxi::win32 {
namespace {

// True only when all six sample characters map to real glyphs on a screen DC.
bool HasChineseGlyphs(HFONT font) {
    ScopedScreenDc screen;
    ScopedSelection selected(screen.Get(), font);
    const wchar_t sample[] = L"灵犀快手脚本";
    WORD glyphs[6] = {};
    DWORD converted =
        GetGlyphIndicesW(screen.Get(), sample, 6, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    if (converted == GDI_ERROR) {
        return false;
    }
    for (WORD glyph : glyphs) {
        if (glyph == 0xFFFF) {
            return false;
        }
    }
    return true;
}

}  // namespace

ScopedFont CreateUiFont(UINT dpi) {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW face = metrics.lfMessageFont;
    // A negative height asks for character height: 9 * 96 / 72 = 12 pixels at 96 DPI.
    face.lfHeight = -MulDiv(9, static_cast<int>(dpi), 72);
    ScopedFont font(CreateFontIndirectW(&face));
    if (HasChineseGlyphs(font.Get())) {
        return font;
    }
    face.lfCharSet = GB2312_CHARSET;
    lstrcpynW(face.lfFaceName, L"Microsoft YaHei UI", LF_FACESIZE);
    return ScopedFont(CreateFontIndirectW(&face));
}

}  // namespace lingxi::win32
