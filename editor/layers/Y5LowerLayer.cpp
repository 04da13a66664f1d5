/*
 * Draws the bottom bar and carries MIDI both ways between its controls and the host. Constant
 * tables of strips and notes tell the keyboard control what to paint, while HitKey decides which
 * key a point belongs to. User input arrives in OnValueChanged and leaves through Send; what the
 * host reports comes back through the OnMonitor methods, which set the controls. Both directions
 * share one scale: note numbers with a press flag for keys, MIDI value times 10 for wheels. Until
 * OnCreate has run there are no controls, so the idle, draw and monitor methods test for null.
 */
#include "editor/layers/Y5LowerLayer.h"

#include "editor/layers/Y5LayerBackgrounds.h"
#include "editor/layers/Y5LayerControls.h"
#include "framework/OffscreenContext.h"

namespace {

constexpr ControlKind kKindWheel = MakeControlKind("whel");
constexpr ControlKind kKindKeyboard = MakeControlKind("kbd ");
constexpr BitmapId kKeyboardBitmap = BitmapIdOf("ControllerKeyboard");
constexpr BitmapId kWheelBitmap = BitmapIdOf("ControllerWheel");
static_assert(kKeyboardBitmap == 134 && kWheelBitmap == 135);
constexpr int kWheelFrames = 78;
constexpr int kWheelStepPerPixel = 10;
constexpr int kKeyboardX = 404, kKeyboardY = 4;

struct WheelRow {
    int x, y;
    int initial;
    bool returns; // springs back to its initial value when released
};
// Row order must follow kPitchWheel and kModulationWheel: CreateWheels stores row i in wheels_[i],
// and the handlers pick a wheel by those constants.
constexpr WheelRow kWheelRows[2] = {{156, 40, CY5LowerLayer::kPitchRest, true}, {276, 40, 0, false}};

// Strips are not keys: the edges are placed so that a black key falls inside one strip. C#1 covers
// x 134..163 and strip 3 spans 128..184. The edges must rise, and the last, 2704, equals 52 white
// keys of 52 pixels.
constexpr std::array<int, CY5LowerLayer::kStripCount + 1> kStripBoundaries = {
    0,    32,   88,   128,  184,  248,  280,  336,  400,  456,  488,  552,  608,  648,  704,  760,  820,  856,
    912,  976,  1008, 1064, 1128, 1184, 1216, 1280, 1336, 1376, 1432, 1488, 1548, 1584, 1640, 1704, 1736, 1792,
    1856, 1912, 1944, 2008, 2064, 2104, 2160, 2216, 2276, 2312, 2368, 2432, 2464, 2520, 2584, 2640, 2704};

constexpr bool IsBlackNote(int note) {
    const int pc = note % 12;
    return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
}

// A black key lies over one strip (state bit 4); a white key over its strip and the next, its bit
// alternating 2, 1 so that neighbouring white keys never share one.
constexpr std::array<KeyboardNote, CY5LowerLayer::kNoteCount> BuildNoteRecords() {
    // Strip 3 shows the scheme: C1 lies over strips 2 and 3 with bit 2, C#1 over strip 3 with bit
    // 4, D1 over strips 3 and 4 with bit 1. Each combination of held keys therefore has its own
    // sum, up to 7.
    std::array<KeyboardNote, CY5LowerLayer::kNoteCount> notes{};
    int strip = 0, whiteBit = 2;
    for (int k = 0; k < CY5LowerLayer::kNoteCount; ++k) {
        const int note = CY5LowerLayer::kFirstNote + k;
        if (IsBlackNote(note)) {
            // The strip does not advance after a black key, since the next white key begins on the
            // same strip.
            notes[static_cast<size_t>(k)] = {strip, -1, 4};
            continue;
        }
        // The last white key has no strip to its right, so it gets -1 like a black key.
        const int second = strip + 1 == CY5LowerLayer::kStripCount ? -1 : strip + 1;
        notes[static_cast<size_t>(k)] = {strip, second, whiteBit};
        ++strip;
        whiteBit = whiteBit == 2 ? 1 : 2;
    }
    return notes;
}
constexpr std::array<KeyboardNote, CY5LowerLayer::kNoteCount> kNoteRecords = BuildNoteRecords();
static_assert(kNoteRecords[0].segment == 0 && kNoteRecords[0].secondSegment == 1 && kNoteRecords[0].stateBit == 2);
static_assert(kNoteRecords[87].segment == 51 && kNoteRecords[87].secondSegment == -1 && kNoteRecords[87].stateBit == 1);

// Turns each pair of neighbouring edges into a rectangle 280 high, the same height that HitKey
// accepts (y up to 279).
std::array<KeyboardSegment, CY5LowerLayer::kStripCount> BuildSegments() {
    std::array<KeyboardSegment, CY5LowerLayer::kStripCount> segments{};
    for (size_t s = 0; s < segments.size(); ++s)
        segments[s] = {kStripBoundaries[s], 0, kStripBoundaries[s + 1], 280};
    return segments;
}
const std::array<KeyboardSegment, CY5LowerLayer::kStripCount> kSegments = BuildSegments();

} // namespace

