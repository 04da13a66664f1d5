// The per-timbre switch families and edit selections the editor keeps per mode in the view state:
// drum edit key, effect unit selections, the Easy page's selections, envelope segments, and the
// Main page's links. Setters clamp (from below at 0 first), store for the effective mode and
// always notify, also when the mode has no such field.
#include <algorithm>
#include <cstring>

#include "params/TextValue.h"
#include "plugin/Y5Host.h"

namespace {

using C = ModeViewState::Combi;
using M = ModeViewState::Multi;
using P = ModeViewState::Program;

using y5::IsTimbre;

int32_t Clamp(int32_t value, int32_t max) {
    return std::clamp(value, 0, max);
}

constexpr int kNoProgramField = -1;

constexpr y5::ViewField kDrumEditKeyField{C::kDrumEditKey, M::kDrumEditKey, int(P::kDrumEditKey.offset)};
constexpr y5::ViewField kDrumKeyFollowsNoteField{C::kDrumKeyFollowsNote, M::kDrumKeyFollowsNote,
                                                 int(P::kDrumKeyFollowsNote.offset)};
constexpr y5::ViewField kInsertFxSelectField{C::kInsertFxSelect, M::kInsertFxSelect, int(P::kInsertFxSelect.offset)};
constexpr y5::ViewField kOscLinkField{C::kOscLink, M::kOscLink, int(P::kOscLink.offset)};
constexpr y5::ViewField kVdfViewField{C::kVdfView, M::kVdfView, int(P::kVdfView.offset)};
constexpr y5::ViewField kVdfEgViewField{C::kVdfEgView, M::kVdfEgView, int(P::kVdfEgView.offset)};
constexpr y5::ViewField kVdaEgViewField{C::kVdaEgView, M::kVdaEgView, int(P::kVdaEgView.offset)};

constexpr y5::PerformanceViewField kMasterFxSelect{C::kMasterFxSelect, M::kMasterFxSelect};
constexpr y5::PerformanceViewField kLinkAllOn{C::kLinkAllOn, M::kLinkAllOn};
constexpr y5::PerformanceViewField kLinkAllOff{C::kLinkAllOff, M::kLinkAllOff};
constexpr y5::PerformanceViewField kTableView{C::kTableView, M::kTableView};

// The three edit view bytes hold the edit select in bit 0 and the segments shown of the first and
// the second envelope in bits 4-5 and 6-7 (see Y5_VIEW_SELECTIONS). Bits 1-3 are never written.
constexpr unsigned kWholeByte = 8;

} // namespace

uint8_t* CY5Host::ViewByte(const ViewField& field, int32_t timbre) {
    switch (GetEffectiveMode()) {
    case kModeCombi:
        return IsTimbre(timbre) ? &combiView_.bytes[field.combi.At(timbre).offset] : nullptr;
    case kModeMulti:
        return IsTimbre(timbre) ? &multiView_.bytes[field.multi.At(timbre).offset] : nullptr;
    case kModeProgram:
        return field.program != kNoProgramField ? &programView_.bytes[field.program] : nullptr;
    default:
        return nullptr;
    }
}

uint8_t* CY5Host::PerformanceByte(const PerformanceField& field) {
    switch (GetEffectiveMode()) {
    case kModeCombi:
        return &combiView_.bytes[field.combi.offset];
    case kModeMulti:
        return &multiView_.bytes[field.multi.offset];
    default:
        return nullptr;
    }
}

void CY5Host::StoreViewBits(const ViewField& field, int32_t timbre, unsigned shift, unsigned width, int32_t value) {
    if (uint8_t* byte = ViewByte(field, timbre)) {
        const auto mask = static_cast<uint8_t>(((1u << width) - 1u) << shift);
        *byte = static_cast<uint8_t>((*byte & ~mask) | ((static_cast<unsigned>(value) << shift) & mask));
    }
}

