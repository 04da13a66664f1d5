// The nine kinds of browser: which banks each lists and offers, where each write browser writes,
// and the kinds' own rules for Apply and OK.
#include "tests/editor/layers/BrowserFixture.h"

#include <utility>
#include <vector>

#include "data/AllDataImage.h"

namespace {

using y5test::kSearchOrder;

class BrowserKindsTest : public y5test::BrowserFixture {
protected:
    std::vector<uint8_t> Image() {
        void* data = nullptr;
        const int32_t size = host.BuildAllDataImage(&data);
        const auto* bytes = static_cast<const uint8_t*>(data);
        return size > 0 && bytes ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>{};
    }
    int64_t Count(int64_t kind, int32_t bank) {
        switch (kind) {
        case kBrowseMultisound:
            return host.GetMultisoundCount(bank);
        case kBrowseDrumSound:
            return host.GetDrumSoundCount(bank);
        default:
            return host.GetDrumKitCount(bank);
        }
    }
    bool Enabled(int group, int index) { return Browser().GetControl(group, index)->IsEnabled(); }
    // A browser of the class opened in Browse mode on the card of `bank`.
    void OpenOnCard(int32_t classId, int32_t bank) {
        BrowserState byCard{};
        byCard.Set(BrowserState::kMask, 8u | 16u);
        byCard.Set(BrowserState::kField13, kBrowseByCardMode);
        byCard.Set(BrowserState::kBank, static_cast<uint32_t>(bank));
        Open(classId, &byCard);
        EXPECT_EQ(Browser().GetBrowseCard(), bank);
    }
};

// Search lists every item of the kind in the banks the kind knows; Browse offers one card switch
// per bank of the kind, and a card shows that bank's items only. The drum-kit browsers leave U03
// and U04 out of both.
TEST_F(BrowserKindsTest, EachKindListsAndOffersOnlyItsOwnBanks) {
    struct Case {
        int32_t classId;
        int64_t kind;
        int cards; // switches 0..cards-1 show banks 0..cards-1
    };
    for (const Case& c : {Case{2, kBrowseMultisound, 18}, Case{3, kBrowseMultisound, 18}, Case{4, kBrowseDrumSound, 22},
                          Case{5, kBrowseDrumKit, 24}}) {
        SCOPED_TRACE(c.classId);
        Open(c.classId);
        EXPECT_EQ(Browser().GetDataKind(), c.kind);
        ClickControl(kGroupSwitch, CY5BrowseLayer::kClearInstrument); // the search starts from the sound's category
        std::vector<std::pair<int32_t, int32_t>> expected;
        for (const int32_t bank : kSearchOrder) {
            if (c.kind == kBrowseDrumKit && (bank == 24 || bank == 25))
                continue;
            for (int32_t i = 0; i < Count(c.kind, bank); ++i)
                expected.emplace_back(bank, i);
        }
        EXPECT_EQ(Listed(), expected);

        ClickControl(kGroupSwitch, CY5BrowseLayer::kCardSwitch);
        ASSERT_EQ(Browser().GetBrowseMode(), kBrowseByCardMode);
        for (int i = 0; i < 24; ++i) {
            CJelControl* card = Browser().GetControl(kGroupCard, i);
            if (i >= c.cards) {
                EXPECT_EQ(card, nullptr) << i;
                continue;
            }
            ASSERT_NE(card, nullptr) << i;
            EXPECT_TRUE(card->IsVisible()) << i;
            EXPECT_EQ(card->IsEnabled(), Count(c.kind, i) > 0) << i;
            if (!card->IsEnabled())
                continue;
            ClickControl(kGroupCard, i);
            EXPECT_EQ(Browser().GetBrowseCard(), i);
            EXPECT_EQ(List().GetItemCount(), Count(c.kind, i)) << i;
            for (const auto& [bank, index] : Listed())
                EXPECT_EQ(bank, i);
        }
        host.EndBrowsing();
        Idle();
    }
}

// A write browser changes one record of the library: the slot chosen, with the categories of its
// switches, and no byte of any other slot.
TEST_F(BrowserKindsTest, AWriteBrowserWritesItsRecordAtItsSlotAndNowhereElse) {
    struct Case {
        int32_t classId;
        int bankSwitch, row;
        size_t offset, size; // the slot's record in the image
    };
    const Case cases[] = {
        {6, 3, 7, AllDataImage::kUserCombis.At(3 * 50 + 7).offset, CombiRecord::kSize},
        {7, 1, 12, AllDataImage::kUserPrograms.At(1 * 50 + 12).offset, ProgramRecord::kSize},
        {8, 1, 5, AllDataImage::kUserDrumKits.At(1 * 20 + 5).offset, DrumKitRecord::kSize},
    };
    const size_t libraryStart = AllDataImage::kUserCombis.offset, libraryEnd = AllDataImage::kUserDrumKits.End();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId);
        Open(c.classId);
        EXPECT_EQ(Browser().GetBrowseMode(), kBrowseSearchMode);
        ClickControl(kGroupWriteBank, c.bankSwitch);
        ASSERT_EQ(Browser().GetSelectedBankField(), 22 + c.bankSwitch);
        ClickControl(kGroupInstrument, 1); // a category the slot's item may not carry yet
        const std::vector<uint8_t> before = Image();
        Click(AtItem(c.row));
        ASSERT_TRUE(Browser().GetControl(kGroupButton, CY5BrowseLayer::kOkButton)->IsEnabled());
        ClickControl(kGroupButton, CY5BrowseLayer::kOkButton);
        Idle();
        EXPECT_EQ(manager.GetBrowserLayer(), nullptr);
        const std::vector<uint8_t> after = Image();
        ASSERT_EQ(after.size(), before.size());
        bool changed = false;
        for (size_t i = libraryStart; i < libraryEnd; ++i) {
            if (after[i] == before[i])
                continue;
            changed = true;
            ASSERT_TRUE(i >= c.offset && i < c.offset + c.size) << "byte " << i << " outside the slot";
        }
        EXPECT_TRUE(changed);
    }
}

