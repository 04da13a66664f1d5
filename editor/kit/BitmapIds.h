/*
 * Fixes the numbering of the editor's bitmaps at compile time: a name's position in its table is
 * its id, and the numbers in the comments beside the rows only mirror that position. Three
 * separate tables each count from 0, so an id has a meaning only together with the table it
 * indexes. BitmapIdOf goes the other way, from name to id, and searches the main table alone.
 * BitmapId is a plain int, so the type does not keep ids of different tables apart. The assertions
 * at the end tie a few names to their positions and stop the build when these shift.
 */
#pragma once
// The editor's bitmap names. Every bitmap is addressed by a BitmapId, an index into
// BitmapNameTable; a name is loaded from the bundle's Resources as "<name>@2x.png" (or
// "<name>.png", pixel-doubled). The resource manager and the artwork generator both walk these
// tables, so a name exists in exactly one place. Names are NUL-padded to a 64-byte stride; two ids
// may share a name (each gets its own copy when loaded).
//
// Header-only and dependency-free: the artwork generator compiles it standalone.

#include <cstddef>
#include <string_view>

using BitmapId = int;

// The size of one row, terminator included, so a name can have at most 63 characters; a longer
// literal does not compile. The rest of a row is filled with zeros, which lets a row be read as an
// ordinary C string. Rows follow each other without gaps, so the name of id 287 begins 287 * 64 =
// 18368 bytes into the main table, and the whole table takes 560 * 64 = 35840 bytes. All three
// tables share this stride, so code that walks one by stride can walk the others.
constexpr std::size_t kBitmapNameStride = 64;
// The number of rows in the main table, so its valid ids are 0..559. The array bound comes from
// here and not from the list: one name too many is a compile error, while one too few would leave
// a zero-filled row at the end, which the last assertion below turns into an error. A name
// appended to the list needs this count raised with it. A name inserted in the middle also moves
// each later id up by one, so ids held as plain numbers elsewhere would then select the
// neighbouring bitmap.
constexpr int kMainBitmapCount = 560;
// Counts the rows of CardBitmapNameTable, whose indices 0 and 1 are the pages named in the comment
// above it. They overlap the first main ids: 0 is LayerBackY5Card here but LayerBackUpper in the
// main table. Code that passes such an index on must therefore also pass on which table it belongs
// to. As with the main count, this is the array bound, so a third background needs the count
// raised before it compiles.
constexpr int kCardBitmapCount = 2;
// Counts the rows of AboutBitmapNameTable. Even with a single name the table keeps the
// two-dimensional form of the others, so a loop over a count and a stride handles it without a
// special case. Its one index, 0, is again a position in its own table and not a main id.
constexpr int kAboutBitmapCount = 1;