CY5LowerLayer::~CY5LowerLayer() = default;

const std::array<int, CY5LowerLayer::kStripCount + 1>& CY5LowerLayer::StripBoundaries() {
    return kStripBoundaries;
}

const std::array<KeyboardNote, CY5LowerLayer::kNoteCount>& CY5LowerLayer::NoteRecords() {
    return kNoteRecords;
}

// White keys are 52 pixels wide (an octave 364 from C1 at x 104), black keys 30 wide and
// 181 long.
int CY5LowerLayer::HitKey(int x, int y) {
    if (x > 4575 || y > 279)
        return -1;
    // The three keys below C1 do not fit the octave arithmetic. The black one, x 44..73, is tested
    // first because it overlaps both white keys, which meet at x 52.
    if (x <= 103) {
        if (y <= 180 && x >= 44 && x <= 73)
            return 1;
        return x < 52 ? 0 : 2;
    }
    // C8 starts at 104 + 7 * 364 = 2652 and has no black key after it. Without this test, x 2690
    // at y 100 would give octave 7, r 38 and index 88, one past the last key.
    if (x > 2651)
        return 87;
    // Example: x 500 gives d 396, octave 1, r 32. At y 100 that is inside the first black span, so
    // the key is 3 + 12 + 1 = 16 (note 37); at y 200 it is white key 15 (note 36).
    const int d = x - 104, octave = d / 364, r = d - 364 * octave;
    if (y <= 180) {
        static constexpr struct {
            int from, to, semitone;
        } kBlack[] = {{30, 60, 1}, {96, 126, 3}, {186, 216, 6}, {246, 276, 8}, {304, 334, 10}};
        for (const auto& span : kBlack)
            if (r >= span.from && r < span.to)
                return 3 + 12 * octave + span.semitone;
    }
    static constexpr int kWhite[7] = {0, 2, 4, 5, 7, 9, 11};
    return 3 + 12 * octave + kWhite[r / 52];
}

void CY5LowerLayer::GetLayerRect(JelRect* rect) {
    const JelTextSize lower = MainBitmapSize(kLayerBackLower);
    const int top = MainBitmapSize(kLayerBackUpper).height + MainBitmapSize(kLayerBackLeft).height;
    SetRect(rect, 0, top, lower.width, top + lower.height);
}

bool CY5LowerLayer::OnCreate() {
    return CreateWheels() && CreateKeyboard();
}

// Refuses to run again while the first wheel is held. If a wheel fails, those made before it are
// dropped, so that half a pair is not kept.
bool CY5LowerLayer::CreateWheels() {
    if (wheels_[0])
        return false;
    for (int i = 0; i < 2; ++i) {
        const WheelRow& row = kWheelRows[i];
        WheelDescriptor d;
        d.x = row.x;
        d.y = row.y;
        d.frameBitmap = y5::LayerBitmap(kWheelBitmap);
        // The source point equals the wheel's own position because OnDraw paints the background at
        // (0, 0) of the layer.
        d.backgroundSourceX = row.x;
        d.backgroundSourceY = row.y;
        d.frameCount = kWheelFrames;
        d.min = 0;
        d.max = kWheelMax;
        d.stepPerPixel = kWheelStepPerPixel;
        d.returnValue = row.returns ? row.initial : 0;
        d.returnOnRelease = row.returns ? 1 : 0;
        auto wheel = std::make_unique<CJelCtrlWheel>();
        if (!wheel->Create(&d, kKindWheel, i)) {
            for (auto& made : wheels_)
                y5::DropLayerControl(this, made);
            return false;
        }
        y5::AdoptLayerControl(this, *wheel, this);
        wheel->SetValue(row.initial, false);
        wheel->SetReversed(true);
        // Moving the unique_ptr leaves the wheel at the same address, so the reference handed over
        // above still names a live object.
        wheels_[static_cast<size_t>(i)] = std::move(wheel);
    }
    return true;
}

bool CY5LowerLayer::CreateKeyboard() {
    if (keyboard_)
        return false;
    KeyboardDescriptor d;
    d.x = kKeyboardX;
    d.y = kKeyboardY;
    d.m_pBmpKeys = y5::LayerBitmap(kKeyboardBitmap);
    d.noteCount = kNoteCount;
    d.segmentCount = kStripCount;
    // Both tables have static storage, so these pointers stay valid for as long as a keyboard can
    // exist.
    d.segments = kSegments.data();
    d.notes = kNoteRecords.data();
    d.firstNote = kFirstNote;
    auto keyboard = std::make_unique<CJelCtrlKeyboard>();
    if (!keyboard->Create(&d, kKindKeyboard, 0))
        return false;
    y5::AdoptLayerControl(this, *keyboard, this);
    // OnMouseMove uses the same HitKey, so the hand cursor shows exactly where a point maps to a
    // key. The control has its own value for no key, hence the conversion from -1.
    keyboard->SetHitFunction([](int x, int y) {
        const int key = HitKey(x, y);
        return key < 0 ? CJelCtrlKeyboard::kNoKey : key;
    });
    keyboard_ = std::move(keyboard);
    return true;
}

