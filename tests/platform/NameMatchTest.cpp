#include <gtest/gtest.h>

#include "platform/NameMatch.h"

namespace pilkor {
namespace {

TEST(NameMatch, FollowsWindowsPatterns) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"a.txt", "*.*", true},
        {"README", "*.*", true},
        {".", "*.*", true},
        {"a.txt", "*.txt", true},
        {"A.TXT", "*.txt", true},
        {"a.txt.bak", "*.txt", false},
        {"a.txtx", "*.txt", false},
        {"README", "*.txt", false},
        {"a.b.txt", "*.txt", true},
        {"ab", "a?", true},
        {"a", "a?", false},
        {"aé", "a?", true},  // one character, two bytes
        {"abc", "a*c", true},
        {"abcbc", "a*bc", true},
        {"abd", "a*c", false},
        {"notes", "notes.*", true},
        {"photo.jpg", "photo", false},
        {"x", "*", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
    }
}

TEST(NameMatch, OrdersNamesIgnoringCaseThenByBytes) {
    EXPECT_TRUE(NameLess("alpha", "Beta"));
    EXPECT_TRUE(NameLess("Alpha", "alpha"));
    EXPECT_FALSE(NameLess("alpha", "Alpha"));
    EXPECT_TRUE(NameLess("a", "ab"));
    EXPECT_TRUE(NameLess("a_b", "aB"));  // "_" before letters, as Windows lists put it
    EXPECT_FALSE(NameLess("x", "x"));
    // Longer names, where a run of bytes equal as written is passed at once.
    const struct {
        const char* less;
        const char* more;
    } ordered[] = {
        {"FICHIER12345.DAT", "fichier12345.dat"},    // only case differs: bytes decide
        {"fichier_abcdefgH1", "fichier_abcdefgh2"},  // case in a later run, then a digit
        {"rapport annuel", "rapport annuel 2024"},   // a longer name after its start
        {"rapport annuel b", "Rapport annuel_"},     // a case difference before does not decide
        {"0123456789abcdef0", "0123456789ABCDEF1"},
    };
    for (const auto& pair : ordered) {
        EXPECT_TRUE(NameLess(pair.less, pair.more)) << pair.less << " < " << pair.more;
        EXPECT_FALSE(NameLess(pair.more, pair.less)) << pair.more << " > " << pair.less;
    }
}

}  // namespace
}  // namespace pilkor