// The main set, in id order.
constexpr char BitmapNameTable[kMainBitmapCount][kBitmapNameStride] = {
    /*   0 */ "LayerBackUpper", "LayerBackLower", "LayerBackLeft", "LayerBackRight", "LayerBackGlobal",
    /*   5 */ "ContainerBackTrackCombi", "ContainerBackTrackMulti", "ContainerBackTrackProg", "ContainerBackPerfLink",
    /*   9 */ "ContainerBackPerfLinkTable", "ContainerBackPerfKnob", "ContainerBackPerfValueBar",
    /*  12 */ "ContainerBackPerfValueBarText", "ContainerBackPerfParamName", "ContainerBackMidi",
    /*  15 */ "ContainerBackMidiParamName", "ContainerBackEasy", "ContainerBackOscBasic", "ContainerBackOsc1",
    /*  19 */ "ContainerBackOsc1Drums", "ContainerBackOsc2", "ContainerBackOsc2Ex", "ContainerBackDrumKitEdit",
    /*  23 */ "ContainerBackVdf", "ContainerBackVda", "ContainerBackMg", "ContainerBackAfterTouch",
    /*  27 */ "ContainerBackController", "ContainerBackFxSend", "ContainerBackFxSendTrack1",
    /*  30 */ "ContainerBackFxSendTrack2_7", "ContainerBackFxSendTrack8", "ContainerBackFxSendParamName",
    /*  33 */ "ContainerBackFxRoutingSeriesMs", "ContainerBackFxRoutingSeriesDrums",
    /*  35 */ "ContainerBackFxRoutingSeriesCombi", "ContainerBackFxRoutingSeriesMulti",
    /*  37 */ "ContainerBackFxRoutingParallelDrums", "ContainerBackFxRoutingParallelCombi",
    /*  39 */ "ContainerBackFxRoutingParallelMulti", "ContainerBackFxNoEffect", "ContainerBackFxReverb",
    /*  42 */ "ContainerBackFxEarlyRef", "ContainerBackFxDelay", "ContainerBackFxChorus", "ContainerBackFxFlanger",
    /*  46 */ "ContainerBackFxPhaser", "ContainerBackFxTremolo", "ContainerBackFxEq", "ContainerBackFxOverDrive",
    /*  50 */ "ContainerBackFxDistortion", "ContainerBackFxExciter", "ContainerBackFxEnsemble",
    /*  53 */ "ContainerBackFxRotarySp", "ContainerBackFxDelayReverb", "ContainerBackFxDelayEarlyRef",
    /*  56 */ "ContainerBackFxDelayDelay", "ContainerBackFxDelayChorus", "ContainerBackFxDelayFlanger",
    /*  59 */ "ContainerBackFxDelayPhaser", "ContainerBackFxDelayTremolo", "ContainerBackFxGateComp",
    /*  62 */ "PartsBackModeCombi", "PartsBackModeProg", "PartsBackModeGlobal", "PartsBackFocusUpperRight",
    /*  66 */ "PartsBackFocusUpperLeft", "PartsBackFocusTrackRight", "PartsBackFocusTrackLeft",
    /*  69 */ "PartsBackUnfocusTrackRight", "PartsBackUnfocusTrackLeft", "PartsBackTrackDrumsCombi",
    /*  72 */ "PartsBackTrackDrumsMulti", "PartsBackTrackDrumsProg", "PartsBackEasyMultisound", "PartsBackEasyDrums",
    /*  76 */ "PartsBackEasyLcdMultisound", "PartsBackEasyLcdDrums", "PartsBackLink", "PartsBackEgNo1White",
    /*  80 */ "PartsBackEgNo2White", "PartsBackEgNo1Blue", "PartsBackEgNo2Blue", "PartsBackCtnBackTabVda2",
    /*  84 */ "PartsBackCtnBackTabVdaMg", "PartsBackCtnBackTabVdf2", "PartsBackCtnBackTabVdfMg",
    /*  87 */ "PartsBackCtnBackVdf2Eg", "PartsBackCtnBackVda2Eg", "PartsBackCtnBackMgDrums", "PartsBackCtnBackMgVdf1",
    /*  91 */ "PartsBackCtnBackMgVdf2", "PartsBackCtnBackMgVda1", "PartsBackCtnBackMgVda2", "PartsBackCtnBackTimes",
    /*  95 */ "PartsBackCtnBackEffectType", "PartsBackFxDryWetGrey", "PartsBackFxModGrey", "PartsBackDisableLinkEdit",
    /*  99 */ "PartsBackDisableSelect", "PartsBackDisableMultisound2", "PartsBackDisableLevel",
    /* 102 */ "PartsBackDisableEgInt2", "PartsBackDisableResoSw2", "PartsBackDisableOsc2", "PartsBackDisableVdf2",
    /* 106 */ "PartsBackDisableVda2", "PartsBackDisableBaseNote", "PartsBackDisablePitchBend",
    /* 109 */ "PartsBackFxChorusGrey", "PartsBackFxDelayChorusGrey", "PartsBackFxDelayCross",
    /* 112 */ "PartsBackFxDelayCrossGrey", "PartsBackFxDelayDelayGrey", "PartsBackFxDelayERGrey",
    /* 115 */ "PartsBackFxDelayFlangerGrey", "PartsBackFxDelayPhaserGrey", "PartsBackFxDelayReverbGrey",
    /* 118 */ "PartsBackFxDelayStereoGrey", "PartsBackFxDelayTremoloGrey", "PartsBackFxDistortionGrey",
    /* 121 */ "PartsBackFxEarlyRefGrey", "PartsBackFxEnsembleGrey", "PartsBackFxEqGrey", "PartsBackFxExciterGrey",
    /* 125 */ "PartsBackFxFlangerCross", "PartsBackFxFlangerCrossGrey", "PartsBackFxFlangerStereoGrey",
    /* 128 */ "PartsBackFxGateCompGrey", "PartsBackFxOverDriveGrey", "PartsBackFxPhaserGrey", "PartsBackFxReverbGrey",
    /* 132 */ "PartsBackFxRotarySpGrey", "PartsBackFxTremoloGrey", "ControllerKeyboard", "ControllerWheel",
    /* 136 */ "KnobCoverSmall", "KnobCoverSmallLevel", "KnobCoverSmallPanTrack", "KnobCoverSmallPanRouting",
    /* 140 */ "KnobCoverSmallPanRoutingGrey", "KnobMeterSmallSigned", "KnobMeterSmallUnsigned",
    /* 143 */ "KnobCoverBigSigned2Char", "KnobCoverBigSigned2CharA", "KnobCoverBigSigned2CharDG",
    /* 146 */ "KnobCoverBigSigned3Char", "KnobCoverBigSigned4CharPA", "KnobCoverBigUnsigned1Char",
    /* 149 */ "KnobCoverBigUnsigned2Char", "KnobCoverBigUnsigned2CharA", "KnobCoverBigUnsigned2CharPA",
    /* 152 */ "KnobCoverBigUnsigned2CharDG", "KnobCoverBigUnsigned3Char", "KnobCoverBigUnsigned3CharA",
    /* 155 */ "KnobCoverBigUnsigned3CharPA1", "KnobCoverBigUnsigned3CharPA2", "KnobCoverBigUnsigned3CharDG",
    /* 158 */ "KnobCoverBigUnsigned4CharA", "KnobMeterBigSigned", "KnobMeterBigUnsigned", "KnobMeterBigSignedA",
    /* 162 */ "KnobMeterBigUnsignedA", "KnobDrakGrey", "KnobGrey", "SwitchSquare", "SwitchOnOff",
    /* 167 */ "SwitchOnOffDarkGrey", "SwitchEnableDisable", "SwitchPreview", "SwitchPreviewMidiFile", "SwitchBrowser",
    /* 172 */ "SwitchBrowserWrite", "SwitchModeRed", "SwitchModeBlue", "SwitchMenuFile", "SwitchMenuWrite",
    /* 177 */ "SwitchMenuUtility", "SwitchTab1Perf", "SwitchTab2Midi", "SwitchTab3MasterFx", "SwitchTab4Easy",
    /* 182 */ "SwitchTab5Osc", "SwitchTab6Vdf", "SwitchTab7Vda", "SwitchTab8Control", "SwitchTab9InsertFx",
    /* 187 */ "SwitchTrackUtilSolo", "SwitchTrackUtilMute", "SwitchTrackUtilIFxProg", "SwitchTrackUtilIFxTrack",
    /* 191 */ "SwitchTrackUtilPullDown", "SwitchTrackNum1", "SwitchTrackNum2", "SwitchTrackNum3", "SwitchTrackNum4",
    /* 196 */ "SwitchTrackNum5", "SwitchTrackNum6", "SwitchTrackNum7", "SwitchTrackNum8", "SwitchTrackSmallNum1",
    /* 201 */ "SwitchTrackSmallNum2", "SwitchTrackSmallNum3", "SwitchTrackSmallNum4", "SwitchTrackSmallNum5",
    /* 205 */ "SwitchTrackSmallNum6", "SwitchTrackSmallNum7", "SwitchTrackSmallNum8", "SwitchOscModeSingle",
    /* 209 */ "SwitchOscModeSingle", "SwitchOscModeDouble", "SwitchOscModeDouble", "SwitchOscModeDrums",
    /* 213 */ "SwitchOscModeDrums", "SwitchAssignMono", "SwitchAssignPoly", "SwitchOctave16", "SwitchOctave8",
    /* 218 */ "SwitchOctave4", "SwitchMgWaveFormSine", "SwitchMgWaveFormTriangle", "SwitchMgWaveFormSquare",
    /* 222 */ "SwitchMgWaveFormSawUp", "SwitchMgWaveFormSawDown", "SwitchMgWaveFormSAndH",
    /* 225 */ "SwitchMidiFilterAfterTouch", "SwitchMidiFilterControlCh", "SwitchMidiFilterProgramCh",
    /* 228 */ "SwitchMidiFilterDamper", "SwitchRoutingSerial", "SwitchRoutingSerial", "SwitchRoutingParallel",
    /* 232 */ "SwitchRoutingParallel", "SwitchSelectFx1", "SwitchSelectFx2", "SwitchSelectFxNormal1",
    /* 236 */ "SwitchSelectFxNormal2", "SwitchSelectFxNormal1DarkGrey", "SwitchSelectFxNormal2DarkGrey",
    /* 239 */ "SwitchSelectFxTall1", "SwitchSelectFxTall2", "SwitchFx1OnOff", "SwitchFx2OnOff", "SwitchArrowUp",
    /* 244 */ "SwitchArrowDown", "SwitchLightMainOscBalance", "SwitchLightMainVdfCutoff", "SwitchLightMainResonance",
    /* 248 */ "SwitchLightMainVdfEgInt", "SwitchLightMainAttackTime", "SwitchLightMainDecayTime",
    /* 251 */ "SwitchLightMainReleaseTime", "SwitchLightMainEfxBalance", "SwitchLightMidiCh",
    /* 254 */ "SwitchLightMidiKeyZone", "SwitchLightMidiVelocityZone", "SwitchLightMidiFilter",
    /* 257 */ "SwitchLightMidiDetune", "SwitchLightMidiTranspose", "SwitchLightSend1", "SwitchLightSend2",
    /* 261 */ "SwitchLink", "SwitchLinkChain", "SwitchLinkPart", "SwitchSelectEdit1", "SwitchSelectEdit2",
    /* 266 */ "SwitchSelectEditVdf1", "SwitchSelectEditVdf2", "SwitchSelectEditVdfEg1", "SwitchSelectEditVdfEg2",
    /* 270 */ "SwitchSelectEditVdaEg1", "SwitchSelectEditVdaEg2", "SwitchAllOn", "SwitchAllOff", "SwitchPerfTable",
    /* 275 */ "SwitchOutputNum", "SwitchEgSelectStartProg", "SwitchEgSelectAttackEasy", "SwitchEgSelectAttackProg",
    /* 279 */ "SwitchEgSelectDecayEasy", "SwitchEgSelectDecayProg", "SwitchEgSelectSustainEasy",
    /* 282 */ "SwitchEgSelectSustainProg", "SwitchEgSelectReleaseEasy", "SwitchEgSelectReleaseProg",
    /* 285 */ "SlideSwitchPlusZeroMinus", "TextW4H9", "TextW6H9", "TextW6H11", "TextW11H17", "TextCC", "TextG9",
    /* 292 */ "ButtonSaveSetting", "ZoneBarCover", "ZoneBarMeter", "ValueBarCover", "ValueBarCoverLevel",
    /* 297 */ "ValueBarCoverOscLevel", "ValueBarCoverNoText", "ValueBarCoverMainParam", "ValueBarCoverMasterVolume",
    /* 301 */ "ValueBarMeterSigned", "ValueBarMeterUnsigned", "ValueBarMeterLongUnsigned",
    /* 304 */ "ValueBarMeterSignedNoText", "ValueBarMeterSignedMainParam", "ValueBarMeterMasterVolume",
    /* 307 */ "BrowserBitmapCard_01", "BrowserBitmapCard_02", "BrowserBitmapCard_03", "BrowserBitmapCard_04",
    /* 311 */ "BrowserBitmapCard_05", "BrowserBitmapCard_06", "BrowserBitmapCard_07", "BrowserBitmapCard_08",
    /* 315 */ "BrowserBitmapCard_09", "BrowserBitmapCard_10", "BrowserBitmapCard_11", "BrowserBitmapCard_12",
    /* 319 */ "BrowserBitmapCard_13", "BrowserBitmapCard_14", "BrowserBitmapCard_15", "BrowserBitmapCard_16",
    /* 323 */ "BrowserBitmapCard_17", "BrowserBitmapCard_18", "BrowserBitmapCard_19", "BrowserBitmapCard_20",
    /* 327 */ "BrowserBitmapCard_21", "BrowserBitmapCard_22", "BrowserBitmapCard_23", "BrowserBitmapCard_24",
    /* 331 */ "BrowserBitmapCard_25", "BrowserBitmapCard_26", "BrowserBitmapR3FD_01", "BrowserBitmapR3FD_02",
    /* 335 */ "BrowserBitmapR3FD_03", "BrowserBitmapR3FD_04", "BrowserBitmapR3FD_05", "BrowserBitmapR3FD_06",
    /* 339 */ "BrowserBitmapR3FD_07", "BrowserBitmapR3FD_08", "BrowserBitmapR3FD_09", "BrowserBitmapR3FD_10",
    /* 343 */ "BrowserBitmapR3FD_11", "BrowserBitmapCardDetail", "BrowserBitmapCBInfoCard", "BrowserBitmapCBInfoNo",
    /* 347 */ "BrowserBitmapCBSearchTitle", "BrowserBitmapCBTitle", "BrowserBitmapDKTitle", "BrowserBitmapDSTitle",
    /* 351 */ "BrowserBitmapMSSearchTitle", "BrowserBitmapMSTitleOsc1", "BrowserBitmapMSTitleOsc2",
    /* 354 */ "BrowserBitmapWCBInfoCard", "BrowserBitmapWCBInfoNo", "BrowserBitmapWCBSearchTitle",
    /* 357 */ "BrowserBitmapWCBTitle", "BrowserBitmapWDKSearchTitle", "BrowserBitmapWDKTitle",
    /* 360 */ "BrowserBitmapWPGTitle", "BrowserButtonCBApply", "BrowserButtonCBCancel", "BrowserButtonCBClose",
    /* 364 */ "BrowserButtonCBOk", "BrowserButtonCBSolo", "BrowserButtonWCBApply", "BrowserButtonWCBCancel",
    /* 368 */ "BrowserButtonWCBClose", "BrowserButtonWCBOk", "BrowserButtonWCBSolo", "BrowserScrollBarArrowCB",
    /* 372 */ "BrowserScrollBarArrowWCB", "BrowserSwitchCBBrowseCard", "BrowserSwitchCBBrowseSearch",
    /* 375 */ "BrowserSwitchCBBrowseFD", "BrowserSwitchCBCard_01", "BrowserSwitchCBCard_02", "BrowserSwitchCBCard_03",
    /* 379 */ "BrowserSwitchCBCard_04", "BrowserSwitchCBCard_05", "BrowserSwitchCBCard_06", "BrowserSwitchCBCard_07",
    /* 383 */ "BrowserSwitchCBCard_08", "BrowserSwitchCBCard_09", "BrowserSwitchCBCard_10", "BrowserSwitchCBCard_11",
    /* 387 */ "BrowserSwitchCBCard_12", "BrowserSwitchCBCard_13", "BrowserSwitchCBCard_14", "BrowserSwitchCBCard_15",
    /* 391 */ "BrowserSwitchCBCard_16", "BrowserSwitchCBCard_17", "BrowserSwitchCBCard_18", "BrowserSwitchCBCard_19",
    /* 395 */ "BrowserSwitchCBCard_20", "BrowserSwitchCBCard_21", "BrowserSwitchCBCard_22", "BrowserSwitchCBCard_23",
    /* 399 */ "BrowserSwitchCBCard_24", "BrowserSwitchCBCard_25", "BrowserSwitchCBCard_26", "BrowserSwitchCBChar_01",
    /* 403 */ "BrowserSwitchCBChar_02", "BrowserSwitchCBChar_03", "BrowserSwitchCBChar_04", "BrowserSwitchCBChar_05",
    /* 407 */ "BrowserSwitchCBChar_06", "BrowserSwitchCBChar_07", "BrowserSwitchCBChar_08", "BrowserSwitchCBChar_09",
    /* 411 */ "BrowserSwitchCBChar_10", "BrowserSwitchCBChar_11", "BrowserSwitchCBChar_12", "BrowserSwitchCBChar_13",
    /* 415 */ "BrowserSwitchCBChar_14", "BrowserSwitchCBChar_15", "BrowserSwitchCBChar_16", "BrowserSwitchCBData",
    /* 419 */ "BrowserSwitchCBInst_01", "BrowserSwitchCBInst_02", "BrowserSwitchCBInst_03", "BrowserSwitchCBInst_04",
    /* 423 */ "BrowserSwitchCBInst_05", "BrowserSwitchCBInst_06", "BrowserSwitchCBInst_07", "BrowserSwitchCBInst_08",
    /* 427 */ "BrowserSwitchCBInst_09", "BrowserSwitchCBInst_10", "BrowserSwitchCBInst_11", "BrowserSwitchCBInst_12",
    /* 431 */ "BrowserSwitchCBInst_13", "BrowserSwitchCBInst_14", "BrowserSwitchCBInst_15", "BrowserSwitchCBInst_16",
    /* 435 */ "BrowserSwitchCBInstAllClear", "BrowserSwitchDKCard_23", "BrowserSwitchDKCard_24",
    /* 438 */ "BrowserSwitchDKInst_01", "BrowserSwitchDKInst_02", "BrowserSwitchDKInst_NoUse",
    /* 441 */ "BrowserSwitchDSInst_01", "BrowserSwitchDSInst_02", "BrowserSwitchDSInst_03", "BrowserSwitchDSInst_04",
    /* 445 */ "BrowserSwitchDSInst_05", "BrowserSwitchDSInst_06", "BrowserSwitchDSInst_07", "BrowserSwitchDSInst_08",
    /* 449 */ "BrowserSwitchDSInst_09", "BrowserSwitchDSInst_10", "BrowserSwitchDSInst_11", "BrowserSwitchDSInst_12",
    /* 453 */ "BrowserSwitchMSCard_01", "BrowserSwitchMSCard_02", "BrowserSwitchMSCard_03", "BrowserSwitchMSCard_04",
    /* 457 */ "BrowserSwitchMSCard_05", "BrowserSwitchMSCard_06", "BrowserSwitchMSCard_07", "BrowserSwitchMSCard_08",
    /* 461 */ "BrowserSwitchMSCard_09", "BrowserSwitchMSCard_10", "BrowserSwitchMSCard_11", "BrowserSwitchMSCard_12",
    /* 465 */ "BrowserSwitchMSCard_13", "BrowserSwitchMSCard_14", "BrowserSwitchMSCard_15", "BrowserSwitchMSCard_16",
    /* 469 */ "BrowserSwitchMSCard_17", "BrowserSwitchMSCard_18", "BrowserSwitchMSCard_19", "BrowserSwitchMSCard_20",
    /* 473 */ "BrowserSwitchMSCard_21", "BrowserSwitchMSCard_22", "BrowserSwitchMSInst_01", "BrowserSwitchMSInst_02",
    /* 477 */ "BrowserSwitchMSInst_03", "BrowserSwitchMSInst_04", "BrowserSwitchMSInst_05", "BrowserSwitchMSInst_06",
    /* 481 */ "BrowserSwitchMSInst_07", "BrowserSwitchMSInst_08", "BrowserSwitchMSInst_09", "BrowserSwitchMSInst_10",
    /* 485 */ "BrowserSwitchMSInst_11", "BrowserSwitchMSInst_12", "BrowserSwitchPGChar_01", "BrowserSwitchPGChar_02",
    /* 489 */ "BrowserSwitchPGChar_03", "BrowserSwitchPGChar_04", "BrowserSwitchPGChar_05", "BrowserSwitchPGChar_06",
    /* 493 */ "BrowserSwitchPGChar_07", "BrowserSwitchPGChar_08", "BrowserSwitchPGChar_09", "BrowserSwitchPGChar_10",
    /* 497 */ "BrowserSwitchPGChar_11", "BrowserSwitchPGChar_12", "BrowserSwitchPGChar_13", "BrowserSwitchPGChar_14",
    /* 501 */ "BrowserSwitchPGChar_15", "BrowserSwitchPGChar_16", "BrowserSwitchPGData",
    /* 504 */ "BrowserSwitchWCBBrowseSearch", "BrowserSwitchWCBChar_01", "BrowserSwitchWCBChar_02",
    /* 507 */ "BrowserSwitchWCBChar_03", "BrowserSwitchWCBChar_04", "BrowserSwitchWCBChar_05",
    /* 510 */ "BrowserSwitchWCBChar_06", "BrowserSwitchWCBChar_07", "BrowserSwitchWCBChar_08",
    /* 513 */ "BrowserSwitchWCBChar_09", "BrowserSwitchWCBChar_10", "BrowserSwitchWCBChar_11",
    /* 516 */ "BrowserSwitchWCBChar_12", "BrowserSwitchWCBChar_13", "BrowserSwitchWCBChar_14",
    /* 519 */ "BrowserSwitchWCBChar_15", "BrowserSwitchWCBChar_16", "BrowserSwitchWCBData", "BrowserSwitchWCBInst_01",
    /* 523 */ "BrowserSwitchWCBInst_02", "BrowserSwitchWCBInst_03", "BrowserSwitchWCBInst_04",
    /* 526 */ "BrowserSwitchWCBInst_05", "BrowserSwitchWCBInst_06", "BrowserSwitchWCBInst_07",
    /* 529 */ "BrowserSwitchWCBInst_08", "BrowserSwitchWCBInst_09", "BrowserSwitchWCBInst_10",
    /* 532 */ "BrowserSwitchWCBInst_11", "BrowserSwitchWCBInst_12", "BrowserSwitchWCBInst_13",
    /* 535 */ "BrowserSwitchWCBInst_14", "BrowserSwitchWCBInst_15", "BrowserSwitchWCBInst_16",
    /* 538 */ "BrowserSwitchWCBUser_01", "BrowserSwitchWCBUser_02", "BrowserSwitchWCBUser_03",
    /* 541 */ "BrowserSwitchWCBUser_04", "BrowserSwitchWPGChar_01", "BrowserSwitchWPGChar_02",
    /* 544 */ "BrowserSwitchWPGChar_03", "BrowserSwitchWPGChar_04", "BrowserSwitchWPGChar_05",
    /* 547 */ "BrowserSwitchWPGChar_06", "BrowserSwitchWPGChar_07", "BrowserSwitchWPGChar_08",
    /* 550 */ "BrowserSwitchWPGChar_09", "BrowserSwitchWPGChar_10", "BrowserSwitchWPGChar_11",
    /* 553 */ "BrowserSwitchWPGChar_12", "BrowserSwitchWPGChar_13", "BrowserSwitchWPGChar_14",
    /* 556 */ "BrowserSwitchWPGChar_15", "BrowserSwitchWPGChar_16", "BrowserSwitchWPGData", "BrowserTextSmallDigit",
};

