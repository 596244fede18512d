// Cost of one commit of the script library: SaveScripts followed by
// ReloadScripts and the listing of the names, on real files, for a library of 1,000 scripts of 20
// lines.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/codepage.h"
#include "fakes/disk_files.h"
#include "fakes/fake_controls.h"
#include "scripts/script_list.h"
#include "scripts/script_record.h"
#include "scripts/script_store.h"
#include "settings/settings_texts.h"

namespace lingxi {
namespace {

// Each script gets `lines` lines: "-1,1000" first, then lines - 1 steps, each carrying its
// script's and line's numbers so no two step lines repeat; for 20 lines that is 1 + 19.
std::vector<Script> MakeLibrary(int scripts, int lines) {
    const Text step = Utf8ToGbk("鼠标移到,");
    std::vector<Script> library;
    for (int s = 0; s < scripts; ++s) {
        TextList body = {"-1,1000"};
        for (int l = 1; l < lines; ++l) {
            body.push_back(step + ToText(s) + "," + ToText(l));
        }
        library.push_back({Utf8ToGbk("脚本") + ToText(s), body});
    }
    return library;
}

void BM_SaveAndReloadScripts(benchmark::State& benchState) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "lingxi_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const SettingsTexts texts = SettingsTexts::Load();
    fakes::DiskFiles files;
    SettingsFile settings(files, SettingsFilePath(folder.u16string(), texts));
    settings.WriteValue(texts.triggerKey, "0");
    fakes::FakeListBox names;
    ScriptStore store(settings, texts.scriptsKey);
    ReloadAndList(store, names);  // a table is only written once it has been read
    const std::vector<Script> library = MakeLibrary(static_cast<int>(benchState.range(0)), 20);

    for (auto _ : benchState) {
        // Emptying what the last pass appended means each pass saves the library once rather than
        // a growing copy of it, which the check after the loop relies on.
        while (store.IsStored(1)) {
            store.Remove(1);
        }
        for (const Script& script : library) {
            store.Append(script);
        }
        store.SaveScripts();
        ReloadAndList(store, names);
        benchmark::DoNotOptimize(names.items.data());
    }
    // This runs after the timing, so a save or reload that loses or alters a script fails the case
    // instead of reporting a time.
    if (store.Scripts() != library) {
        benchState.SkipWithError("the library did not come back unchanged");
    }
    // The label gives the size of the value read back under the scripts key for this library.
    benchState.SetLabel(std::to_string(settings.ReadValue(texts.scriptsKey).size()) +
                        " bytes stored");
    std::filesystem::remove_all(folder);
}
// The argument is the number of scripts, 10 or 1,000.
BENCHMARK(BM_SaveAndReloadScripts)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lingxi
