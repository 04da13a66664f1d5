// The editor state the host keeps for each mode (current timbre, drum edit keys, effect
// selections, mute, solo, links, the envelope views, the page shown). The view bytes of each
// block are stored verbatim in the all-data image and the performance chunk; the page word that
// ends each block is stored apart from them there. Unsigned bytes unless stated.
#pragma once

#include "records/RecordField.h"

namespace y5 {

// The view layout Combi and Multi share: per-timbre bytes for timbres 0..7. The Combi block
// puts the current combi's bank and index in front of it, so its fields sit kPrefix bytes later.
template <size_t kPrefix> struct PerformanceViewFields {
    static constexpr size_t kTimbreCount = 8;

    static constexpr U8Field kCurrentTimbre{kPrefix + 0};                                 // 0..7
    static constexpr U8Field kReserved{kPrefix + 1};                                      // loaded and stored unchanged
    static constexpr FieldArray<U8Field> kDrumEditKey{kPrefix + 2, kTimbreCount};         // 0..127
    static constexpr FieldArray<U8Field> kDrumKeyFollowsNote{kPrefix + 10, kTimbreCount}; // 0/1
    static constexpr U8Field kMasterFxSelect{kPrefix + 18}; // which master effect unit is edited, 0/1
    static constexpr FieldArray<U8Field> kInsertFxSelect{kPrefix + 19, kTimbreCount}; // 0/1
    static constexpr FieldArray<U8Field> kMute{kPrefix + 27, kTimbreCount};           // 1 = muted
    static constexpr FieldArray<U8Field> kSolo{kPrefix + 35, kTimbreCount};           // 1 = solo
    static constexpr U8Field kAudibleMask{kPrefix + 43};                              // bit t set = timbre t sounds
    static constexpr FieldArray<U8Field> kTimbreLink{kPrefix + 44, kTimbreCount};
    static constexpr U8Field kTableView{kPrefix + 52}; // 0 track detail, 1 all-tracks table
    static constexpr FieldArray<U8Field> kOscLink{kPrefix + 53, kTimbreCount};
    // View bytes: bit 0 edit select (1/2), bits 4-5 the segment shown of EG 1, bits 6-7 of EG 2.
    // The VDF view byte selects the VDF and shows the pitch EG segments.
    static constexpr FieldArray<U8Field> kVdfView{kPrefix + 61, kTimbreCount};
    static constexpr FieldArray<U8Field> kVdfEgView{kPrefix + 69, kTimbreCount};
    static constexpr FieldArray<U8Field> kVdaEgView{kPrefix + 77, kTimbreCount};
    static constexpr U8Field kLinkAllOn{kPrefix + 85};
    static constexpr U8Field kLinkAllOff{kPrefix + 86};
    static constexpr ByteRange kReserved2{kPrefix + 87, 6};

    static constexpr size_t kViewSize = kPrefix + 93;
};

// Fields of the three view bytes (kVdfView, kVdfEgView, kVdaEgView and the Program ones).
inline constexpr BitField ViewEditSelect(U8Field view) {
    return {view.offset, 0, 1};
}
inline constexpr BitField ViewEg1Segment(U8Field view) {
    return {view.offset, 4, 2};
}
inline constexpr BitField ViewEg2Segment(U8Field view) {
    return {view.offset, 6, 2};
}

} // namespace y5

// One block per mode. The page word (PageId) follows the stored view bytes in each block.
struct ModeViewState {
    struct Combi : y5::ByteRecord<95 + 4>, y5::PerformanceViewFields<2> {
        static constexpr y5::U8Field kBank{0};  // current combi's BankIndex
        static constexpr y5::U8Field kIndex{1}; // current combi's index in that bank
        static constexpr y5::U32LeField kPage{kViewSize};
    };

    struct Multi : y5::ByteRecord<93 + 4>, y5::PerformanceViewFields<0> {
        static constexpr y5::U32LeField kPage{kViewSize};
    };

    // One timbre: the Program block has no current timbre, master FX select, links or table view.
    struct Program : y5::ByteRecord<19 + 4> {
        static constexpr y5::U8Field kReserved{0}; // loaded and stored unchanged
        static constexpr y5::U8Field kDrumEditKey{1};
        static constexpr y5::U8Field kDrumKeyFollowsNote{2};
        static constexpr y5::U8Field kInsertFxSelect{3};
        static constexpr y5::U8Field kMute{4};
        static constexpr y5::U8Field kSolo{5};
        static constexpr y5::U8Field kAudibleMask{6};
        static constexpr y5::U8Field kOscLink{7};
        static constexpr y5::U8Field kVdfView{8};
        static constexpr y5::U8Field kVdfEgView{9};
        static constexpr y5::U8Field kVdaEgView{10};
        static constexpr y5::ByteRange kReserved2{11, 8};
        static constexpr size_t kViewSize = 19;
        static constexpr y5::U32LeField kPage{kViewSize};
    };
};

