// y5host: a small command-line VST 2.4 host. It loads a plug-in bundle through VSTPluginMain,
// prints its declarations, renders Standard MIDI Files through it to WAV files and shows its
// editor in an X11 window.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/EditorWindow.h"
#include "host/MidiFile.h"
#include "host/MidiRender.h"
#include "host/VstHost.h"
#include "host/WavWriter.h"

namespace {

constexpr int kExitFailure = 1;
// Returned for a wrong command line, so that a script can tell it from a failed load or render,
// which returns 1.
constexpr int kExitUsage = 2;

constexpr const char* kUsage = "usage: y5host render <bundle> <in.mid> <out.wav> [--rate R] [--block N] [--product S]\n"
                               "                     [--outputs stereo|all] [--tail SECONDS]\n"
                               "       y5host info <bundle> [--product S]\n"
                               "       y5host edit <bundle> [--seconds S] [--product S]\n"
                               "<bundle> is a .vst bundle folder or the plug-in's shared object.\n";

// Thrown while the command line is examined and caught in main, which prints the message with the
// usage text. Failures of the work itself go through Fail instead.
struct UsageError {
    std::string message;
};

// The command line: positional arguments and --name value options, the options each command
// accepts being checked by name.
struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;

    Arguments(int argc, char** argv, const std::vector<std::string>& accepted) {
        // Starts at 2 because argv[1] is the command. Only a leading double dash marks an option,
        // so a path such as -x.mid is positional.
        for (int i = 2; i < argc; ++i) {
            std::string arg = argv[i];
            if (arg.rfind("--", 0) != 0) {
                positional.push_back(arg);
                continue;
            }
            std::string name = arg.substr(2);
            if (std::find(accepted.begin(), accepted.end(), name) == accepted.end())
                throw UsageError{"unknown option " + arg};
            if (i + 1 >= argc)
                throw UsageError{"option " + arg + " needs a value"};
            // The next argument is taken as the value whatever it looks like, so a value may
            // itself begin with dashes. When an option is repeated, the last value wins.
            options[name] = argv[++i];
        }
    }

    std::string Text(const std::string& name, const std::string& fallback) const {
        auto found = options.find(name);
        return found == options.end() ? fallback : found->second;
    }

    // Reads base 10 only, so 010 is ten. The callers choose bounds that fit the narrower types
    // they cast the result to.
    long Integer(const std::string& name, long fallback, long low, long high) const {
        auto parse = [](const char* text, char** end) { return std::strtol(text, end, 10); };
        return Number<long>(name, fallback, low, high, parse, "a whole number");
    }

    double Real(const std::string& name, double fallback, double low, double high) const {
        auto parse = [](const char* text, char** end) { return std::strtod(text, end); };
        return Number<double>(name, fallback, low, high, parse, "a number");
    }

    // The whole text of the option must be a number within low..high.
    template <typename T, typename Parse>
    T Number(const std::string& name, T fallback, T low, T high, Parse parse, const char* kind) const {
        auto found = options.find(name);
        if (found == options.end())
            return fallback;
        const char* text = found->second.c_str();
        char* end = nullptr;
        // strtol and strtod set errno on overflow but do not clear it on success, so an old value
        // would make a good number look bad.
        errno = 0;
        T value = parse(text, &end);
        // Refuses an empty value (end has not moved), trailing text and anything out of range.
        // With --rate 44.1k the parse stops at the dot, so the message asks for a whole number
        // from 1 to 1000000. The isfinite test is needed because strtod accepts "nan", which
        // compares false against both bounds.
        if (errno || end == text || *end || !std::isfinite(static_cast<double>(value)) || value < low || value > high) {
            std::ostringstream message;
            message << "--" << name << " takes " << kind << " from " << low << " to " << high;
            throw UsageError{message.str()};
        }
        return value;
    }
};

int Fail(const std::string& message) {
    std::cerr << "y5host: " << message << "\n";
    return kExitFailure;
}

// Without --product the host keeps the product string that HostOptions starts with. Callers take a
// null result as failure and print error.
std::unique_ptr<y5::VstPlugin> LoadPlugin(const std::string& path, const Arguments& args, std::string& error) {
    y5::HostOptions options;
    options.productString = args.Text("product", options.productString);
    return y5::VstPlugin::Load(path, options, error);
}

// render <bundle> <in.mid> <out.wav>

