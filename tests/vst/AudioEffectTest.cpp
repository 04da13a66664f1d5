// The VST base classes as a host sees them: through the AEffect structure and its dispatcher.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vst/AEffEditor.h"
#include "vst/AudioEffectX.h"

namespace {

// One call from the effect to the host, without its ptr argument, which may point at a buffer that
// is gone by the time a test looks. RecordingHost appends these in call order, and the tests
// compare them by position.
struct HostCall {
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    float opt;
};

std::vector<HostCall> gHostCalls;
VstTimeInfo gTimeInfo{};
bool gTimeInfoValid = false;

// Plays the host: it logs each call first, even one it has no answer for, then replies. A time
// request returns the address of gTimeInfo as an integer, or 0, which the effect must hand on as a
// null pointer.
VstIntPtr RecordingHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    gHostCalls.push_back({opcode, index, value, opt});
    switch (opcode) {
    case audioMasterVersion:
        return 2400;
    case audioMasterGetTime:
        return gTimeInfoValid ? reinterpret_cast<VstIntPtr>(&gTimeInfo) : 0;
    case audioMasterGetProductString:
        std::strcpy(static_cast<char*>(ptr), "TestHost");
        return 1;
    default:
        return 0;
    }
}

// Raised in constructors and lowered in destructors, so a test can see a deletion without touching
// the deleted object.
int gLiveEffects = 0;
int gLiveEditors = 0;

class SizedEditor : public AEffEditor {
public:
    explicit SizedEditor(AudioEffect* effect) : AEffEditor(effect) { ++gLiveEditors; }
    ~SizedEditor() override { --gLiveEditors; }
    // Hands out the address of a member, so the pointer is good only as long as this editor lives.
    bool getRect(ERect** r) override {
        *r = &rect;
        return true;
    }
    bool open(void* ptr) override {
        AEffEditor::open(ptr);
        return true;
    }
    ERect rect{0, 0, 300, 400};
};

class TestEffect : public AudioEffectX {
public:
    TestEffect() : AudioEffectX(RecordingHost, 3, 2) {
        ++gLiveEffects;
        isSynth();
        setNumInputs(0);
        setNumOutputs(4);
        canProcessReplacing();
        programsAreChunks();
        setUniqueID(MakeFourCC('T', 'E', 'S', 'T'));
    }
    ~TestEffect() override { --gLiveEffects; }
    // Writes channel 0 alone, so a caller may pass fewer channel pointers than the four outputs
    // declared in the constructor.
    void processReplacing(float**, float** outputs, VstInt32 frames) override {
        for (VstInt32 i = 0; i < frames; ++i)
            outputs[0][i] = 0.25f;
    }
    void setParameter(VstInt32 index, float value) override { lastParameter = {index, value}; }
    // Reads through events, so the 0 that a null block must return has to come from the
    // dispatcher, before this is called.
    VstInt32 processEvents(VstEvents* events) override { return events->numEvents; }
    // Records the size and never reads the data, which lets a test announce INT32_MAX bytes over a
    // 16-byte buffer.
    VstInt32 setChunk(void*, VstInt32 size, bool) override {
        chunkSizes.push_back(size);
        return 1;
    }
    std::pair<VstInt32, float> lastParameter{-1, 0.0f};
    std::vector<VstInt32> chunkSizes; // what setChunk was given
};

class AudioEffectTest : public ::testing::Test {
protected:
    // The log is emptied before the effect is built, so calls made during construction would stay
    // in it. The automation test's exact count of three therefore also demands that there are
    // none.
    void SetUp() override {
        gHostCalls.clear();
        gTimeInfoValid = false;
        effect = new TestEffect;
        e = effect->getAeffect();
    }
    void TearDown() override {
        // Closing deletes the effect, so a test that has already sent effClose sets closed to keep
        // this from calling through freed memory.
        if (!closed)
            e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
        EXPECT_EQ(gLiveEffects, 0);
        EXPECT_EQ(gLiveEditors, 0);
    }
    TestEffect* effect = nullptr;
    AEffect* e = nullptr; // lives inside the effect: never read after effClose
    bool closed = false;
};

TEST_F(AudioEffectTest, DeclarationsReachTheAEffect) {
    EXPECT_EQ(e->magic, kEffectMagic);
    EXPECT_EQ(e->numPrograms, 3);
    EXPECT_EQ(e->numParams, 2);
    EXPECT_EQ(e->numInputs, 0);
    EXPECT_EQ(e->numOutputs, 4);
    // Compares the whole flag word: an extra bit, such as effFlagsHasEditor before any setEditor
    // call, fails as surely as a missing one.
    EXPECT_EQ(e->flags, effFlagsIsSynth | effFlagsCanReplacing | effFlagsProgramChunks);
    EXPECT_EQ(e->uniqueID, MakeFourCC('T', 'E', 'S', 'T'));
    EXPECT_EQ(e->object, effect);
    EXPECT_EQ(e->dispatcher(e, effGetPlugCategory, 0, 0, nullptr, 0.0f), kPlugCategSynth);
    EXPECT_EQ(e->dispatcher(e, effGetVstVersion, 0, 0, nullptr, 0.0f), kVstVersion);
}

TEST_F(AudioEffectTest, CloseDeletesTheObjectAndOwnedEditor) {
    effect->setEditor(new SizedEditor(effect));
    EXPECT_TRUE(e->flags & effFlagsHasEditor);
    EXPECT_EQ(gLiveEditors, 1);
    EXPECT_EQ(e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f), 1);
    closed = true;
    EXPECT_EQ(gLiveEffects, 0);
    EXPECT_EQ(gLiveEditors, 0);
}

