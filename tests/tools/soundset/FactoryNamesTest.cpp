// The factory names read as words: no sequence numbers, no two names a reader cannot tell apart,
// no words cut short.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "tests/tools/soundset/FactoryFiles.h"

namespace {

using namespace factory_test;

struct Named {
    std::string name; // without the blanks that pad it
    std::string where;
};

std::string Trimmed(const uint8_t* field) {
    std::string s(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), 12));
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Every name of one kind: programs, combis or kits.
std::vector<Named> Names(LibraryKind library) {
    std::vector<Named> out;
    for (int bank = 0; bank < kLibraryBankCount; ++bank) {
        if (!y5::IsFactoryBank(bank))
            continue;
        for (int i = 0; i < y5::BankCount(library, bank); ++i) {
            const std::string name = library == kLibraryProgram ? Trimmed(ReadProgram(bank, i).bytes)
                                     : library == kLibraryCombi ? Trimmed(CombiHeader(bank, i).bytes)
                                                                : Trimmed(Kit(bank, i).bytes);
            out.push_back({name, std::string(y5::BankLabel(bank)) + " " + std::to_string(i)});
        }
    }
    return out;
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A name's words: split at blanks, '&' and '/', and where a lower-case letter meets a capital
// ("PnoPad" is "Pno" and "Pad").
std::vector<std::string> Words(const std::string& name) {
    std::vector<std::string> words(1);
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool split = c == ' ' || c == '&' || c == '/';
        if (!split && i > 0 && std::isupper(static_cast<unsigned char>(c)) &&
            std::islower(static_cast<unsigned char>(name[i - 1])) && !words.back().empty())
            words.emplace_back();
        if (split) {
            if (!words.back().empty())
                words.emplace_back();
        } else {
            words.back().push_back(c);
        }
    }
    if (words.back().empty())
        words.pop_back();
    return words;
}

// The full words of the stems: a word of a name that is one of these with letters left out
// ("Whistl", "Accrd", "Pno", "Brs") is cut short.
const std::set<std::string>& FullWords() {
    static const std::set<std::string> words = [] {
        std::set<std::string> out;
        std::istringstream in("accordion whistle piano brass soft strings string organ guitar trumpet trombone "
                              "clarinet fretless electric acoustic synth bass bright harpsichord vibraphone "
                              "marimba xylophone glockenspiel celesta orchestra ensemble choir voices voice "
                              "saxophone flute oboe bassoon horn harmonica pizzicato percussion keys pad "
                              "tremolo distortion overdrive classic mellow dark warm wide octave slow short "
                              "punchy moving deep dirty singing gentle sweep harp cello violin viola square triangle");
        for (std::string w; in >> w;)
            out.insert(w);
        return out;
    }();
    return words;
}

// `word` is `full` with some of its letters left out, keeping the first.
bool CutFrom(const std::string& word, const std::string& full) {
    if (word.size() < 2 || word.size() >= full.size() || word[0] != full[0])
        return false;
    size_t at = 0;
    for (char c : word) {
        at = full.find(c, at);
        if (at == std::string::npos)
            return false;
        ++at;
    }
    return true;
}

// Real words that happen to be some full word with letters left out.
// Real words that happen to be some full word with letters left out, and the short forms
// players use themselves.
const std::set<std::string> kWholeWords = {"bass", "big", "doo", "dry",  "glock", "hard",  "hi",     "over", "pan",
                                           "pizz", "pro", "sax", "sing", "true",  "vibes", "flugel", "tin",  "tine"};

struct Kind {
    LibraryKind library;
    const char* what;
};
constexpr Kind kKinds[] = {{kLibraryProgram, "program"}, {kLibraryCombi, "combi"}, {kLibraryDrumKit, "kit"}};

TEST(FactoryNames, NoNameEndsInASequenceNumber) {
    for (const Kind& kind : kKinds)
        for (const Named& n : Names(kind.library)) {
            const std::vector<std::string> words = Words(n.name);
            ASSERT_FALSE(words.empty()) << kind.what << " " << n.where;
            const std::string& last = words.back();
            const bool number = words.size() > 1 && std::isdigit(static_cast<unsigned char>(last.back())) &&
                                std::all_of(last.begin(), last.end(), [](char c) { return std::isdigit(c); });
            // "Choir Aah2": a number run into the last word.
            const bool attached = last.size() > 1 && std::isdigit(static_cast<unsigned char>(last.back())) &&
                                  std::isalpha(static_cast<unsigned char>(last[last.size() - 2]));
            EXPECT_FALSE(number || attached) << kind.what << " " << n.where << " \"" << n.name << "\"";
        }
}

TEST(FactoryNames, NoTwoNamesDifferOnlyInSpacesOrCase) {
    for (const Kind& kind : kKinds) {
        std::map<std::string, Named> seen;
        for (const Named& n : Names(kind.library)) {
            std::string key;
            for (char c : Lower(n.name))
                if (c != ' ')
                    key.push_back(c);
            const auto [it, fresh] = seen.emplace(key, n);
            EXPECT_TRUE(fresh) << kind.what << " " << n.where << " \"" << n.name << "\" reads as " << it->second.where
                               << " \"" << it->second.name << "\"";
        }
    }
}

TEST(FactoryNames, NoWordIsCutShort) {
    for (const Kind& kind : kKinds)
        for (const Named& n : Names(kind.library))
            for (const std::string& word : Words(n.name)) {
                const std::string w = Lower(word);
                if (FullWords().contains(w) || kWholeWords.contains(w))
                    continue;
                for (const std::string& full : FullWords())
                    EXPECT_FALSE(CutFrom(w, full)) << kind.what << " " << n.where << " \"" << n.name << "\": \"" << word
                                                   << "\" for \"" << full << "\"";
            }
}

// The check itself: what it must catch and what it must let pass.
TEST(FactoryNames, TheChecksTellCutWordsFromWholeOnes) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"PnoPad", {"Pno", "Pad"}},    {"Keys Accrd", {"Keys", "Accrd"}}, {"Piano&Strings", {"Piano", "Strings"}},
        {"Bass/Pad", {"Bass", "Pad"}}, {"EP Bell", {"EP", "Bell"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Words(c.name), c.words) << c.name;
    EXPECT_TRUE(CutFrom("whistl", "whistle"));
    EXPECT_TRUE(CutFrom("pno", "piano"));
    EXPECT_TRUE(CutFrom("sft", "soft"));
    EXPECT_FALSE(CutFrom("piano", "piano"));
    EXPECT_FALSE(CutFrom("pad", "piano"));
    EXPECT_FALSE(CutFrom("ap", "piano"));
}

} // namespace
