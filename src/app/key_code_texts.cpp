/*
 * Builds the texts of the 简单说明 window from fixed UTF-8 tables, converting each to GBK in Load: the
 * rules as an indented block and the key codes as one line per code, the named codes first and
 * then the letters.
 */
#include "app/key_code_texts.h"

#include <cstdio>
#include <utility>

#include "base/codepage.h"

namespace lingxi {
namespace {

const char* const kRules[] = {
    "1.脚本命令和参数用英文逗号<,>隔开",
    "2.脚本内容第一条为循环次数和运行间隔时间,-1为无限循环,时间单位是毫秒,"
    "如:-1,1000表示无限循环,脚本间隔时间是1秒",
    "3.键盘按键:可输入大小写英文字符和特殊符号,如:键盘按键,aAbB#$%",
    "4.键盘特殊按键:用于输入<回车键>,<空格键>等特殊按键,参数是下表的键代码,,"
    "如:键盘特殊按键,13   是按下回车键",
};

const std::pair<int, const char*> kNamedCodes[] = {
    {8, "BackSpace 回格"},
    {9, "Tab "},
    {12, "Clear"},
    {13, "Enter 回车"},
    {16, "Shift_L"},
    {17, "Control_L"},
    {18, "Alt_L"},
    {19, "Pause"},
    {20, "Caps_Lock"},
    {27, "Escape "},
    {32, "space 空格"},
    {33, "Prior"},
    {34, "Next"},
    {35, "End"},
    {36, "Home"},
    {37, "Left"},
    {38, "Up"},
    {39, "Right"},
    {40, "Down"},
    {41, "Select"},
    {42, "Print"},
    {43, "Execute"},
    {45, "Insert"},
    {46, "Delete"},
    {47, "Help"},
    {48, "0 equal braceright"},
    {49, "1 exclam onesuperior"},
    {50, "2 quotedbl twosuperior"},
    {51, "3 section threesuperior"},
    {52, "4 dollar"},
    {53, "5 percent"},
    {54, "6 ampersand"},
    {55, "7 slash braceleft"},
    {56, "8 parenleft bracketleft"},
    {57, "9 parenright bracketright"},
};

// "keycode", the code right-aligned in five places, " = " and the names.
std::string CodeLine(int code, const std::string& names) {
    char prefix[32];
    // %5d right-aligns the code: 8 gives "keycode    8 = ".
    std::snprintf(prefix, sizeof prefix, "keycode%5d = ", code);
    return prefix + names;
}

}  // namespace

KeyCodeTexts KeyCodeTexts::Load() {
    std::string rules;
    for (const char* rule : kRules) {
        rules += "    " + std::string(rule) + "\r\n";
    }
    // Each rule is indented four spaces and ends in \r\n; the block ends on four trailing spaces.
    rules += "    ";

    std::string codes;
    auto addLine = [&codes](const std::string& line) {
        // Puts \r\n only between lines, so the list has no trailing break.
        codes += codes.empty() ? line : "\r\n" + line;
    };
    for (const auto& [code, names] : kNamedCodes) {
        addLine(CodeLine(code, names));
    }
    for (char letter = 'a'; letter <= 'w'; ++letter) {
        // The letter's code is its capital's ASCII value: 'c' gives 67 and "c C"; letters run from
        // 'a' to 'w', codes 65 to 87.
        addLine(CodeLine(letter - 'a' + 'A', {letter, ' ', static_cast<char>(letter - 32)}));
    }
    return {Utf8ToGbk("简单说明"), Utf8ToGbk(rules), Utf8ToGbk(codes)};
}

}  // namespace lingxi