int Render(const Arguments& args) {
    // Everything that can be refused cheaply comes first: the options, then the MIDI file, then
    // the plug-in and its channel count. The WAV file is opened last, so a mistyped option or an
    // unreadable MIDI file does not touch an existing output.
    if (args.positional.size() != 3)
        throw UsageError{"render needs a bundle, a MIDI file and a WAV file"};
    y5::RenderOptions options;
    options.sampleRate = static_cast<uint32_t>(args.Integer("rate", 44100, 1, 1000000));
    options.blockSize = static_cast<int>(args.Integer("block", 512, 1, 65536));
    options.tailSeconds = args.Real("tail", 2.0, 0.0, 3600.0);
    std::string outputs = args.Text("outputs", "stereo");
    if (outputs != "stereo" && outputs != "all")
        throw UsageError{"--outputs takes stereo or all"};
    options.allOutputs = outputs == "all";
    const std::string& wavPath = args.positional[2];

    std::string error;
    y5::MidiFile midi;
    if (!y5::ReadMidiFile(args.positional[1], midi, error))
        return Fail(error);
    auto plugin = LoadPlugin(args.positional[0], args, error);
    if (!plugin)
        return Fail(error);
    plugin->Open();

    int channels = y5::RenderChannelCount(*plugin, options.allOutputs);
    if (channels < 1)
        return Fail("the plug-in declares no outputs");
    // The frame limit depends on the channel count, so it can be set only once the plug-in is open
    // and has been asked. RenderMidi receives it with the other options.
    options.maxFrames = y5::WavWriter::MaxFrames(channels);
    y5::WavWriter wav;
    if (!wav.Open(wavPath, channels, options.sampleRate, error))
        return Fail(error);
    // The sink holds a reference to wav, which therefore has to outlive the RenderMidi call.
    auto sink = [&wav](const float* const* data, size_t frames, std::string& sinkError) {
        return wav.Write(data, frames, sinkError);
    };
    bool ok = y5::RenderMidi(*plugin, midi, options, sink, error);
    std::string closeError;
    // Close stands on the left so that it runs after a failed render too; with ok first, the short
    // circuit would skip it. Its message has its own string, so the render's error, which came
    // first, is the one reported when both fail.
    ok = wav.Close(closeError) && ok;
    if (!ok) {
        std::remove(wavPath.c_str()); // a cut-short render is no result
        return Fail(error.empty() ? closeError : error);
    }
    return EXIT_SUCCESS;
}

// info <bundle>

std::string FourCC(VstInt32 value) {
    std::string text;
    // Takes the highest byte first, so 0x56737450 prints as "VstP (0x56737450)". Bytes outside
    // printable ASCII become dots, which keeps control characters off the terminal; bytes from
    // 0x80 up fail the test whether char is signed or not.
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF);
        text += c >= 32 && c < 127 ? c : '.';
    }
    // The text needs 13 characters and the terminating zero, which fits in 16.
    char hex[16];
    std::snprintf(hex, sizeof(hex), " (0x%08X)", static_cast<uint32_t>(value));
    return text + hex;
}

// Keeps the low 32 bits of a pointer-sized value, so -1 prints as 0xFFFFFFFF.
std::string Hex32(VstIntPtr value) {
    char hex[16];
    std::snprintf(hex, sizeof(hex), "0x%08X", static_cast<uint32_t>(value));
    return hex;
}

// Starts with the whole value in hex and appends the names of the set bits in table order. A bit
// that the table does not list therefore still shows in the number.
std::string FlagNames(VstInt32 flags) {
    static const std::pair<VstInt32, const char*> kNames[] = {
        {effFlagsHasEditor, "HasEditor"},         {effFlagsCanReplacing, "CanReplacing"},
        {effFlagsProgramChunks, "ProgramChunks"}, {effFlagsIsSynth, "IsSynth"},
        {effFlagsNoSoundInStop, "NoSoundInStop"}, {effFlagsCanDoubleReplacing, "CanDoubleReplacing"},
    };
    std::string text = Hex32(flags);
    for (const auto& [flag, name] : kNames)
        if (flags & flag)
            text += std::string(" ") + name;
    return text;
}

// The category is the index into the table: 2 prints as "2 (synth)". A negative value or one past
// the last entry, such as 12, prints as the bare number, so a new name must go at its own index.
std::string CategoryName(VstIntPtr category) {
    static const char* kNames[] = {"unknown", "effect",      "synth",       "analysis", "mastering", "spacializer",
                                   "room fx", "surround fx", "restoration", "offline",  "shell",     "generator"};
    if (category >= 0 && category < static_cast<VstIntPtr>(std::size(kNames)))
        return std::to_string(category) + " (" + kNames[category] + ")";
    return std::to_string(category);
}