int32_t CY5Host::ReadViewBits(const ViewField& field, int32_t timbre, unsigned shift, unsigned width) {
    const uint8_t* byte = ViewByte(field, timbre);
    return byte ? static_cast<int32_t>((*byte >> shift) & ((1u << width) - 1u)) : 0;
}

// The selections that are bits of a view byte.
#define Y5_DEFINE_VIEW_SELECTION(name, field, shift, width, max, notice)                                               \
    void CY5Host::Set##name(int32_t timbre, int32_t value) {                                                           \
        value = Clamp(value, max);                                                                                     \
        StoreViewBits(field, timbre, shift, width, value);                                                             \
        Notify##name(timbre, value);                                                                                   \
    }                                                                                                                  \
    void CY5Host::Notify##name(int32_t timbre, int32_t value) {                                                        \
        NotifyListeners(&CY5HostListener::notice, timbre, value);                                                      \
    }                                                                                                                  \
    int32_t CY5Host::Get##name(int32_t timbre) {                                                                       \
        return std::min(ReadViewBits(field, timbre, shift, width), max);                                               \
    }
Y5_VIEW_SELECTIONS(Y5_DEFINE_VIEW_SELECTION)
#undef Y5_DEFINE_VIEW_SELECTION

void CY5Host::SetDrumEditKeyText(int32_t timbre, const char* text) {
    if (!text)
        return;
    SetDrumEditKey(timbre, static_cast<int32_t>(std::clamp<int64_t>(y5::ReadDecimalText(text), INT32_MIN, INT32_MAX)));
}

// The Easy page's oscillator link; it is read through the per-mode accessors.
void CY5Host::SetOscLink(int32_t timbre, int32_t on) {
    on = Clamp(on, 1);
    StoreViewBits(kOscLinkField, timbre, 0, kWholeByte, on);
    NotifyOscLink(timbre, on);
}

void CY5Host::NotifyOscLink(int32_t timbre, int32_t on) {
    NotifyListeners(&CY5HostListener::OnEasyLinkChanged, timbre, on);
}

// Effect unit selections.

void CY5Host::SetMasterFxSelect(int32_t unit) {
    unit = Clamp(unit, 1);
    if (uint8_t* byte = PerformanceByte(kMasterFxSelect))
        *byte = static_cast<uint8_t>(unit);
    NotifyMasterFxSelect(unit);
}

void CY5Host::SetInsertFxSelect(int32_t timbre, int32_t unit) {
    unit = Clamp(unit, 1);
    StoreViewBits(kInsertFxSelectField, timbre, 0, kWholeByte, unit);
    NotifyInsertFxSelect(unit);
}

void CY5Host::NotifyMasterFxSelect(int32_t unit) {
    NotifyListeners(&CY5HostListener::OnMasterFxSelectChanged, unit);
}

void CY5Host::NotifyInsertFxSelect(int32_t unit) {
    NotifyListeners(&CY5HostListener::OnInsertFxSelectChanged, unit);
}

int32_t CY5Host::GetMasterFxSelect() {
    const uint8_t* byte = PerformanceByte(kMasterFxSelect);
    return byte ? *byte : 0;
}

// The Main page's links (Combi and Multi only).

uint8_t* CY5Host::LinkBytes() {
    switch (GetEffectiveMode()) {
    case kModeCombi:
        return &combiView_.bytes[C::kTimbreLink.offset];
    case kModeMulti:
        return &multiView_.bytes[M::kTimbreLink.offset];
    default:
        return nullptr;
    }
}

uint8_t* CY5Host::SavedLinkBytes() {
    switch (GetEffectiveMode()) {
    case kModeCombi:
        return combiSavedLinks_;
    case kModeMulti:
        return multiSavedLinks_;
    default:
        return nullptr;
    }
}

