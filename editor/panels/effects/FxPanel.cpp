/*
 * Runs a table panel for one effect unit, either of the master effects or of one timbre's insert
 * effects. A spec supplies the rows, pictures and converted texts, and the panel works on its own
 * copy of the rows so that a range can follow the effect type. The target (mode, page, timbre and
 * unit) is taken from the host on attach and again on each refresh; reads, writes and notices are
 * then routed by that snapshot. Values whose stored step differs from the shown figure pass
 * through FormatFxText and ParseFxText, which must stay each other's inverse.
 */
#include "editor/panels/effects/FxPanel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "editor/kit/ControlFactory.h"
#include "editor/kit/TextParsers.h"
#include "framework/OffscreenContext.h"
#include "plugin/SynthMode.h"
#include "plugin/Y5EditorHost.h"

namespace y5panels {
namespace {

using SpeedText = std::array<char, 8>;

// Hundredths up to step 99, tenths up to 199, whole numbers above; below 10 with two decimals.
constexpr std::array<SpeedText, kFxSpeedSteps> kSpeedTexts = [] {
    // Zero-filled, so each text is already terminated: the longest takes four of the eight
    // characters.
    std::array<SpeedText, kFxSpeedSteps> texts{};
    for (int32_t i = 0; i < kFxSpeedSteps; ++i) {
        // Step 0 gives 3 (0.03), step 99 gives 300 (3.00), step 100 gives 310 (3.10), step 199
        // gives 1300 (13.0) and step 216 gives 3000 (30.0). The pieces meet without a gap or a
        // repeat.
        const int32_t hundredths = i <= 99 ? 3 * (i + 1) : i <= 199 ? 300 + 10 * (i - 99) : 100 * (13 + i - 199);
        const int32_t whole = hundredths / 100, rest = hundredths % 100;
        SpeedText& t = texts[static_cast<size_t>(i)];
        int n = 0;
        if (whole >= 10)
            t[n++] = static_cast<char>('0' + whole / 10);
        t[n++] = static_cast<char>('0' + whole % 10);
        t[n++] = '.';
        t[n++] = static_cast<char>('0' + rest / 10);
        // From 10 upward the second decimal is dropped without loss, because the values there are
        // whole tenths: step 168 reads 9.90 and step 169 reads 10.0.
        if (whole < 10)
            t[n++] = static_cast<char>('0' + rest % 10);
    }
    return texts;
}();
// Checks digits of 0.03, 3.00 and 30.0 while compiling. Reading entry 216 also stops the build if
// the table has fewer than 217 steps.
static_assert(kSpeedTexts[0][0] == '0' && kSpeedTexts[99][3] == '0' && kSpeedTexts[216][1] == '0');

constexpr const char* kLowEqTexts[3] = {"0250", "0500", "1000"};
constexpr const char* kHighEqTexts[3] = {"1000", "2000", "4000"};

// Whether typed text holds a number at all: a text without a digit is refused, not read as 0.
bool HasDigit(const char* text) {
    return text && std::strpbrk(text, "0123456789") != nullptr;
}

} // namespace

// A step outside the table takes the nearest end. The text lives in the constant table, so the
// caller must not free it and may keep the pointer.
const char* FxSpeedText(int32_t step) {
    return kSpeedTexts[static_cast<size_t>(std::clamp(step, 0, kFxSpeedSteps - 1))].data();
}

// Only the two EQ choices and the speed are held to their tables. The other kinds compute from the
// value as given, so the caller must pass one within the knob's range.
void FormatFxText(FxText text, int32_t value, char* out, int size) {
    const auto n = static_cast<size_t>(size);
    const int32_t choice = std::clamp(value, 0, 2);
    switch (text) {
    case FxText::kReverbTime:
        // Step 0 reads 0.2 and step 47 reads 4.9.
        std::snprintf(out, n, "%0.1f", static_cast<double>(static_cast<float>(value + 2) * 0.1f));
        break;
    case FxText::kEarlyRefTime:
        // Step 0 reads 100 and step 30 reads 400.
        std::snprintf(out, n, "%03ld", static_cast<long>(value) * 10 + 100);
        break;
    case FxText::kLowEq:
        std::snprintf(out, n, "%s", kLowEqTexts[choice]);
        break;
    case FxText::kHighEq:
        std::snprintf(out, n, "%s", kHighEqTexts[choice]);
        break;
    case FxText::kAttack:
        // Steps up to 10 read as themselves, and above that each step adds 2: 11 reads 012 and 55
        // reads 100.
        std::snprintf(out, n, "%03ld", static_cast<long>(value <= 10 ? value : 2 * value - 10));
        break;
    case FxText::kSpeed:
        std::snprintf(out, n, "%s", FxSpeedText(value));
        break;
    case FxText::kPlain:
        // Leaves an empty text. FormatValue does not come here for plain rows, since the base
        // class formats those.
        if (size > 0)
            out[0] = '\0';
        break;
    }
}

// Turns typed text back into the stored step. No value means the text is refused and the parameter
// should stay as it is. The step is not held to the knob's range here.
std::optional<int32_t> ParseFxText(FxText text, const char* typed) {
    if (!HasDigit(typed))
        return std::nullopt;
    // Used by the early reflection time and the attack only. Reading stops at the first character
    // that is not part of a whole number, so 12.7 counts as 12.
    const long number = std::strtol(typed, nullptr, 10);
    switch (text) {
    case FxText::kReverbTime: {
        // Seconds in tenths; the stored time starts at 0.2 s.
        const int32_t tenths = y5::ParseTenths(typed);
        if (tenths < 0)
            return std::nullopt;
        // Undoes the offset of FormatFxText: 49 tenths become step 47.
        return tenths - 2;
    }
    // Typing 254 gives 159 / 10 = 15, shown as 250, while 255 gives 16, shown as 260.
    case FxText::kEarlyRefTime:
        // The nearest step of 10 ms from 100 ms, halves up; the host clamps what lies outside.
        return static_cast<int32_t>((number - 95) / 10);
    case FxText::kLowEq:
        return y5::ParseLowEqFrequency(typed);
    case FxText::kHighEq:
        return y5::ParseHighEqFrequency(typed);
    // Typing 11 or 12 gives step 11, shown as 012, and 13 gives step 12, shown as 014.
    case FxText::kAttack:
        // Up to 10 the figure is the step; above, the nearest step of 2, halves up.
        return number < 11 ? static_cast<int32_t>(number)
                           : static_cast<int32_t>(static_cast<float>(number) * 0.5f + 0.5f) + 5;
    case FxText::kSpeed:
        if (const int32_t step = y5::ParseEffectTimeText(typed); step >= 0)
            return step;
        return std::nullopt; // 30.5 s and longer
    case FxText::kPlain:
        break;
    }
    return std::nullopt;
}

} // namespace y5panels