// The card layer's two full-size backgrounds: for the cards (page 0) and for the disks (page 1).
constexpr char CardBitmapNameTable[kCardBitmapCount][kBitmapNameStride] = {"LayerBackY5Card", "LayerBackR3FD_2"};

// The About layer's background.
constexpr char AboutBitmapNameTable[kAboutBitmapCount][kBitmapNameStride] = {"LayerBackAbout"};

// The first id that carries a name, or -1. Usable at compile time: BitmapIdOf("TextW6H9") == 287.
constexpr BitmapId BitmapIdOf(std::string_view name)
{
    // The search runs upwards and stops at the first hit, which decides what happens with shared
    // names. SwitchOscModeSingle stands at 208 and 209, and the search gives 208;
    // SwitchRoutingSerial stands at 229 and 230, and it gives 229. The second id of such a pair
    // never comes out of this function, so code that wants that copy must use its number. The cost
    // grows with the position, up to 560 comparisons for the last name or an unknown one, which
    // matters when the call is made at run time and not in a constant expression.
    for (int id = 0; id < kMainBitmapCount; ++id) {
        // The row is converted to a string_view that ends at its first NUL, so the padding takes
        // no part in the comparison. Whole names are compared, with case: KnobCoverSmall finds 136
        // and is not confused with KnobCoverSmallLevel at 137, although one is the beginning of
        // the other. The argument needs no terminator of its own, since its length is known, but
        // that length must cover the name alone; a view that includes padding NULs matches no row.
        if (name == BitmapNameTable[id]) return id;
    }
    // Reached for a misspelled name and equally for names of the other two tables: LayerBackAbout
    // gives -1 although it exists in the About table. The value is outside the id range, so a
    // caller must test for it before indexing. A wrong name does not stop the build by itself,
    // even in a constant expression, because -1 is an ordinary result; only an assertion on the
    // result, or an index into the table evaluated at compile time, makes it an error.
    return -1;
}

