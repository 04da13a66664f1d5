// A host object started on factory files of the test's own (a few known items, zeros elsewhere),
// with preferences and default files in a temporary folder, and a listener that logs what the
// library tells.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/Files.h"
#include "plugin/Y5Host.h"
#include "records/InitTemplates.h"
#include "tests/data/FactoryFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHostOwner.h"

// Logs the library's notifications as text, with the load fade flags seen at that moment.
class LibraryListener : public CY5HostListener {
public:
    // With a null host the listener still logs, and every fade flag entry is 0.
    explicit LibraryListener(const CY5Host* host = nullptr) : host_(host) {}
    std::vector<std::string> log;
    // Shares its index with log, because Add appends to both; monitor note-offs have no entry in
    // either.
    std::vector<uint16_t> fadeFlags; // one per logged notification
    // Counted apart from the log: a single load can send 128 of them, which would swamp tests that
    // compare the whole log.
    int monitorNoteOffs = 0;

    void OnEditDataReloaded(uint32_t page) override { Add("reloaded " + std::to_string(page)); }
    void OnCombiNameChanged(int32_t number, const char* name) override {
        // The name goes in as received, padding included, so expected strings need the trailing
        // blanks, as in "combi name 103 Card Combi  ".
        Add("combi name " + std::to_string(number) + " " + name);
    }
    void OnCombiNumberChanged(int32_t bank, int32_t index) override {
        // The slash marks a bank and index pair, while the name entry carries the flat number: one
        // load logs "combi number 1/3" and "combi name 103 ...".
        Add("combi number " + std::to_string(bank) + "/" + std::to_string(index));
    }
    void OnCombiCategoryChanged(const char* text) override { Add(std::string("combi category ") + text); }
    void OnTimbreProgramNameChanged(int32_t t, int32_t number, const char* name) override {
        Add("program name " + std::to_string(t) + " " + std::to_string(number) + " " + name);
    }
    void OnTimbreProgramNumberChanged(int32_t t, int32_t bank, int32_t index) override {
        Add("program number " + std::to_string(t) + " " + std::to_string(bank) + "/" + std::to_string(index));
    }
    void OnTimbreProgramCategoryChanged(int32_t t, const char* text) override {
        Add("program category " + std::to_string(t) + " " + text);
    }
    void OnDrumKitChanged(int32_t t, int32_t number, const char* name) override {
        Add("kit " + std::to_string(t) + " " + std::to_string(number) + " " + name);
    }
    void OnOsc1MultisoundChanged(int32_t t, int32_t number, const char* name) override {
        Add("osc1 " + std::to_string(t) + " " + std::to_string(number) + " " + name);
    }
    void OnOsc2MultisoundChanged(int32_t t, int32_t number, const char* name) override {
        Add("osc2 " + std::to_string(t) + " " + std::to_string(number) + " " + name);
    }
    void OnDrumKeySoundChanged(int32_t t, int32_t number, const char* name) override {
        Add("drum sound " + std::to_string(t) + " " + std::to_string(number) + " " + name);
    }
    void OnDrumKeySoundNameChanged(int32_t t, const char* name) override {
        // Begins like the entries of OnDrumKeySoundChanged, so With("drum sound") returns both
        // kinds.
        Add("drum sound name " + std::to_string(t) + " " + name);
    }
    void OnTimbreProgramNameEdited(int32_t t, const char* name) override {
        Add("name edited " + std::to_string(t) + " " + name);
    }
    void OnBrowserKindChanged(int32_t t, int32_t kind) override {
        Add("browser " + std::to_string(t) + " " + std::to_string(kind));
    }
    void OnTimbreCleared(int32_t t) override { Add("cleared " + std::to_string(t)); }
    void OnMonitorNoteOff(int32_t, int32_t) override { ++monitorNoteOffs; }