// The write-drum-kit browser knows two user banks only.
TEST_F(BrowserKindsTest, TheWriteDrumKitBrowserOffersTheFirstTwoUserBanks) {
    Open(8);
    EXPECT_EQ(Browser().GetSelectedBankField(), 22);
    EXPECT_NE(Browser().GetControl(kGroupWriteBank, 1), nullptr);
    EXPECT_EQ(Browser().GetControl(kGroupWriteBank, 2), nullptr);
    EXPECT_EQ(List().GetItemCount(), host.GetDrumKitCount(22));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Browser().IsInstrumentBitUsable(i), i < 2) << i;
}

// Apply and OK stay off while the selection is the multisound the oscillator plays already; after
// an Apply the browser follows the oscillator's new multisound.
TEST_F(BrowserKindsTest, MultisoundApplyAndOkAreOffOnTheOscillatorsOwnMultisound) {
    host.SetMode(kModeProgram, false);
    Idle();
    const int32_t t = host.GetCurrentTimbre();
    const int32_t bank = host.GetOsc1MultisoundBank(t), index = host.GetOsc1MultisoundIndex(t);
    ASSERT_GE(bank, 0);
    ASSERT_GT(host.GetMultisoundCount(bank), 1);
    OpenOnCard(2, bank);
    auto offered = [&] {
        const bool apply = Enabled(kGroupButton, CY5BrowseLayer::kApplyButton);
        EXPECT_EQ(Enabled(kGroupButton, CY5BrowseLayer::kOkButton), apply);
        return apply;
    };
    List().SetTopLine(List().GetLineOfItem(index));
    Click(AtItem(index));
    EXPECT_FALSE(offered());
    const int32_t other = index == 0 ? 1 : index - 1;
    List().SetTopLine(List().GetLineOfItem(other));
    Click(AtItem(other));
    EXPECT_TRUE(offered());
    ClickControl(kGroupButton, CY5BrowseLayer::kApplyButton);
    Idle();
    EXPECT_EQ(host.GetOsc1MultisoundIndex(t), other);
    EXPECT_EQ(Browser().GetSelectedItemIndex(), other);
    EXPECT_FALSE(offered());
}

// A multisound browser of oscillator 2 follows oscillator 2 of the current timbre only: a notice
// about oscillator 1, or about oscillator 2 of another timbre, leaves its selection where it was.
TEST_F(BrowserKindsTest, AnOscillator2BrowserFollowsOnlyOscillator2OfTheCurrentTimbre) {
    const int32_t t = host.GetCurrentTimbre(), other = (t + 1) % 8;
    const int32_t bank = host.GetOsc2MultisoundBank(t), playing = host.GetOsc2MultisoundIndex(t);
    ASSERT_GE(bank, 0);
    ASSERT_GE(host.GetMultisoundCount(bank), 6);
    OpenOnCard(3, bank);
    // Indexes other than the one oscillator 2 plays, so that a follow would show.
    std::vector<int32_t> free;
    for (int32_t i = 0; free.size() < 4; ++i)
        if (i != playing)
            free.push_back(i);
    const int32_t chosen = free[0];
    List().SetTopLine(List().GetLineOfItem(chosen));
    Click(AtItem(chosen));
    ASSERT_EQ(Browser().GetSelectedItemIndex(), chosen);

    const struct {
        int32_t timbre, osc, index;
        bool follows;
    } notices[] = {{t, 0, free[1], false}, {other, 1, free[2], false}, {t, 1, free[3], true}};
    for (const auto& n : notices) {
        SCOPED_TRACE(testing::Message() << "timbre " << n.timbre << " oscillator " << n.osc + 1);
        host.LoadMultisoundToOsc(n.timbre, n.osc, bank, n.index);
        Idle();
        EXPECT_EQ(Browser().GetSelectedItemIndex(), n.follows ? n.index : chosen);
        EXPECT_EQ(Browser().GetSelectedIndexField(), n.follows ? n.index : chosen);
    }
}

