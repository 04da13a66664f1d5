// Mute and solo of combi timbres and multi tracks: run-time state of each mode's view, shown on the
// buttons as whether a timbre sounds, and published to the render as the enable mask. While any
// timbre is soloed only soloed timbres sound, and a mute button acts as the inverse of its
// timbre's solo button.
#include "plugin/Y5Host.h"

namespace {

constexpr int32_t kCount = CY5Host::kTimbreCount;

// Bit k set for every timbre whose byte equals (or, with `equal` false, differs from) the value.
uint8_t MaskOf(const uint8_t* bytes, uint8_t value, bool equal) {
    uint8_t mask = 0;
    for (int32_t k = 0; k < kCount; ++k)
        if ((bytes[k] == value) == equal)
            mask = static_cast<uint8_t>(mask | (1u << k));
    return mask;
}

int32_t OthersSoloed(const uint8_t* solo, int32_t timbre) {
    int32_t n = 0;
    for (int32_t k = 0; k < kCount; ++k)
        n += k != timbre && solo[k] == 1;
    return n;
}

bool AnySolo(const uint8_t* solo) {
    for (int32_t k = 0; k < kCount; ++k)
        if (solo[k] != 0)
            return true;
    return false;
}

} // namespace

CY5Host::MuteSoloBytes CY5Host::MuteSoloOf(uint32_t mode) {
    using C = ModeViewState::Combi;
    using M = ModeViewState::Multi;
    switch (mode) {
    case kModeCombi:
        return {&combiView_.bytes[C::kMute.offset], &combiView_.bytes[C::kSolo.offset],
                &combiView_.bytes[C::kAudibleMask.offset]};
    case kModeMulti:
        return {&multiView_.bytes[M::kMute.offset], &multiView_.bytes[M::kSolo.offset],
                &multiView_.bytes[M::kAudibleMask.offset]};
    default:
        return {nullptr, nullptr, nullptr};
    }
}

int32_t CY5Host::MuteDisplay(uint32_t mode, int32_t timbre) {
    const MuteSoloBytes b = MuteSoloOf(mode);
    if (!b.mute || timbre < 0 || timbre >= kCount)
        return 0;
    if (b.solo[timbre] == 1)
        return 0;
    return AnySolo(b.solo) ? 1 : b.mute[timbre];
}

int32_t CY5Host::GetTimbreMuteDisplay(int32_t timbre) {
    if (GetBoundMode() == kModeProgram)
        return programView_.Get(ModeViewState::Program::kMute);
    return MuteDisplay(GetBoundMode(), timbre);
}

// A mute while another timbre is soloed soloes (or unsoloes) this one instead, through the mode's
// setter so that its audition gating and copy apply as to a solo of its own. Mute values other
// than 0 and 1 are stored as their nearest.
void CY5Host::ApplyTimbreMute(uint32_t mode, int32_t timbre, int64_t value) {
    const MuteSoloBytes b = MuteSoloOf(mode);
    if (!b.mute || timbre < 0 || timbre >= kCount)
        return;
    const auto setSolo = [&](int64_t on) {
        if (mode == kModeCombi)
            SetCombiTimbreParameter(timbre, kTimbreSolo, 0, on, 0);
        else
            SetMultiTrackParameter(timbre, kTimbreSolo, 0, on, 0);
    };
    const uint8_t m = value >= 1 ? 1 : 0;
    if (OthersSoloed(b.solo, timbre) > 0) {
        setSolo(m != 1 ? 1 : 0);
        *b.audible = MaskOf(b.solo, 1, true);
        NotifyTimbreParameter(kTimbreMute, timbre, b.solo[timbre] == 1 ? 0 : 1);
    } else {
        b.mute[timbre] = m;
        *b.audible = MaskOf(b.mute, 1, false);
        if (m == 1 && b.solo[timbre] == 1) // the only soloed timbre: its solo ends with the mute
            setSolo(0);
        NotifyTimbreParameter(kTimbreMute, timbre, m);
    }
    // While the browser plays a sound the mask is the audition's: the change waits in the view.
    const bool combiAudition = auditionFlags_.combi, programAudition = auditionFlags_.program;
    const bool current = timbre == GetCurrentTimbre();
    const bool held = mode == kModeCombi
                          ? (combiAudition && !programAudition) || ((combiAudition || programAudition) && current)
                          : programAudition && current;
    if (!held)
        SetTimbreEnableMask(static_cast<uint16_t>(*b.audible | y5::kTimbreEnableAudition));
}

// Only the low 8 bits of the value count, and only 1 is on: the solo byte stays 0 or 1, as the
// images that restore it require.
void CY5Host::ApplyTimbreSolo(uint32_t mode, int32_t timbre, int64_t value) {
    const MuteSoloBytes b = MuteSoloOf(mode);
    if (!b.mute || timbre < 0 || timbre >= kCount)
        return;
    const uint8_t s = (value & 0xFF) == 1 ? 1 : 0;
    if (s != 1) {
        NotifyTimbreParameter(kTimbreMute, timbre, b.mute[timbre]);
        if (OthersSoloed(b.solo, timbre) > 0) {
            NotifyTimbreParameter(kTimbreMute, timbre, 1);
        } else {
            for (int32_t k = 0; k < kCount; ++k)
                if (b.mute[k] == 0)
                    NotifyTimbreParameter(kTimbreMute, k, 0);
        }
    } else {
        NotifyTimbreParameter(kTimbreMute, timbre, 0);
        for (int32_t k = 0; k < kCount; ++k)
            if (k != timbre && b.solo[k] != 1)
                NotifyTimbreParameter(kTimbreMute, k, 1);
    }
    b.solo[timbre] = s;
    *b.audible = AnySolo(b.solo) ? MaskOf(b.solo, 1, true) : MaskOf(b.mute, 1, false);
    NotifyTimbreParameter(kTimbreSolo, timbre, s);

    const bool combiAudition = auditionFlags_.combi, programAudition = auditionFlags_.program;
    const bool currentOrSolo = timbre == GetCurrentTimbre() || programAuditionSolo_ != 0;
    const bool held = mode == kModeCombi
                          ? (combiAudition && !programAudition) || ((combiAudition || programAudition) && currentOrSolo)
                          : programAudition && currentOrSolo;
    if (!held)
        SetTimbreEnableMask(static_cast<uint16_t>(*b.audible | y5::kTimbreEnableAudition));
}