int Info(const Arguments& args) {
    if (args.positional.size() != 1)
        throw UsageError{"info needs a bundle"};
    std::string error;
    auto plugin = LoadPlugin(args.positional[0], args, error);
    if (!plugin)
        return Fail(error);
    // The magic, id and version are read from the plug-in's structure before Open, the counts and
    // flags after it, so those show what holds once the plug-in is open. The pointer is used until
    // the end and belongs to plugin.
    AEffect* e = plugin->Effect();
    std::cout << "plug-in: " << plugin->BinaryPath() << "\n";
    std::cout << "magic: " << FourCC(e->magic) << "\n";
    std::cout << "unique id: " << FourCC(e->uniqueID) << "\n";
    std::cout << "version: " << e->version << "\n";
    // Hosts that scan ask the category before opening; so do we.
    std::cout << "category: " << CategoryName(plugin->Dispatch(effGetPlugCategory)) << "\n";
    plugin->Open();
    std::cout << "programs: " << e->numPrograms << "\n";
    std::cout << "parameters: " << e->numParams << "\n";
    std::cout << "inputs: " << e->numInputs << "\n";
    std::cout << "outputs: " << e->numOutputs << "\n";
    std::cout << "flags: " << FlagNames(e->flags) << "\n";
    std::cout << "effect name: " << plugin->GetString(effGetEffectName) << "\n";
    std::cout << "vendor: " << plugin->GetString(effGetVendorString) << "\n";
    std::cout << "product: " << plugin->GetString(effGetProductString) << "\n";
    std::cout << "vendor version: " << Hex32(plugin->Dispatch(effGetVendorVersion)) << "\n";
    std::cout << "vst version: " << plugin->Dispatch(effGetVstVersion) << "\n";
    static const char* kCapabilities[] = {
        "sendVstEvents",      "sendVstMidiEvent", "receiveVstEvents", "receiveVstMidiEvent",
        "receiveVstTimeInfo", "offline",          "midiProgramNames", "bypass"};
    for (const char* capability : kCapabilities)
        std::cout << "canDo " << capability << ": " << plugin->CanDo(capability) << "\n";
    for (int i = 0; i < e->numOutputs; ++i) {
        VstPinProperties pin;
        std::cout << "output " << i << ": ";
        // An output the plug-in does not describe still gets its line, so the indices printed run
        // without gaps.
        if (plugin->GetOutputProperties(i, pin))
            std::cout << "\"" << pin.label << "\" flags " << pin.flags << "\n";
        else
            std::cout << "no properties\n";
    }
    for (int i = 0; i < e->numParams; ++i)
        std::cout << "parameter " << i << ": " << plugin->GetString(effGetParamName, i) << "\n";
    plugin->Close();
    return EXIT_SUCCESS;
}

// edit <bundle>

int Edit(const Arguments& args) {
    if (args.positional.size() != 1)
        throw UsageError{"edit needs a bundle"};
    y5::EditorRunOptions options;
    // Zero, the default, means no time limit; the longest limit is one day.
    options.seconds = args.Real("seconds", 0.0, 0.0, 86400.0);
    std::string error;
    auto plugin = LoadPlugin(args.positional[0], args, error);
    if (!plugin)
        return Fail(error);
    plugin->Open();
    // This command has no rate or block option, so the plug-in gets the defaults of render, 44100
    // Hz and 512 frames, before it is resumed. No audio is requested while the editor runs.
    plugin->SetSampleRate(44100.0);
    plugin->SetBlockSize(512);
    plugin->Resume();
    if (!y5::RunEditor(*plugin, options, nullptr, error))
        return Fail(error);
    plugin->Close();
    return EXIT_SUCCESS;
}

} // namespace

// Each command passes the option names it accepts, so --tail given to info is a usage error and
// not silently ignored. Help goes to standard output with success; a missing command prints the
// same text to standard error and returns 2.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    std::string command = argv[1];
    try {
        if (command == "render")
            return Render(Arguments(argc, argv, {"rate", "block", "product", "outputs", "tail"}));
        if (command == "info")
            return Info(Arguments(argc, argv, {"product"}));
        if (command == "edit")
            return Edit(Arguments(argc, argv, {"seconds", "product"}));
        if (command == "-h" || command == "--help" || command == "help") {
            std::cout << kUsage;
            return EXIT_SUCCESS;
        }
        // Thrown inside the try block, so an unknown command ends the same way as a bad option.
        throw UsageError{"unknown command " + command};
    } catch (const UsageError& usage) {
        std::cerr << "y5host: " << usage.message << "\n" << kUsage;
        return kExitUsage;
    }
}