namespace y5 {

// View bytes read back from images and files index fixed arrays later (the current timbre selects
// one of eight timbres, a drum edit key one of 128 kit keys, a select byte one of two effect
// units). Applying a block clamps them, so that no later edit reaches outside a record: the
// current timbre to 0..7, the current combi's bank to the 37 banks, the drum edit keys to 0..127
// and every 0/1 switch to 0..1. In-range values and all other bytes stay as they are.
inline void ClampTo(uint8_t& byte, uint8_t max) {
    byte = std::min(byte, max);
}

template <size_t kPrefix, size_t N> void ClampPerformanceView(ByteRecord<N>& v) {
    using F = PerformanceViewFields<kPrefix>;
    ClampTo(v.bytes[F::kCurrentTimbre.offset], F::kTimbreCount - 1);
    ClampTo(v.bytes[F::kMasterFxSelect.offset], 1);
    ClampTo(v.bytes[F::kTableView.offset], 1);
    ClampTo(v.bytes[F::kLinkAllOn.offset], 1);
    ClampTo(v.bytes[F::kLinkAllOff.offset], 1);
    for (size_t t = 0; t < F::kTimbreCount; ++t) {
        ClampTo(v.bytes[F::kDrumEditKey.At(t).offset], 127);
        for (const FieldArray<U8Field>& flags :
             {F::kDrumKeyFollowsNote, F::kInsertFxSelect, F::kMute, F::kSolo, F::kTimbreLink, F::kOscLink})
            ClampTo(v.bytes[flags.At(t).offset], 1);
    }
}

// The per-timbre view bytes a new program for timbre t clears in a Combi or Multi block: drum
// edit key, key follows note, oscillator link and the three view bytes (VDF, VDF EG, VDA EG).
template <class View> void ClearTimbreViewBytes(View& view, size_t timbre) {
    for (const auto& array : {View::kDrumEditKey, View::kDrumKeyFollowsNote, View::kOscLink, View::kVdfView,
                              View::kVdfEgView, View::kVdaEgView})
        view.Set(array.At(timbre), 0);
}

} // namespace y5

inline void ClampViewState(ModeViewState::Combi& v) {
    constexpr uint8_t kLastBank = 36;
    y5::ClampTo(v.bytes[ModeViewState::Combi::kBank.offset], kLastBank);
    y5::ClampPerformanceView<2>(v);
}

inline void ClampViewState(ModeViewState::Multi& v) {
    y5::ClampPerformanceView<0>(v);
}

inline void ClampViewState(ModeViewState::Program& v) {
    using P = ModeViewState::Program;
    y5::ClampTo(v.bytes[P::kDrumEditKey.offset], 127);
    for (const y5::U8Field& flag : {P::kDrumKeyFollowsNote, P::kInsertFxSelect, P::kMute, P::kSolo, P::kOscLink})
        y5::ClampTo(v.bytes[flag.offset], 1);
}

static_assert(sizeof(ModeViewState::Combi) == ModeViewState::Combi::kSize && ModeViewState::Combi::kViewSize == 95);
static_assert(sizeof(ModeViewState::Multi) == ModeViewState::Multi::kSize && ModeViewState::Multi::kViewSize == 93);
static_assert(sizeof(ModeViewState::Program) == ModeViewState::Program::kSize);
static_assert(ModeViewState::Combi::kPage.offset + 4 == ModeViewState::Combi::kSize);
static_assert(ModeViewState::Multi::kPage.offset + 4 == ModeViewState::Multi::kSize);
static_assert(ModeViewState::Program::kPage.offset + 4 == ModeViewState::Program::kSize);
static_assert(ModeViewState::Combi::kAudibleMask.offset == 45 && ModeViewState::Multi::kAudibleMask.offset == 43);
static_assert(ModeViewState::Combi::kReserved2.End() == ModeViewState::Combi::kViewSize);
static_assert(ModeViewState::Program::kReserved2.End() == ModeViewState::Program::kViewSize);
