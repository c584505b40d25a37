/*
 * Checks the three name helpers of the pair actions against tables of cases: joining the program
 * directory with an action file name, putting the program's drive in place of a leading ROOT, and
 * deciding which designations may be used as a file name in the program directory.
 */
#include <gtest/gtest.h>

#include "actions/PairActions.h"

namespace pilkor {
namespace {

TEST(ActionFilePath, PutsOneSeparatorBetweenProgramDirectoryAndName) {
    // A drive root already ends in a backslash, so no second one is added.
    EXPECT_EQ(ActionFilePath("E:\\", "Photos.txt"), "E:\\Photos.txt");
    EXPECT_EQ(ActionFilePath("F:\\Tools", "Photos.txt"), "F:\\Tools\\Photos.txt");
    EXPECT_EQ(ActionFilePath("F:\\Tools", ".txt"), "F:\\Tools\\.txt");
}

TEST(ResolveRoot, GivesTheProgramsDriveToLinesStartingWithRoot) {
    struct Case {
        const char* line;
        const char* programDirectory;
        const char* resolved;
    };
    for (auto c : {
             // Only the first four characters are compared, in any case, and all four give way to
             // the program directory's first character: "ROOT" alone becomes "F", "ROO" is too
             // short and stays, and a ROOT further in or after a space is left alone.
             Case{"ROOT:\\Photos", "F:\\Tools", "F:\\Photos"},
             Case{"ROOT:\\", "F:\\", "F:\\"},
             Case{"root:\\x", "F:\\Tools", "F:\\x"},
             Case{"RoOt:\\x", "g:\\", "g:\\x"},
             Case{"ROOTS\\x", "F:\\Tools", "FS\\x"},  // only the first four characters count
             Case{"ROOT", "F:\\Tools", "F"},
             Case{"ROO", "F:\\Tools", "ROO"},
             Case{"C:\\ROOT:\\x", "F:\\Tools", "C:\\ROOT:\\x"},
             Case{" ROOT:\\x", "F:\\Tools", " ROOT:\\x"},
             Case{"", "F:\\Tools", ""},
         }) {
        EXPECT_EQ(ResolveRoot(c.line, c.programDirectory), c.resolved) << c.line << " in " << c.programDirectory;
    }
}

TEST(IsSafeActionFileName, AcceptsWhatUsersTypeAndTheEmptyDesignation) {
    for (const char* name :
         {"Photos.txt", "Photos disquette vers disque dur.txt", ".txt", "a.b.txt", "Été 2024.txt", "  Photos.txt",
          "(1) [copie] #2 & co; 100%!.txt", "CONSOLE.txt", "COM10.txt", "Sauvegarde.TXT", "sans extension"}) {
        // Leading spaces, accents, punctuation and names that only begin like a device name
        // (CONSOLE, COM10) all pass.
        EXPECT_TRUE(IsSafeActionFileName(name)) << name;
    }
}

TEST(IsSafeActionFileName, RefusesNamesThatLeaveTheFolderOrAreNotPortable) {
    for (const char* name : {
             "",         ".",         "..",     "..\\x.txt", "../x.txt", "\\x.txt",  "C:x.txt", "E:\\x.txt", "a/b.txt",
             "a\\b.txt", "*.txt",     "a?.txt", "\"a\".txt", "a<b.txt",  "a>b.txt",  "a|b.txt", "a\tb.txt",  "a\nb.txt",
             "a\rb.txt", "a\x7f.txt", "x.txt.", "x.txt ",    " .txt",    "   .txt",  "..txt",   ". .txt",    "CON.txt",
             "con.txt",  "nul .txt",  "PRN",    "aux.x.txt", "COM1.txt", "lpt9.txt",
         }) {
        // Device names are refused whatever follows them after a dot or a trailing space ("nul
        // .txt", "aux.x.txt"), and so is a name part made only of dots and spaces.
        EXPECT_FALSE(IsSafeActionFileName(name)) << '"' << name << '"';
    }
    // The length is given to string_view so that the NUL stays inside the name; a plain literal
    // would end at it.
    EXPECT_FALSE(IsSafeActionFileName(std::string_view("a\0b.txt", 7)));
}

}  // namespace
}  // namespace pilkor