TEST_F(AudioEffectTest, EditorRectAnswersBeforeAndAfterOpen) {
    ERect* rect = nullptr;
    EXPECT_EQ(e->dispatcher(e, effEditGetRect, 0, 0, &rect, 0.0f), 0) << "no editor yet";
    effect->setEditor(new SizedEditor(effect));
    EXPECT_EQ(e->dispatcher(e, effEditGetRect, 0, 0, &rect, 0.0f), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right, 400);
    int window = 0;
    EXPECT_EQ(e->dispatcher(e, effEditOpen, 0, 0, &window, 0.0f), 1);
    // Cleared so that the check below sees what the second request wrote, not the pointer left
    // from the first.
    rect = nullptr;
    EXPECT_EQ(e->dispatcher(e, effEditGetRect, 0, 0, &rect, 0.0f), 1);
    EXPECT_NE(rect, nullptr);
    e->dispatcher(e, effEditIdle, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, effEditClose, 0, 0, nullptr, 0.0f);
}

// The dispatcher's size is 64 bits wide, setChunk's 32: a size it cannot hold never reaches it,
// narrowed to something that looks valid.
TEST_F(AudioEffectTest, SetChunkRefusesSizesItCannotHold) {
    uint8_t data[16] = {};
    // Sizes with the dispatcher's expected answers. INT32_MAX + 1 would narrow to a negative
    // number, but 2^32 + 16 would narrow to 16 and pass for the first case, so the range check
    // must come before the conversion.
    const struct {
        VstIntPtr size;
        VstIntPtr answer;
    } cases[] = {
        {16, 1}, {INT32_MAX, 1}, {-1, 0}, {VstIntPtr{INT32_MAX} + 1, 0}, {(VstIntPtr{1} << 32) + 16, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(e->dispatcher(e, effSetChunk, 0, c.size, data, 0.0f), c.answer) << c.size;
    EXPECT_EQ(effect->chunkSizes, (std::vector<VstInt32>{16, INT32_MAX}));
}

TEST_F(AudioEffectTest, AutomationAndEditGesturesReachTheHost) {
    effect->beginEdit(1);
    effect->setParameterAutomated(1, 0.75f);
    effect->endEdit(1);
    EXPECT_EQ(effect->lastParameter, std::make_pair(VstInt32{1}, 0.75f));
    ASSERT_EQ(gHostCalls.size(), 3u);
    EXPECT_EQ(gHostCalls[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(gHostCalls[0].index, 1);
    EXPECT_EQ(gHostCalls[1].opcode, audioMasterAutomate);
    EXPECT_EQ(gHostCalls[1].index, 1);
    EXPECT_FLOAT_EQ(gHostCalls[1].opt, 0.75f);
    EXPECT_EQ(gHostCalls[2].opcode, audioMasterEndEdit);
}

TEST_F(AudioEffectTest, HostQueries) {
    // gTimeInfoValid is still false from SetUp, so the host answers 0 here.
    EXPECT_EQ(effect->getTimeInfo(kVstTempoValid), nullptr);
    gTimeInfoValid = true;
    gTimeInfo.tempo = 99.0;
    gTimeInfo.flags = kVstTempoValid;
    VstTimeInfo* info = effect->getTimeInfo(kVstTempoValid | kVstTransportChanged);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->tempo, 99.0);
    EXPECT_EQ(gHostCalls.back().value, kVstTempoValid | kVstTransportChanged);

    char product[kVstMaxProductStrLen] = "junk";
    EXPECT_TRUE(effect->getHostProductString(product));
    EXPECT_STREQ(product, "TestHost");
    EXPECT_EQ(effect->getMasterVersion(), 2400);

    effect->wantEvents();
    EXPECT_EQ(gHostCalls.back().opcode, audioMasterWantMidi);
    EXPECT_EQ(gHostCalls.back().value, 1);
}

TEST_F(AudioEffectTest, ProcessAndEventsRouteThroughTheAEffect) {
    float left[8] = {}, right[8] = {};
    float* outs[2] = {left, right};
    e->processReplacing(e, nullptr, outs, 8);
    EXPECT_EQ(left[7], 0.25f);

    VstMidiEvent note{kVstMidiType, sizeof(VstMidiEvent), 0, 0, 0, 0, {'\x90', 60, 100, 0}, 0, 0, 0, 0};
    VstEvents events{1, 0, {reinterpret_cast<VstEvent*>(&note), nullptr}};
    EXPECT_EQ(e->dispatcher(e, effProcessEvents, 0, 0, &events, 0.0f), 1);
    EXPECT_EQ(e->dispatcher(e, effProcessEvents, 0, 0, nullptr, 0.0f), 0);
}

TEST_F(AudioEffectTest, ProgramSelectionIgnoresIndexesOutsideTheDeclaredCount) {
    // With three programs the indexes run from 0 to 2. The valid 2 goes first, so that storing -1
    // or clamping it to 0 would change the final answer.
    for (VstIntPtr program : {VstIntPtr{2}, VstIntPtr{3}, VstIntPtr{-1}})
        e->dispatcher(e, effSetProgram, 0, program, nullptr, 0.0f);
    EXPECT_EQ(e->dispatcher(e, effGetProgram, 0, 0, nullptr, 0.0f), 2);
}

} // namespace
