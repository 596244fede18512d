// The files rules on the in-memory files and on the disk of the test
// machine, and on the fault-injecting wrapper over each while it fails
// nothing (it must forward every call unchanged). The same cases run against
// the Windows files under Wine (tests/e2e/files_contract.cpp).
#include "contract/files_contract.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "fakes/disk_files.h"
#include "fakes/faulty_files.h"
#include "fakes/memory_files.h"

namespace lingxi {
namespace {

// Expect turns each contract rule into an EXPECT_TRUE that carries the rule's own description, so
// a broken rule is recorded and the remaining rules of the same call still run.
contract::Check Expect() {
    return [](bool passed, const std::string& what) { EXPECT_TRUE(passed) << what; };
}

// One implementation, with an empty folder to work in.
class Subject {
public:
    Subject() = default;
    // Copying is deleted because subclasses hand out references to their own members: Port returns
    // a member, and FaultySubject binds its wrapper to the base's member. A copy would keep
    // references into the original.
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    virtual ~Subject() = default;
    virtual Files& Port() = 0;
    virtual FilePath Folder() const = 0;
    virtual contract::FileAids Aids() = 0;
};

class MemorySubject : public Subject {
public:
    // The constructor registers Folder as an existing folder in the fake, so every rule starts
    // from an empty folder that already exists, just as DiskSubject's create_directories gives on
    // disk.
    MemorySubject() { memory_.folders.insert(Folder()); }
    Files& Port() override { return memory_; }
    FilePath Folder() const override { return u"C:\\contract"; }
    // The four helpers, in order, make a path read-only, hold a file open forever, release every
    // held file, and make link a second folder with folder's identity. The link copies the
    // identity the fake already has for folder, so folder must exist in the fake first.
    contract::FileAids Aids() override {
        return {[this](const FilePath& path) { memory_.readOnly.insert(path); },
                [this](const FilePath& path) {
                    // kForever keeps the file held until the release helper clears the whole
                    // inUseUntil map.
                    memory_.inUseUntil[path] = fakes::MemoryFiles::kForever;
                },
                [this] { memory_.inUseUntil.clear(); },
                [this](const FilePath& folder, const FilePath& link) {
                    memory_.folders.insert(link);
                    memory_.identities[link] = *memory_.IdentityOf(folder);
                }};
    }

protected:
    fakes::MemoryFiles memory_;
};

// A disk path as POSIX spells it: the contract joins names with a backslash.
std::u16string Slashed(std::u16string path) {
    // The path u"/tmp/x\\a.ini" becomes u"/tmp/x/a.ini". Only backslashes change.
    std::replace(path.begin(), path.end(), u'\\', u'/');
    return path;
}

class DiskSubject : public Subject {
public:
    DiskSubject() {
        // The process id and a per-process counter give each subject its own folder. The second
        // subject made in process 123 works in lingxi-files-contract-123-2, so parallel test
        // processes and successive tests never share or inherit files.
        static std::atomic<int> count{0};
        folder_ =
            std::filesystem::temp_directory_path() /
            ("lingxi-files-contract-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        std::filesystem::create_directories(folder_);
    }
    ~DiskSubject() override {
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    Files& Port() override { return disk_; }
    FilePath Folder() const override { return folder_.u16string(); }
    // POSIX has no holding a file open without sharing.
    contract::FileAids Aids() override {
        // The two empty functions leave the hold and release helpers unset, and HeldFiles tests
        // exactly that to skip on disk.
        return {fakes::DiskFiles::MarkReadOnly,
                {},
                {},
                [](const FilePath& folder, const FilePath& link) {
                    // A failure to make the link is left in error rather than thrown. The identity
                    // rules then see whatever Files reports.
                    std::error_code error;
                    std::filesystem::create_directory_symlink(
                        std::filesystem::path(Slashed(folder)),
                        std::filesystem::path(Slashed(link)), error);
                }};
    }

protected:
    std::filesystem::path folder_;
    fakes::DiskFiles disk_;
};

// The wrapper over `Base`, told to fail nothing.
template <class Base>
class FaultySubject : public Base {
public:
    // The wrapper replaces the base's port, while Aids still comes from Base and acts directly on
    // the store beneath the wrapper.
    Files& Port() override { return faulty_; }

private:
    // The qualified Base::Port() gives the base's own files. An unqualified call here would
    // dispatch to this class's Port and bind the wrapper to itself before faulty_ exists. A
    // default-constructed wrapper fails nothing.
    fakes::FaultyFiles faulty_{Base::Port()};
};

struct Implementation {
    const char* name;
    std::function<std::unique_ptr<Subject>()> make;

    // PrintTo lets gtest print a parameter as its name instead of raw bytes.
    friend void PrintTo(const Implementation& implementation, std::ostream* out) {
        *out << implementation.name;
    }
};

class FilesContractTest : public testing::TestWithParam<Implementation> {
protected:
    // Members are initialized in declaration order. The subject is made first, and files and
    // folder are read from it, so moving subject below them would use it before it exists.
    std::unique_ptr<Subject> subject = GetParam().make();
    Files& files = subject->Port();
    FilePath folder = subject->Folder();
};

TEST_P(FilesContractTest, ReadAndWrite) {
    contract::ReadAndWriteRules(files, folder, Expect());
}

TEST_P(FilesContractTest, OpenAndReadAll) {
    contract::OpenAndReadAllRules(files, folder, Expect());
}

TEST_P(FilesContractTest, Folders) {
    contract::FolderRules(files, folder, Expect());
}

TEST_P(FilesContractTest, StampsAndFirstBytes) {
    contract::StampAndStartRules(files, folder, Expect());
}

TEST_P(FilesContractTest, ReplaceThroughATemporaryFile) {
    contract::ReplaceRules(files, folder, Expect());
}

TEST_P(FilesContractTest, ReadOnlyFiles) {
    // Each rule set gets its own Aids, built from the same subject.
    contract::ReadOnlyRules(files, folder, subject->Aids(), Expect());
    contract::ReadOnlyRefusalRules(files, folder, subject->Aids(), Expect());
}

TEST_P(FilesContractTest, Identities) {
    contract::IdentityRules(files, folder, subject->Aids(), Expect());
}

TEST_P(FilesContractTest, HeldFiles) {
    contract::FileAids aids = subject->Aids();
    // Only the memory subjects fill holdOpen; the disk ones leave it empty.
    if (!aids.holdOpen) {
        GTEST_SKIP() << "no file can be held open without sharing here";
    }
    contract::HeldFileRules(files, folder, aids, Expect());
}

template <class Made>
std::function<std::unique_ptr<Subject>()> Maker() {
    // A fresh subject is made for every test, so each disk test gets a new folder and each memory
    // test a new store.
    return [] { return std::make_unique<Made>(); };
}

// The name field becomes the test suffix, as in
// Implementations/FilesContractTest.ReadAndWrite/FaultyOverDisk.
INSTANTIATE_TEST_SUITE_P(
    Implementations, FilesContractTest,
    testing::Values(Implementation{"Memory", Maker<MemorySubject>()},
                    Implementation{"Disk", Maker<DiskSubject>()},
                    Implementation{"FaultyOverMemory", Maker<FaultySubject<MemorySubject>>()},
                    Implementation{"FaultyOverDisk", Maker<FaultySubject<DiskSubject>>()}),
    [](const testing::TestParamInfo<Implementation>& info) { return info.param.name; });

// The wrapper fails the chosen call the way the port promises, whatever is
// beneath it, and the files beneath never see that call.
class FaultyFilesTest : public testing::TestWithParam<Implementation> {
protected:
    std::unique_ptr<Subject> subject = GetParam().make();
    Files& base = subject->Port();
    FilePath file = contract::In(subject->Folder(), u"f.ini");
    // faulty is declared after base, so it wraps an already bound port. It is separate from any
    // wrapper that FilesContractTest's subjects may hold.
    fakes::FaultyFiles faulty{base};
};

TEST_P(FaultyFilesTest, TheChosenCallFailsAndChangesNothing) {
    // The file is written through base, so this write is never counted by the wrapper.
    base.WriteFile(file, "old");
    struct Call {
        const char* what;
        std::function<bool()> failed;  // the call, true when it reported failure
    };
    const Call calls[] = {
        {"OpenAndReadAll", [&] { return !faulty.OpenAndReadAll(file).bytes; }},
        {"ReadFile", [&] { return !faulty.ReadFile(file); }},
        {"ReadExisting", [&] { return !faulty.ReadExisting(file).bytes; }},
        {"WriteFile", [&] { return !faulty.WriteFile(file, "new"); }},
        {"WriteTempFileBeside", [&] { return !faulty.WriteTempFileBeside(file, "new"); }},
        {"RenameOver", [&] { return !faulty.RenameOver(file, file + u".moved"); }},
        {"Remove", [&] { return !faulty.Remove(file); }},
        {"CreateDirectory", [&] { return !faulty.CreateDirectory(file + u".d"); }},
    };
    // Before each call the counter is reset and failAt is set to 1, so the first counted call
    // fails. The checks that follow require exactly one counted call, the old content intact, and
    // no .moved or .d path left behind.
    for (const Call& call : calls) {
        faulty.calls = 0;
        faulty.failAt = 1;
        EXPECT_TRUE(call.failed()) << call.what;
        EXPECT_EQ(faulty.calls, 1) << call.what;
        EXPECT_EQ(base.ReadFile(file), "old") << call.what;
        EXPECT_FALSE(base.Exists(file + u".moved") || base.Exists(file + u".d")) << call.what;
    }
    // Only the chosen call fails; queries are never counted.
    faulty.calls = 0;
    // With failAt 2, Exists and IsDirectory are not counted. ReadFile is call 1 and succeeds, the
    // first WriteFile is call 2 and fails, and the second WriteFile is call 3 and reaches base.
    // That gives the final count of 3.
    faulty.failAt = 2;
    EXPECT_TRUE(faulty.Exists(file) && !faulty.IsDirectory(file));
    EXPECT_EQ(faulty.ReadFile(file), "old");
    EXPECT_FALSE(faulty.WriteFile(file, "new"));
    EXPECT_TRUE(faulty.WriteFile(file, "new"));
    EXPECT_EQ(base.ReadFile(file), "new");
    EXPECT_EQ(faulty.calls, 3);
}

// Only the plain subjects are wrapped here, since the test builds its own wrapper over each.
INSTANTIATE_TEST_SUITE_P(Beneath, FaultyFilesTest,
                         testing::Values(Implementation{"Memory", Maker<MemorySubject>()},
                                         Implementation{"Disk", Maker<DiskSubject>()}),
                         [](const testing::TestParamInfo<Implementation>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace lingxi