// The write-program browser opens on U01 in Search mode; its OK needs a slot and the current timbre
// switched on.
TEST_F(BrowserKindsTest, WriteProgramOkNeedsTheCurrentTimbreOn) {
    const int32_t t = host.GetCurrentTimbre();
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        host.SetTimbreOff(t, on ? 0 : 1, 0);
        ASSERT_EQ(host.IsTimbreActive(t), on ? 1 : 0);
        Open(7);
        EXPECT_EQ(Browser().GetBrowseMode(), kBrowseSearchMode);
        EXPECT_EQ(Listed().front(), std::make_pair(22, 0));
        EXPECT_EQ(List().GetItemCount(), host.GetProgramCount(22));
        EXPECT_FALSE(Enabled(kGroupButton, CY5BrowseLayer::kOkButton));
        Click(AtItem(4));
        EXPECT_EQ(Enabled(kGroupButton, CY5BrowseLayer::kOkButton), on);
        host.EndBrowsing();
        Idle();
    }
}

// The write-program browser's program tab, as the combi browser's: the combi audition goes, the
// selection is cleared, and the state is saved with the host at once.
TEST_F(BrowserKindsTest, TheWriteProgramTabRevertsTheCombiAuditionClearsTheSelectionAndSavesTheState) {
    host.AuditionCombi(0, 3);
    ASSERT_TRUE(host.GetAuditionFlags().combi);
    Open(7);
    ClickControl(kGroupInstrument, 5);
    ASSERT_EQ(Browser().GetInstrumentFilter(), 1u << 5);
    Click(AtItem(4));
    ASSERT_EQ(Browser().GetSelectedItemIndex(), 4);
    ASSERT_TRUE(Enabled(kGroupButton, CY5BrowseLayer::kOkButton));

    ClickControl(kGroupSwitch, CY5BrowseLayer::kProgramTab);
    EXPECT_FALSE(host.GetAuditionFlags().combi);
    EXPECT_EQ(Browser().GetSelectedItemIndex(), -1);
    EXPECT_EQ(Browser().GetSelectedIndexField(), -1);
    EXPECT_EQ(Browser().GetSelectedBankField(), 22);
    EXPECT_EQ(Browser().GetDataKind(), kBrowseProgram);
    EXPECT_FALSE(Enabled(kGroupButton, CY5BrowseLayer::kOkButton));
    const BrowserState* saved = host.GetBrowserState(7);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Get(BrowserState::kMask) & 15u, 15u);
    EXPECT_EQ(saved->Get(BrowserState::kCategoryFilter), 1u << 5);
    EXPECT_EQ(saved->Get(BrowserState::kDataKind), kBrowseProgram);
}

// The card picker's request: a browser of a class opened on a bank by card or by disk, or the open
// one turned to another bank.
TEST_F(BrowserKindsTest, ABrowserOpensOnTheCardItIsAskedFor) {
    struct Case {
        int64_t classId, bank, subMode;
    };
    for (const Case& c : {Case{5, 22, kBrowseCards}, Case{5, 3, kBrowseCards}, Case{0, 30, kBrowseDisks},
                          Case{0, 24, kBrowseCards}, Case{2, 17, kBrowseCards}}) {
        SCOPED_TRACE(testing::Message() << c.classId << " " << c.bank);
        manager.OpenBrowserOnCard(c.classId, c.bank);
        Idle(2);
        ASSERT_NE(manager.GetBrowserLayer(), nullptr);
        EXPECT_EQ(Browser().GetBrowserClassId(), c.classId);
        EXPECT_EQ(Browser().GetBrowseMode(), kBrowseByCardMode);
        EXPECT_EQ(Browser().GetBrowseSubMode(), c.subMode);
        EXPECT_EQ(Browser().GetBrowseCard(), c.bank);
        ASSERT_GT(List().GetItemCount(), 0);
        EXPECT_EQ(Listed().front().first, c.bank);
    }
}

} // namespace