using namespace y5panels;

namespace {

// Answers a copy of the spec's table that points at the panel's own rows. It runs before those
// rows are constructed, so it may take their address but must not read them. An empty table keeps
// its own pointer.
PanelTable OnRows(const FxPanelSpec& spec, ControlRow* rows) {
    PanelTable table = *spec.table;
    if (table.rowCount > 0)
        table.rows = rows;
    return table;
}

} // namespace

// The rows are filled in the body because the base class is constructed before this class's
// members. The table handed to the base points into this object, so a panel must not be copied or
// moved. A spec's table must not have more than kFxMaxRows rows, as the copy stops there.
CY5ContainerFxBase::CY5ContainerFxBase(const FxPanelSpec& spec) : CY5TablePanel(OnRows(spec, rows_)), spec_(spec) {
    std::copy_n(spec.table->rows, std::min(spec.table->rowCount, kFxMaxRows), rows_);
}

// The timbre must be read before the insert unit, which is asked for that timbre. Any selection
// other than 0 counts as the second unit.
void CY5ContainerFxBase::TakeTarget(CY5EditorHost* host) {
    mode_ = host->GetMode();
    page_ = host->GetPage();
    timbre_ = host->GetCurrentTimbre();
    masterUnit_ = host->GetMasterFxSelect() != 0 ? 1 : 0;
    insertUnit_ = host->GetInsertFxSelect(timbre_) != 0 ? 1 : 0;
}

bool CY5ContainerFxBase::Attach(CJelWindowLayer* layer, CY5EditorHost* host, int64_t part) {
    if (!host)
        return false;
    // The place depends on the target: it is taken before the attach.
    TakeTarget(host);
    return CY5TablePanel::Attach(layer, host, part);
}

// Shifted only for the master effects page in multi mode. It relies on mode_ and page_, so the
// target must be current before the position is asked for.
int32_t CY5ContainerFxBase::GetX() {
    return GetTable().x + (mode_ == kModeMulti && page_ == kMasterPage ? kMultiMasterShift : 0);
}

// The type ids of the two units are adjacent, so the unit is added once, unlike the balances in
// UnitId, which step by 2.
int32_t CY5ContainerFxBase::ShownType() {
    const int32_t id = kCommonFx1Type + EditedUnit();
    return IsMaster() ? GetHost()->GetMasterFxParameter(id, 0) : GetHost()->GetInsertFxParameter(timbre_, id, 0);
}

