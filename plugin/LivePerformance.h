// What the render plays: the engine's copy of the performance (PerformanceCopy) and the ten effect
// sections (0 the master section, 1..9 the insert sections of buses 0..8). The render reads and
// processes them on the audio thread under the host lock, which it holds for a whole block; every
// change is written under the same lock, so that a block sees a record or a section's settings
// either before or after a change, never half of it.
//
// The types carry that rule. Anyone may read the copy through Copy(); it can be written, and the
// sections reached, only through a Writer or a RenderScope, and each holds the host lock while it
// lives. A Writer is made for one change and dropped before the listeners are told, so that no
// listener's work holds up the render. Taking the lock again on a thread that holds it costs a
// check and nothing more, so a Writer inside another, or inside the render (a program change
// received by MIDI loads in the render), is fine.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

#include "framework/Locks.h"
#include "records/CombiRecord.h"
#include "records/EffectBlock.h"
#include "records/ProgramRecord.h"
#include "records/TimbreRecord.h"

class CY5fx;

namespace y5 {

// In Combi mode the output values 1 and 2 of a timbre send its bus pair into master-effect input
// pair 1 or 2 at full level instead of reaching an output pair. From the stored timbre and its
// program, writes the played timbre's bytes 5, 6 (direct outputs) and 15..18 (sends and their
// input pairs). A drum-kit program routes its pairs A/B and C/D on their own; any other program
// plays everything on A/B, so only its A/B value counts. stored and played may be the same record.
void DeriveCombiRouting(const TimbreRecord& stored, const ProgramRecord& program, TimbreRecord& played);

// How the routing of a section is chosen: from the flag byte's serial bit (the master section),
// or by the program (an insert section): the serial bit for a drum-kit program, else routing 2.
enum class EffectRoutingRule { FromFlags, ByProgram };

// The routing an insert section plays by its program: a drum-kit program's own serial flag, any
// other program the second serial routing.
int32_t InsertRouting(const EffectBlock& fx, bool drumProgram);

// Sends a whole EffectBlock to an effect section, with frame 0: the routing, the two types and
// pans, each unit's eight own parameters (unsigned or sign-extended as its type's table row
// says), the on switches, the balances, and last the 16-bit parameters of the delay types again
// as words. drumProgram selects the routing under the ByProgram rule.
void PushEffectBlock(CY5fx& section, const EffectBlock& fx, EffectRoutingRule rule, bool drumProgram);

class LivePerformance {
public:
    static constexpr int32_t kSectionCount = 10;
    static constexpr int32_t kMasterSection = 0;

    // The copy starts as the Init performance. Throws std::bad_alloc when a section cannot be made.
    explicit LivePerformance(CJelGuard& guard);
    ~LivePerformance();
    LivePerformance(const LivePerformance&) = delete;
    LivePerformance& operator=(const LivePerformance&) = delete;

    // The copy as it stands. A reader that must not overlap a write made on another thread (the
    // render's MIDI loads write on the audio thread) holds the host lock while it reads.
    const PerformanceCopy& Copy() const { return copy_; }
    // A section's value as CY5fx::GetParameterValue answers it, under the host lock; 0 for a
    // section outside 0..9.
    int32_t SectionValue(int32_t section, int32_t unit, int32_t param);

    class Writer;
    class RenderScope;
    // One change of the copy and the sections, under the host lock until the Writer goes.
    Writer Write();

private:
    CY5fx* Section(int32_t section) const; // null outside 0..9

    CJelGuard& guard_;
    PerformanceCopy copy_;
    std::array<std::unique_ptr<CY5fx>, kSectionCount> sections_;
};

// Holds the host lock while it lives. Timbre and program arguments are 0..8 (8 the audition
// slot) and are not checked; section arguments outside 0..9 do nothing. The record references it
// hands out are valid only while it lives.
class LivePerformance::Writer {
public:
    explicit Writer(LivePerformance& live) : lock_(live.guard_), live_(live) {}
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Whole records into place.
    void PutCommon(const CommonRecord& common) { live_.copy_.Put(PerformanceCopy::kCommon, common); }
    void PutTimbre(int32_t timbre, const TimbreRecord& record) {
        live_.copy_.Put(PerformanceCopy::kTimbres.At(static_cast<size_t>(timbre)), record);
    }
    void PutProgram(int32_t timbre, const ProgramRecord& program) {
        live_.copy_.Put(PerformanceCopy::kPrograms.At(static_cast<size_t>(timbre)), program);
    }
    // The copy's records, to change fields in place.
    CommonRecord& Common() { return live_.copy_.Common(); }
    TimbreRecord& Timbre(int32_t timbre) { return live_.copy_.Timbre(static_cast<size_t>(timbre)); }
    ProgramRecord& Program(int32_t timbre) { return live_.copy_.Program(static_cast<size_t>(timbre)); }

    // Whole performances. The audition slot keeps what it holds, except where said.
    void Assign(const PerformanceCopy& copy);
    void LoadCombi(const CombiRecord& combi); // header and programs 0..7
    void LoadMulti(const MultiRecord& multi); // name and masks zero
    // The header of a combi laid out as a CombiRecord's first kHeaderSize bytes (a combi or a
    // factory combi header): name, master effects, timbres 0..7, category masks and reserved
    // bytes. The programs stay.
    void LoadCombiHeader(const uint8_t* header);
    // Program mode: the Init combi's name, master effects (both returns off) and masks; every
    // slot, the audition slot too, the Init timbre and program (the audition slot sending
    // nothing), then the Program-mode timbre and program in slot 0; every timbre on `channel`.
    void LoadProgramMode(const ProgramModeRecord& buffer, uint8_t channel);
    // Every timbre, the audition slot too, on `channel`; the timbre-off bit stays.
    void SetChannelOfAll(uint8_t channel);
    // Timbre t's played routing from the stored timbre and its program (see DeriveCombiRouting).
    void DeriveCombiRouting(int32_t timbre, const TimbreRecord& stored, const ProgramRecord& program);
    // Timbre t's program and timbre into the audition slot.
    void CopyToAuditionSlot(int32_t timbre);

    // Effect sections, always with frame 0.
    void PushValue(int32_t section, int32_t unit, int32_t param, int32_t value);
    // Section parameters (unit kFxSectionUnit) as (parameter, value) pairs, in order.
    void PushSectionCommon(int32_t section, std::initializer_list<std::pair<int32_t, int32_t>> values);
    void PushEffectBlock(int32_t section, const EffectBlock& fx, EffectRoutingRule rule, bool drumProgram);
    // Timbre t's (0..8) insert effects from its program in the copy to section t + 1; the master
    // effects of the copy to section 0.
    void PushInsertEffects(int32_t timbre);
    void PushMasterEffects();
    void Flush(int32_t section);
    void FlushAll();

private:
    GuardScope lock_;
    LivePerformance& live_;
};

// The render's hold on the live state for a block: the host lock while it lives, the copy to read
// and the sections to process.
class LivePerformance::RenderScope {
public:
    explicit RenderScope(LivePerformance& live) : lock_(live.guard_), live_(live) {}
    RenderScope(const RenderScope&) = delete;
    RenderScope& operator=(const RenderScope&) = delete;

    const PerformanceCopy& Copy() const { return live_.copy_; }
    CY5fx& Section(int32_t section) const { return *live_.sections_[static_cast<size_t>(section)]; } // 0..9

private:
    GuardScope lock_;
    LivePerformance& live_;
};

inline LivePerformance::Writer LivePerformance::Write() {
    return Writer(*this);
}

} // namespace y5
