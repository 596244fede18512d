// The controls of a run beside the one the window shows: its lines and the
// name list in memory, check boxes that nobody sees, and a window whose
// titles go nowhere (the main window says how many runs are going). The
// run's timer is a real one, from the main window's spare timers.
#pragma once

#include <string>
#include <vector>

#include "ports/controls.h"

namespace lingxi {

class MemoryListBox : public ListBox {
public:
    int Count() const override { return static_cast<int>(items_.size()); }
    std::string ItemText(int index) const override {
        return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)]
                                             : std::string();
    }
    void Clear() override {
        items_.clear();
        selected_ = -1;
    }
    void Add(const std::string& text) override { items_.push_back(text); }
    void AddAll(const std::vector<std::string>& texts) override {
        items_.insert(items_.end(), texts.begin(), texts.end());
    }
    void Insert(int index, const std::string& text) override {
        items_.insert(items_.begin() + std::clamp(index, 0, Count()), text);
    }
    void SetItemText(int index, const std::string& text) override {
        if (index >= 0 && index < Count()) {
            items_[static_cast<std::size_t>(index)] = text;
        }
    }
    void Remove(int index) override {
        if (index >= 0 && index < Count()) {
            items_.erase(items_.begin() + index);
        }
    }
    int Selected() const override { return selected_; }
    void Select(int index) override { selected_ = index >= 0 && index < Count() ? index : -1; }
    bool IsEnabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }

private:
    std::vector<std::string> items_;
    int selected_ = -1;
    bool enabled_ = true;
};

class MemoryCheckBox : public CheckBox {
public:
    bool IsChecked() const override { return checked_; }
    void SetChecked(bool checked) override { checked_ = checked; }

private:
    bool checked_ = false;
};

class HiddenWindow : public Window {
public:
    std::string Title() const override { return title_; }
    void SetTitle(const std::string& title) override { title_ = title; }
    void SetLeft(int) override {}
    Corners Area() const override { return {}; }
    bool ShowsAt(Point) const override { return false; }
    void Close() override {}
    bool RegisterHotKey(int, std::uint32_t, std::uint8_t) override { return false; }
    void UnregisterHotKey(int) override {}

private:
    std::string title_;
};

}  // namespace lingxi
