// The Main page's offsets of linked tracks through the bundle on a real (virtual) display, as a
// recording host hears them: a Command-click reset is one gesture per linked track, and a gesture
// a drag left open is ended for the host when the editor closes, so that later changes on its
// track are gestures of their own again.
#include "tests/acceptance/EditorFixture.h"

#include <map>
#include <string>
#include <vector>

namespace {

using y5test::EditorFixture;
using y5test::LayoutPoint;
using y5test::OpenEditorFixture;

// Layout pixels: the page area lies right of the band (its width) under the upper bar.
constexpr int kPageTop = 308;
// The Main page's link column: its all-off switch (64 x 40) and track t's link switch (48 x 48).
LayoutPoint AllLinksOff(int left) {
    return {left + 80 + 32, kPageTop + 92 + 64 + 20};
}
LayoutPoint LinkSwitch(int left, int track) {
    return {left + 24 + 24, kPageTop + 92 + 108 + 136 * track + 24};
}
// The middle of the track detail's cutoff knob (140 x 140).
LayoutPoint CutoffKnob(int left) {
    return {left + 156 + 524 + 70, kPageTop + 116 + 168 + 70};
}
constexpr int kCutoffKind = 6; // the host parameter of track t is 1 + 15 t + 6
constexpr int kEdited = 0;     // the current track at start
constexpr int kOther = 2;      // linked with it
constexpr int kLinked[] = {kEdited, kOther};

int CutoffIndex(int track) {
    return 1 + 15 * track + kCutoffKind;
}

// Per host parameter, what the host heard in order: 'b' begin edit, 'a' automated value, 'e' end edit.
std::map<VstInt32, std::string> ByIndex(const std::vector<y5::HostEdit>& edits) {
    std::map<VstInt32, std::string> byIndex;
    for (const y5::HostEdit& edit : edits)
        byIndex[edit.index] += edit.opcode == audioMasterBeginEdit ? 'b'
                               : edit.opcode == audioMasterEndEdit ? 'e'
                                                                   : 'a';
    return byIndex;
}

// One gesture: a begin, at least one value, an end.
bool IsOneGesture(const std::string& heard) {
    return heard.size() >= 3 && heard.front() == 'b' && heard.back() == 'e' &&
           heard.find_first_not_of('a', 1) == heard.size() - 1;
}

// The host heard the cutoff of every linked track as one gesture.
void ExpectOneGesturePerLinkedTrack(const std::vector<y5::HostEdit>& edits) {
    std::map<VstInt32, std::string> byIndex = ByIndex(edits);
    for (int t : kLinked) {
        const std::string& heard = byIndex[CutoffIndex(t)];
        EXPECT_TRUE(IsOneGesture(heard)) << "track " << t << ": " << heard;
    }
}

class OffsetGestureAcceptanceTest : public OpenEditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        if (IsSkipped())
            return;
        StorePreferences("AutomationOnOff=1\n");
        plugin = Load();
        ASSERT_TRUE(plugin);
        left = y5test::BundleBitmapSize(y5test::kBundle, "LayerBackLeft").width;
        ASSERT_GT(left, 0);
        OpenSettled();
        ClickAt(y5test::PageTabPoints(y5test::kBundle)[0]); // Main
        Idle(*plugin, 6);
        ClickAt(AllLinksOff(left));
        for (int t : kLinked)
            ClickAt(LinkSwitch(left, t));
        // Offsets away from the centre, where a reset brings them back.
        for (int t : kLinked)
            plugin->Effect()->setParameter(plugin->Effect(), CutoffIndex(t), 0.8f);
        Idle(*plugin, 3);
    }

    void ClickAt(LayoutPoint p) {
        Click(editor, scale, p.x, p.y);
        Idle(*plugin, 3);
    }
    void Button(bool down) {
        XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
        XSync(display, False);
        Idle(*plugin, 2);
    }
    void ResetCutoff() {
        const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
        XTestFakeKeyEvent(display, control, True, CurrentTime);
        ClickAt(CutoffKnob(left));
        XTestFakeKeyEvent(display, control, False, CurrentTime);
        XSync(display, False);
        Idle(*plugin, 2);
    }
    float Cutoff(int track) { return plugin->Effect()->getParameter(plugin->Effect(), CutoffIndex(track)); }
    // Presses the cutoff knob and drags it up until the edited track's offset moves; the button
    // stays down while the host restores a state of its own taken with track 3 unlinked, which the
    // editor shows.
    void DragWhileTheHostUnlinksTrack3() {
        ClickAt(LinkSwitch(left, kOther));
        void* data = nullptr;
        const VstIntPtr size = plugin->Dispatch(effGetChunk, 0, 0, &data);
        ASSERT_GT(size, 0);
        std::vector<unsigned char> unlinked(static_cast<unsigned char*>(data),
                                            static_cast<unsigned char*>(data) + size);
        ClickAt(LinkSwitch(left, kOther));
        plugin->ClearRecordedEdits();

        const LayoutPoint knob = CutoffKnob(left);
        const float before = Cutoff(kEdited);
        MovePointer(editor, scale, knob.x, knob.y);
        Button(true);
        for (int step = 1; step <= 60 && Cutoff(kEdited) == before; ++step) {
            MovePointer(editor, scale, knob.x, knob.y - 8 * step);
            Idle(*plugin, 1);
        }
        ASSERT_NE(Cutoff(kEdited), before) << "the drag moved the offset";
        ASSERT_EQ(plugin->Dispatch(effSetChunk, 0, size, unlinked.data()), 1);
        Idle(*plugin, 5);
    }

    int left = 0;
};

// Command-click on the cutoff knob of track 1 (linked with track 3): each linked track's offset is
// one gesture for the host ending at the centre, and no other parameter is touched.
TEST_F(OffsetGestureAcceptanceTest, AResetOfALinkedOffsetIsOneGesturePerLinkedTrack) {
    plugin->ClearRecordedEdits();
    ResetCutoff();
    const std::vector<y5::HostEdit> edits = plugin->RecordedEdits();
    ExpectOneGesturePerLinkedTrack(edits);
    EXPECT_EQ(ByIndex(edits).size(), std::size(kLinked));
    for (int t : kLinked)
        EXPECT_FLOAT_EQ(Cutoff(t), 0.5f) << "track " << t;
}

// A drag whose tracks change under it (the host restores its state, in which track 3 is not
// linked) ends on the tracks linked at its end only. Closing the editor ends the rest for the host;
// once track 3 is linked again, a reset is one gesture on it as before.
TEST_F(OffsetGestureAcceptanceTest, ClosingTheEditorEndsTheGesturesADragLeftOpen) {
    ASSERT_NO_FATAL_FAILURE(DragWhileTheHostUnlinksTrack3());
    plugin->Dispatch(effEditClose);
    Button(false);
    ExpectOneGesturePerLinkedTrack(plugin->RecordedEdits());

    editor = OpenEditor(*plugin);
    ASSERT_NE(editor, 0u);
    Settle(*plugin);
    ClickAt(LinkSwitch(left, kOther));
    plugin->ClearRecordedEdits();
    ResetCutoff();
    ExpectOneGesturePerLinkedTrack(plugin->RecordedEdits());
}

// The instance closed with its editor open ends them too.
TEST_F(OffsetGestureAcceptanceTest, ClosingTheInstanceEndsTheGesturesADragLeftOpen) {
    ASSERT_NO_FATAL_FAILURE(DragWhileTheHostUnlinksTrack3());
    plugin->Close();
    Button(false);
    ExpectOneGesturePerLinkedTrack(plugin->RecordedEdits());
}

} // namespace
