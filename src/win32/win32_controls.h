// The control ports over real Win32 controls. Texts cross as UTF-16
// converted from GBK, so they read correctly on any system language.
#pragma once

#include "win32/no_ansi_macros.h"

#include "ports/controls.h"

namespace lingxi::win32 {

// Window port over a top-level window's handle. The object neither owns nor destroys the window.
class Win32Window : public Window {
public:
    explicit Win32Window(HWND window) : window_(window) {}
    std::string Title() const override;
    void SetTitle(const std::string& title) override;
    void SetLeft(int left) override;
    Corners Area() const override;
    bool ShowsAt(Point point) const override;
    void Close() override;
    bool RegisterHotKey(int id, std::uint32_t modifiers, std::uint8_t virtualKey) override;
    void UnregisterHotKey(int id) override;

private:
    HWND window_;
};

// List box port with zero-based indexes, as in the LB_ messages. Selected gives LB_ERR (-1) when
// nothing is selected.
class Win32ListBox : public ListBox {
public:
    explicit Win32ListBox(HWND control) : control_(control) {}
    int Count() const override;
    std::string ItemText(int index) const override;
    void Clear() override;
    void Add(const std::string& text) override;
    void AddAll(const std::vector<std::string>& texts) override;
    void Insert(int index, const std::string& text) override;
    void SetItemText(int index, const std::string& text) override;
    void Remove(int index) override;
    int Selected() const override;
    void Select(int index) override;
    bool IsEnabled() const override;
    void SetEnabled(bool enabled) override;

private:
    HWND control_;
};

// Combo box port covering its item list, its selection and the text of its edit or selection
// field.
class Win32ComboBox : public ComboBox {
public:
    explicit Win32ComboBox(HWND control) : control_(control) {}
    int Count() const override;
    std::string ItemText(int index) const override;
    void Add(const std::string& text) override;
    void SetItemText(int index, const std::string& text) override;
    int Selected() const override;
    void Select(int index) override;
    std::string Text() const override;
    void SetText(const std::string& text) override;
    std::u16string TypedText() const override;

private:
    HWND control_;
};

// Check box port. Being an auto check box, the control toggles on a click without code.
class Win32CheckBox : public CheckBox {
public:
    explicit Win32CheckBox(HWND control) : control_(control) {}
    bool IsChecked() const override;
    void SetChecked(bool checked) override;

private:
    HWND control_;
};

// Edit box port whose text crosses as GBK.
class Win32EditBox : public EditBox {
public:
    explicit Win32EditBox(HWND control) : control_(control) {}
    std::string Text() const override;
    void SetText(const std::string& text) override;

private:
    HWND control_;
};

// A periodic timer of a window: its ticks arrive as WM_TIMER with `id`.
class Win32Timer : public Timer {
public:
    // Sets no timer yet; ticks begin with the first positive SetPeriod.
    Win32Timer(HWND window, UINT_PTR id) : window_(window), id_(id) {}
    int Period() const override { return period_; }
    void SetPeriod(int milliseconds) override;

private:
    HWND window_;
    UINT_PTR id_;
    // The last period set. It is 0 while stopped, the state a new timer starts in, so SetPeriod(0)
    // on a new timer does nothing.
    int period_ = 0;
};

}  // namespace lingxi::win32