// Checks the start of the table. LayerBackLeft is the third name and so must have id 2; a name
// inserted in front of it would make the search return 3. These assertions are evaluated in each
// source file that includes the header, so a shifted table is noticed wherever it is used, with no
// test to run.
static_assert(BitmapIdOf("LayerBackUpper") == 0 && BitmapIdOf("LayerBackLeft") == 2);
// Checks the middle of the table. The position of TextW4H9 equals the number of names in front of
// it, so one name dropped earlier gives 285 and one added gives 287, and either stops the build.
// Two earlier names that change places keep that number and go unnoticed here, so a reordering has
// to be compared with the row comments by hand. The second half also proves the example given
// above BitmapIdOf.
static_assert(BitmapIdOf("TextW4H9") == 286 && BitmapIdOf("TextW6H9") == 287);
// Checks that the list fills the array to its end. With one name missing, the last name would be
// found at 558 while the count still asks for 559, and the zero-filled row behind it would
// otherwise go unseen. Together with the assertion before it, this pins the number of names
// between TextW6H9 and the end. When a name is appended, both the count and the name in this line
// have to follow: with the count alone raised to 561, the search still gives 559 where 560 is
// expected.
static_assert(BitmapIdOf("BrowserTextSmallDigit") == kMainBitmapCount - 1);