bool CY5LowerLayer::OnDestroy() {
    for (auto& wheel : wheels_)
        y5::DropLayerControl(this, wheel);
    y5::DropLayerControl(this, keyboard_);
    return true;
}

void CY5LowerLayer::OnIdle(uint32_t elapsedMs) {
    for (auto& wheel : wheels_)
        if (wheel)
            wheel->OnIdle(elapsedMs);
    if (keyboard_)
        keyboard_->OnIdle(elapsedMs);
}

void CY5LowerLayer::OnDraw() {
    CJelOffscreenContext* context = GetOffscreen();
    if (!context)
        return;
    // The background goes first; drawn later it would cover the wheels and keys.
    if (CJelBmp* background = y5::LayerBitmap(kLayerBackLower))
        context->DrawBitmap(0, 0, background->GetWidth(), background->GetHeight(), background, 0, 0);
    for (auto& wheel : wheels_)
        if (wheel)
            wheel->Update(true, false);
    if (keyboard_)
        keyboard_->Update(true, false);
}

// Without a host the message is dropped. The status bytes passed in carry no channel, which is
// left to the host.
void CY5LowerLayer::Send(uint8_t status, int data1, int data2) {
    if (host_)
        host_->SendMidiToCurrentTimbre(status, static_cast<uint8_t>(data1), static_cast<uint8_t>(data2), 0);
}

void CY5LowerLayer::OnValueChanged(CJelControl* control, int value) {
    if (control == keyboard_.get()) {
        // A release is a note-on of velocity 0; the on-screen keys always play at 127.
        const auto raw = static_cast<uint32_t>(value);
        if (raw & kJelPressFlag)
            Send(0x90, static_cast<int>(raw & 0xFF), 127);
        else
            Send(0x90, static_cast<int>(raw & 0x7F), 0);
    } else if (control == wheels_[kPitchWheel].get()) {
        // Only the top position reaches 0x3FFF; the rest position sends 0x2000.
        const int q = value / 10;
        // Arguments are low then high 7 bits. Rest: 640 / 10 = 64, sent as 0, 64, which is 64 *
        // 128 = 0x2000. Top: 1270 gives 127, 127 = 0x3FFF, while 1260 gives 0, 126 = 0x3F00.
        Send(0xE0, q == 127 ? 127 : 0, q & 0xFF);
    } else if (control == wheels_[kModulationWheel].get()) {
        Send(0xB0, 1, (value / 10) & 0xFF);
    }
}

bool CY5LowerLayer::OnMouseMove(CJelControl* control, int x, int y, int) {
    int cursor = kJelCursorArrow;
    if (control == keyboard_.get()) {
        if (HitKey(x, y) >= 0) // control-local
            cursor = kJelCursorPointingHand;
    } else if (control && (control == wheels_[0].get() || control == wheels_[1].get())) {
        cursor = kJelCursorPointingHand;
    }
    if (CJelMouse* mouse = CJelMouse::Get())
        mouse->SetCursor(cursor);
    return false;
}

// Velocity 0 lights nothing and clears nothing here; a lit key goes out through OnMonitorNoteOff,
// which passes the note without the press flag.
void CY5LowerLayer::OnMonitorNoteOn(int32_t note, int32_t velocity) {
    if (velocity != 0 && keyboard_)
        keyboard_->SetValue(static_cast<int>(static_cast<uint32_t>(note) | kJelPressFlag), true);
}

void CY5LowerLayer::OnMonitorNoteOff(int32_t note, int32_t) {
    if (keyboard_)
        keyboard_->SetValue(note, true);
}

// Controllers other than 1 are ignored. Multiplying by 10 undoes the division in OnValueChanged,
// so 127 returns as 1270.
void CY5LowerLayer::OnMonitorModulation(int32_t controller, int32_t value) {
    if (controller == 1 && wheels_[kModulationWheel])
        wheels_[kModulationWheel]->SetValue(value * 10, true);
}

// The high 7 bits alone place the wheel, as its scale has no finer step: 64 gives 640, the rest
// position.
void CY5LowerLayer::OnMonitorPitchBend(int32_t, int32_t msb) {
    if (wheels_[kPitchWheel])
        wheels_[kPitchWheel]->SetValue(msb * 10, true);
}
