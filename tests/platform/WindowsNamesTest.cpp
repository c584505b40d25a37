/*
 * Checks the rules for whether a name can be created on a Windows disk, and the case folding used
 * to compare names there. WhyWindowsRefusesName returns an empty optional for an accepted name and
 * otherwise the French reason shown to the user. FoldedName gives a key that is equal for two
 * names differing only in letter case.
 */
#include <gtest/gtest.h>

#include "platform/WindowsNames.h"

namespace pilkor {
namespace {

TEST(WindowsNames, RefusesWhatAWindowsDiskCannotHoldAndSaysWhy) {
    // 251 x's plus ".txt" make 255 units, the longest name accepted, and one more character is
    // refused.
    const std::string longName(251, 'x');
    struct Case {
        std::string name;
        const char* why;  // nullptr: taken
    };
    // A reserved device name counts only as the whole part before the first dot, in any case, even
    // with a space before that dot. CONSOLE and COM10 are ordinary names.
    const Case cases[] = {
        {"Vacances été 2024.jpg", nullptr},
        {"a:b.txt", "Caractère interdit sur ce disque : « : »"},
        {"q?.txt", "Caractère interdit sur ce disque : « ? »"},
        {"étoile*.txt", "Caractère interdit sur ce disque : « * »"},
        {"guillemet\".txt", "Caractère interdit sur ce disque : « \" »"},
        {"inf<sup>.txt", "Caractère interdit sur ce disque : « < »"},
        {"barre|.txt", "Caractère interdit sur ce disque : « | »"},
        // A Linux name's "\" shows as a private-use character.
        {"oblique\xEF\x81\x9C"
         "arrière.txt",
         "Caractère interdit sur ce disque : « \\ »"},
        {"tab\there", "Caractère invisible interdit sur ce disque"},
        {"fin point.", "Nom finissant par un point ou une espace, interdit sur ce disque"},
        {"fin espace ", "Nom finissant par un point ou une espace, interdit sur ce disque"},
        {"CON", "Nom réservé par Windows : CON"},
        {"nul.txt", "Nom réservé par Windows : nul"},
        {"Com7 .tar.gz", "Nom réservé par Windows : Com7"},
        {"LPT9", "Nom réservé par Windows : LPT9"},
        {"CONSOLE.txt", nullptr},
        {"COM10", nullptr},
        {".cache", nullptr},
        {longName + ".txt", nullptr},  // 255 units
        {longName + ".txte", "Nom trop long pour ce disque"},
        // 255 characters of two bytes each: the units count, not the bytes.
        {[] {
             std::string e;
             for (int i = 0; i < 255; ++i) e += "é";
             return e;
         }(),
         nullptr},
    };
    for (const Case& c : cases) {
        const auto why = WhyWindowsRefusesName(c.name);
        // For an accepted name the check is has_value, and on failure the message prints the
        // unexpected reason.
        if (c.why)
            EXPECT_EQ(why.value_or("(taken)"), c.why) << c.name;
        else
            EXPECT_FALSE(why.has_value()) << c.name << ": " << *why;
    }
}

TEST(WindowsNames, FoldsNamesAsADiskThatIgnoresCase) {
    const std::pair<const char*, const char*> same[] = {
        {"Photo.jpg", "PHOTO.JPG"},
        {"été.txt", "ÉTÉ.TXT"},
        {"Œuvre ÿ", "œuvre Ÿ"},
        {"Łódź", "łÓDŹ"},
        {"Ωμέγα", "ΩΜέΓΑ"},
        {"Москва", "МОСКВА"},
        // Long paths, folded by blocks of plain ASCII, then past the first other byte.
        {"/media/pierre/CLE/abcdefghijklmnopqrstuvwxyz", "/MEDIA/PIERRE/cle/ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"/media/pierre/Été 2026/Rapport-final_v2.txt", "/MEDIA/PIERRE/éTÉ 2026/rapport-FINAL_V2.TXT"},
    };
    // Each pair must fold to one key, so folding covers accented Latin, Greek and Cyrillic letters
    // as well as ASCII.
    for (const auto& [a, b] : same) EXPECT_EQ(FoldedName(a), FoldedName(b)) << a << " / " << b;
    const std::pair<const char*, const char*> apart[] = {
        {"a.txt", "b.txt"},
        {"e.txt", "é.txt"},
        {"\xFF\xFE", "\xFE\xFF"},                  // not UTF-8: kept byte by byte
        {"abcdefgh`{`{`{`{", "abcdefgh@[@[@[@["},  // the bytes beside the letters stay
    };
    // Folding must keep apart names that differ by more than case, including invalid UTF-8 and the
    // ASCII bytes next to the letters.
    for (const auto& [a, b] : apart) EXPECT_NE(FoldedName(a), FoldedName(b)) << a << " / " << b;
}

}  // namespace
}  // namespace pilkor