// Starting again from the spec's rows removes a range left by an earlier creation for another
// type. For Delay/Room, type 27, row 5 then gets the limit 47 and the coarse step 0.5. This has to
// come before the base creates the controls.
bool CY5ContainerFxBase::OnCreate() {
    // A knob whose range follows the type takes the range of the type the panel is made for.
    std::copy_n(spec_.table->rows, std::min(spec_.table->rowCount, kFxMaxRows), rows_);
    const FxTypeRange& range = spec_.typeRange;
    const int32_t type = ShownType();
    // A negative row means that the spec has no range depending on the type.
    if (range.row >= 0 && type >= range.fromType && type <= range.toType) {
        rows_[range.row].max = range.max;
        rows_[range.row].coarse = range.coarse;
    }
    return CY5TablePanel::OnCreate();
}

// The target is taken first so that the base reads the values of the unit now selected. The rows
// are not rebuilt here: a range that follows the type changes only when the panel is created
// again.
void CY5ContainerFxBase::OnRefresh() {
    if (GetHost())
        TakeTarget(GetHost());
    CY5TablePanel::OnRefresh();
}

void CY5ContainerFxBase::UpdateEnabled(int64_t, bool) {
    // The knobs stay usable while the part is off or the unit switched off.
}

bool CY5ContainerFxBase::IsVeiled(int32_t) {
    // Only the empty panel is shaded, and only for a switched-off part on the insert effects page.
    return GetTable().rowCount == 0 && page_ == kInsertPage &&
           !GetHost()->IsTimbreActive(GetHost()->GetCurrentTimbre());
}

// The order sets what covers what: the type's picture first, the grey picture over it while the
// unit is off, and the mark last so that it stays visible in both states.
void CY5ContainerFxBase::DrawOverlays(CJelDrawContext& context, int32_t) {
    const JelRect& r = GetRect();
    auto draw = [&](BitmapId id) {
        // A bitmap that is not available is skipped. The target rectangle has the bitmap's own
        // size, so the picture is drawn unscaled.
        if (CJelBmp* bitmap = y5kit::SharedBitmap(id))
            context.DrawBitmap(JelRect{r.left + kFxPictureX, r.top + kFxPictureY,
                                       r.left + kFxPictureX + bitmap->GetWidth(),
                                       r.top + kFxPictureY + bitmap->GetHeight()},
                               bitmap, 0, 0);
    };
    const int32_t type = ShownType();
    if (spec_.picture >= 0 && type == spec_.pictureType)
        draw(spec_.picture);
    const int32_t onId = kCommonFx1On + EditedUnit();
    const int32_t on =
        IsMaster() ? GetHost()->GetMasterFxParameter(onId, 0) : GetHost()->GetInsertFxParameter(timbre_, onId, 0);
    // The alternative grey picture applies only to its own type; the spec's other types use the
    // common one.
    if (on == 0)
        draw(spec_.altGrey >= 0 && type == spec_.altType ? spec_.altGrey : spec_.grey);
    if (spec_.markType >= 0 && type == spec_.markType) {
        context.SetFillColor(kFxMarkColor);
        context.FillRoundRect(r.left + kFxMarkX, r.top + kFxMarkY, kFxMarkW, kFxMarkH);
    }
}

// --- Values: the edited unit of the edited section ---

int32_t CY5ContainerFxBase::GetEffectParameter(int32_t index) {
    // The timbre and unit come from the snapshot, not from the host's present selection, so a
    // value goes to the unit the panel shows until the next refresh.
    return IsMaster() ? GetHost()->GetMasterEffectParameter(masterUnit_, index)
                      : GetHost()->GetInsertEffectParameter(timbre_, insertUnit_, index);
}

void CY5ContainerFxBase::SetEffectParameter(int32_t index, int32_t value) {
    if (IsMaster())
        GetHost()->SetMasterEffectParameter(masterUnit_, index, 0, value, 0);
    else
        GetHost()->SetInsertEffectParameter(timbre_, insertUnit_, index, 0, value, 0);
}

void CY5ContainerFxBase::SetEffectParameterFromText(int32_t index, const char* text) {
    if (IsMaster())
        GetHost()->SetMasterEffectParameterFromText(masterUnit_, index, 0, text, 0);
    else
        GetHost()->SetInsertEffectParameterFromText(timbre_, insertUnit_, index, 0, text, 0);
}

void CY5ContainerFxBase::ResetEffectParameter(int32_t index) {
    if (IsMaster())
        GetHost()->ResetMasterEffectParameter(masterUnit_, index);
    else
        GetHost()->ResetInsertEffectParameter(timbre_, insertUnit_, index);
}

// The rows carry the ids of the first unit for both units, and this moves them to the edited one:
// with the second unit selected, each balance id goes up by 2.
int32_t CY5ContainerFxBase::UnitId(int32_t fx1Id) const {
    // FX2's balances follow FX1's two ids.
    return fx1Id + 2 * EditedUnit();
}