    // The entries that start with the prefix.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        // rfind from position 0 can match only at the start of the entry. The match is plain text,
        // so "program" collects the name, category and number entries alike, in the order they
        // arrived.
        for (const std::string& e : log)
            if (e.rfind(prefix, 0) == 0)
                out.push_back(e);
        return out;
    }
    // Log and flags are emptied together to keep their indexes matched. Tests call this after
    // setup so that only the notifications of the step under test remain.
    void Clear() {
        log.clear();
        fadeFlags.clear();
        monitorNoteOffs = 0;
    }

private:
    void Add(std::string entry) {
        log.push_back(std::move(entry));
        // Read during the callback, since the flags are back to 0 once a load has finished and
        // could not be checked afterwards.
        fadeFlags.push_back(host_ ? host_->GetLoadFadeFlags() : 0);
    }
    const CY5Host* host_;
};

class LibraryHostTest : public ::testing::Test {
protected:
    // Declaration order matters from here on: the folder exists before the variables that point
    // into it, and the host is destroyed before its owner, the environment settings and the
    // folder.
    TempFolder dir;
    ScopedEnv dataHome{"XDG_DATA_HOME", dir / "data"};
    ScopedEnv configHome{"XDG_CONFIG_HOME", dir / "config"};
    // Filled by the test before Start, which writes the contents out once; later edits do not
    // reach the host.
    FactoryFiles files;
    TestHostOwner owner;
    std::unique_ptr<CY5Host> host;
    std::unique_ptr<LibraryListener> listener;

    // Runs before the members are destroyed, so the saved path is still readable here.
    ~LibraryHostTest() override { SetPluginBundle(previousBundle_); }

    // Writes the factory files into a bundle of the test's own and starts a host on them.
    CY5Host& Start() {
        const std::string resources = dir / "Y5.vst/Contents/Resources";
        std::filesystem::create_directories(resources);
        Write(resources + "/preset_prog.bin", files.programs);
        Write(resources + "/preset_combi.bin", files.combis);
        Write(resources + "/preset_drumkit.bin", files.drumKits);
        // Takes the bundle's root, not its Resources folder, and has to come before the host is
        // constructed so that it starts on these files.
        SetPluginBundle(dir / "Y5.vst");
        host = std::make_unique<CY5Host>(&owner);
        listener = std::make_unique<LibraryListener>(host.get());
        // Added after construction, so whatever the host's constructor does leaves no entries.
        host->AddListener(listener.get());
        return *host;
    }

    // A stored card or disk combi header named `name` with every timbre off.
    static FactoryCombiHeader CombiHeader(const std::string& name) {
        CombiRecord combi = InitCombiTemplate;
        // Names are 12 bytes, blank-padded without a terminator: "Card Combi" gets two blanks, and
        // a longer name is cut at 12.
        std::memset(combi.bytes, ' ', 12);
        std::memcpy(combi.bytes, name.data(), std::min<size_t>(name.size(), 12));
        FactoryCombiHeader header;
        // A header is the leading part of a full combi record, which is why SetTimbre can use
        // CombiRecord offsets on it.
        std::memcpy(header.bytes, combi.bytes, header.kSize);
        return header;
    }
    // Timbre t of a stored header switched on, playing reference (bank, program) on channel t.
    static void SetTimbre(FactoryCombiHeader& header, size_t t, uint8_t bank, uint8_t program, uint8_t outAB = 1) {
        uint8_t* timbre = header.bytes + CombiRecord::kTimbres.At(t).offset;
        timbre[TimbreRecord::kBank.offset] = bank;
        timbre[TimbreRecord::kProgram.offset] = program;
        timbre[TimbreRecord::kOutputAB.offset] = outAB;
        // Replaces the whole byte, which is what switches the timbre on; timbre 1 then listens on
        // channel 1.
        timbre[TimbreRecord::kChannelByte.offset] = static_cast<uint8_t>(t);
        timbre[TimbreRecord::kIfxSwitch.offset] = 1;
    }

private:
    static void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the host opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Captured when the fixture is constructed, before Start changes the path, and kept as an own
    // copy for the destructor.
    std::string previousBundle_ = CopyPluginBundle();
};
