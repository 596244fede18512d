// A runner wired to in-memory controls, a recording desktop and a virtual
// clock, with helpers to load a script and read what happened when.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/utf8_texts.h"
#include "runner_rig.h"

namespace lingxi {

class RunnerFixture : public testing::Test, protected RunnerRig {
protected:
    RunnerFixture() {
        desktop.onCall = [this](const std::string& call) {
            timedCalls.push_back(call + " @" + std::to_string(loop.Now()));
        };
    }

    static Text G(const char* utf8) { return Utf8ToGbk(utf8); }

    // Shows the script's lines in the step list, as selecting it would.
    void Show(std::vector<std::string> lines) {
        steps.Clear();
        for (const std::string& line : lines) {
            steps.Add(G(line.c_str()));
        }
    }
    // Stores scripts as the script library would and lists their names.
    void Store(std::vector<std::pair<std::string, std::vector<std::string>>> scripts) {
        while (store.IsStored(1)) {
            store.Remove(1);
        }
        for (const auto& [name, lines] : scripts) {
            Script script{G(name.c_str()), {}};
            for (const std::string& line : lines) {
                script.lines.push_back(G(line.c_str()));
            }
            store.Append(script);
        }
        CommitAndList(store, names, -1);
    }
    std::string Title() const { return GbkToUtf8(window.title); }
    std::vector<std::string> Titles() const { return Utf8Texts(window.titleHistory); }
    std::vector<std::string> Messages() const { return Utf8Texts(dialogs.Texts()); }
    // Desktop calls whose text starts with `prefix`.
    std::vector<std::string> Calls(const std::string& prefix) const {
        return StartingWith(desktop.calls, prefix);
    }
    // The same with their times.
    std::vector<std::string> Timed(const std::string& prefix) const {
        return StartingWith(timedCalls, prefix);
    }
    bool Running() const { return runTimer.IsActive(); }

private:
    static std::vector<std::string> StartingWith(const std::vector<std::string>& calls,
                                                 const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& call : calls) {
            if (call.rfind(prefix, 0) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }
};

}  // namespace lingxi