// The inverse of UnitId, used on incoming notices. An id that does not belong to one of the edited
// unit's two balances gives -1, which drops notices about the other unit.
int32_t CY5ContainerFxBase::RowIdOf(int32_t commonId) const {
    const int32_t id = commonId - 2 * EditedUnit();
    return id == kCommonFx1Balance || id == kCommonFx1Balance2 ? id : -1;
}

int32_t CY5ContainerFxBase::GetSectionParameter(int32_t id, int32_t) {
    return IsMaster() ? GetHost()->GetMasterFxParameter(UnitId(id), 0)
                      : GetHost()->GetInsertFxParameter(timbre_, UnitId(id), 0);
}

void CY5ContainerFxBase::SetSectionParameter(int32_t id, int32_t, int32_t value) {
    if (IsMaster())
        GetHost()->SetMasterFxParameter(UnitId(id), 0, value, 0);
    else
        GetHost()->SetInsertFxParameter(timbre_, UnitId(id), 0, value);
}

void CY5ContainerFxBase::SetSectionParameterFromText(int32_t id, int32_t sub, const char* text) {
    // The binder has read the balance's words already: the text is a number.
    SetSectionParameter(id, sub, static_cast<int32_t>(std::strtol(text, nullptr, 10)));
}

void CY5ContainerFxBase::ResetSectionParameter(int32_t id, int32_t) {
    if (IsMaster())
        GetHost()->ResetMasterFxParameter(UnitId(id), 0);
    else
        GetHost()->ResetInsertFxParameter(timbre_, UnitId(id), 0);
}

// --- Texts ---

FxText CY5ContainerFxBase::TextOf(const ControlRow& row) const {
    // Rows are matched by address, not by content. The row passed in must be an element of rows_;
    // a copy of it, or the same row in the spec's table, would count as plain.
    for (int32_t i = 0; i < spec_.convertedCount; ++i)
        if (&rows_[spec_.converted[i].row] == &row)
            return spec_.converted[i].text;
    return FxText::kPlain;
}

void CY5ContainerFxBase::FormatValue(const ControlRow& row, int32_t value, char* out, int size) {
    const FxText text = TextOf(row);
    if (text == FxText::kPlain)
        CY5TablePanel::FormatValue(row, value, out, size);
    else
        FormatFxText(text, value, out, size);
}

// Answering false leaves a plain row's text to the base class.
bool CY5ContainerFxBase::HandleText(int row, CJelControl&, int32_t, const char* text) {
    const FxText converted = TextOf(rows_[row]);
    if (converted == FxText::kPlain)
        return false;
    // A converted text goes as its step, without comparing; a refused one changes nothing.
    if (const std::optional<int32_t> value = ParseFxText(converted, text))
        SetEffectParameter(rows_[row].param.id, *value);
    // Also true for a refused text, so that it is not then read as a plain number.
    return true;
}

// --- Notices of the edited section and unit only ---

void CY5ContainerFxBase::SectionChanged(int32_t commonId, int32_t value) {
    if (GetTable().rowCount == 0)
        return;
    // A change of either unit's switch asks for the refresh, even if the other unit is the one
    // shown.
    if (commonId == kCommonFx1On || commonId == kCommonFx2On) {
        SetRefreshWanted(true); // the grey picture comes or goes with the whole panel
        return;
    }
    // What remains are the balances; any other section parameter gives -1 and is ignored.
    if (const int32_t id = RowIdOf(commonId); id >= 0)
        SectionNotice(id, 0, value);
}

// The unit is not compared here, because the section's ids already tell the two units apart and
// SectionChanged sorts them.
void CY5ContainerFxBase::OnMasterFxParameterChanged(int32_t commonId, int32_t, int32_t value, int32_t) {
    if (IsMaster())
        SectionChanged(commonId, value);
}

void CY5ContainerFxBase::OnInsertFxParameterChanged(int32_t timbre, int32_t commonId, int32_t, int32_t value, int32_t,
                                                    int32_t) {
    if (!IsMaster() && timbre == timbre_)
        SectionChanged(commonId, value);
}

// Both units use the same parameter indexes, so the unit has to be compared, or a change in the
// other unit would move this panel's knobs.
void CY5ContainerFxBase::OnMasterEffectParameterChanged(int32_t unit, int32_t index, int32_t, int32_t value) {
    if (IsMaster() && unit == masterUnit_)
        EffectNotice(index, value);
}

// Section, timbre and unit must all match the snapshot, since the same index exists in each
// timbre's two insert units.
void CY5ContainerFxBase::OnInsertEffectParameterChanged(int32_t timbre, int32_t unit, int32_t index, int32_t,
                                                        int32_t value) {
    if (!IsMaster() && timbre == timbre_ && unit == insertUnit_)
        EffectNotice(index, value);
}