// Setting one link ends link all on or off, whichever is set, and drops the copy they saved; the
// other links stay as they are.
void CY5Host::SetTimbreLink(int32_t timbre, int32_t on) {
    on = Clamp(on, 1);
    uint8_t* links = LinkBytes();
    if (links && IsTimbre(timbre)) {
        uint8_t* allOn = PerformanceByte(kLinkAllOn);
        uint8_t* allOff = PerformanceByte(kLinkAllOff);
        if (*allOn) {
            *allOn = 0;
            NotifyLinkAllOn(0);
            std::memset(SavedLinkBytes(), 0, kTimbreCount);
        } else if (*allOff) {
            *allOff = 0;
            NotifyLinkAllOff(0);
            std::memset(SavedLinkBytes(), 0, kTimbreCount);
        }
        links[timbre] = static_cast<uint8_t>(on);
    }
    NotifyTimbreLink(timbre, on);
}

namespace {

// Link all on (linkValue 1) and link all off (linkValue 0) work alike with their roles exchanged.
// Starting one ends the other silently, keeping the copy it saved, or else saves the links;
// ending one restores the saved links.
void SetLinkAll(uint8_t* links, uint8_t* saved, uint8_t* self, uint8_t* other, int32_t on, uint8_t linkValue) {
    if (on >= 1) {
        if (*other)
            *other = 0;
        else
            std::memcpy(saved, links, CY5Host::kTimbreCount);
        std::memset(links, linkValue, CY5Host::kTimbreCount);
        *self = 1;
    } else {
        std::memcpy(links, saved, CY5Host::kTimbreCount);
        *self = 0;
    }
}

} // namespace

void CY5Host::SetLinkAllOn(int32_t on) {
    if (uint8_t* links = LinkBytes())
        SetLinkAll(links, SavedLinkBytes(), PerformanceByte(kLinkAllOn), PerformanceByte(kLinkAllOff), on, 1);
    NotifyLinkAllOn(Clamp(on, 1));
}

void CY5Host::SetLinkAllOff(int32_t on) {
    if (uint8_t* links = LinkBytes())
        SetLinkAll(links, SavedLinkBytes(), PerformanceByte(kLinkAllOff), PerformanceByte(kLinkAllOn), on, 0);
    NotifyLinkAllOff(Clamp(on, 1));
}

void CY5Host::SetPerfTableView(int32_t timbre, int32_t view) {
    view = Clamp(view, 1);
    if (uint8_t* byte = PerformanceByte(kTableView))
        *byte = static_cast<uint8_t>(view);
    NotifyPerfTableView(timbre, view);
}

void CY5Host::NotifyTimbreLink(int32_t timbre, int32_t on) {
    NotifyListeners(&CY5HostListener::OnTimbreLinkChanged, timbre, on);
}

void CY5Host::NotifyLinkAllOn(int32_t on) {
    NotifyListeners(&CY5HostListener::OnLinkAllOnChanged, on);
}

void CY5Host::NotifyLinkAllOff(int32_t on) {
    NotifyListeners(&CY5HostListener::OnLinkAllOffChanged, on);
}

void CY5Host::NotifyPerfTableView(int32_t timbre, int32_t view) {
    NotifyListeners(&CY5HostListener::OnPerfTableViewChanged, timbre, view);
}

int32_t CY5Host::GetTimbreLink(int32_t timbre) {
    const uint8_t* links = LinkBytes();
    return links && IsTimbre(timbre) ? links[timbre] : 0;
}

int32_t CY5Host::GetLinkAllOn() {
    const uint8_t* byte = PerformanceByte(kLinkAllOn);
    return byte ? *byte : 0;
}

int32_t CY5Host::GetLinkAllOff() {
    const uint8_t* byte = PerformanceByte(kLinkAllOff);
    return byte ? *byte : 0;
}

int32_t CY5Host::GetPerfTableView(int32_t /*timbre*/) {
    const uint8_t* byte = PerformanceByte(kTableView);
    return byte ? *byte : 0;
}
