// Names onto the stick: names a Windows disk cannot hold, and names that
// differ only in case on a disk that takes them for one.

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "platform/WindowsNames.h"
#include "tests/sticks/StickRig.h"

namespace pilkor::testing {
namespace {

constexpr std::int64_t kSourceTime = 1'600'000'000;

// What the run must follow: FAT32 and exFAT are Windows disks whatever the
// mount says; NTFS through ntfs-3g is what the disk itself tells.
VolumeRules ExpectedRules(const Stick& stick, StickRun& run, const stdfs::path& folder) {
    if (stick.fileSystem != "NTFS") return {true, true, UINT64_MAX};
    const auto rules = run.fs().VolumeRulesAt(run.Windows(folder));
    EXPECT_TRUE(rules.ok());
    const VolumeRules told = rules.value_or(VolumeRules{});
    std::cout << "NTFS as the stick tells it: ignoresCase=" << told.ignoresCase << " windowsNames=" << told.windowsNames
              << '\n';
    return told;
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Ordinary names, before and after the refused ones in the walk's order.
const std::vector<std::string> kOrdinary = {
    "à propos.txt",           "b ordinaire.txt",
    "Été 2023.txt",           "zèbre final.txt",
    "sous dossier/ça va.txt", std::string(251, 'n') + ".txt",  // 255 characters: the longest name a stick holds
};
// Each refused for its own reason; the last for its folder's.
const std::vector<std::string> kRefused = {
    "a:b.txt",
    "q?.txt",
    "étoile*.txt",
    "guillemet\".txt",
    "inf<.txt",
    "sup>.txt",
    "barre|.txt",
    "oblique\\arrière.txt",
    "fin point.",
    "fin espace ",
    "CON.txt",
    "nul",
    "dossier:interdit/dedans.txt",
};

TEST_F(StickTest, NamesTheStickRefusesAreListedAndTheOthersCopied) {
    const stdfs::path source = Source("names"), destination = OnStick("names");
    for (const std::string& name : kOrdinary) WriteFile(source / name, "ordinaire " + name, kSourceTime);
    for (const std::string& name : kRefused) WriteFile(source / name, "refusé " + name, kSourceTime);

    StickRun run;
    const VolumeRules rules = ExpectedRules(stick(), run, destination);
    run.Update(source, destination);

    // A refused name's destination, in the program's form: a "\" in a host
    // name is a character of its own there.
    std::vector<std::string> copied, leftOut;
    std::vector<std::string> onStick;
    for (const std::string& name : kOrdinary) {
        copied.push_back(run.Windows(destination / name));
        onStick.push_back(name);
    }
    for (const std::string& name : kRefused) {
        const std::string windowsName = DriveTable::HostNameToWindows(name);
        const std::string first = windowsName.substr(0, windowsName.find('/'));
        std::string relative = windowsName;
        std::replace(relative.begin(), relative.end(), '/', '\\');
        const std::string path = run.Windows(destination) + "\\" + relative;
        const auto reason = WhyWindowsRefusesName(first);
        ASSERT_TRUE(reason) << name << " is a Windows name";
        if (rules.windowsNames) {
            leftOut.push_back(LeftOutLine(*reason, path));
        } else {
            copied.push_back(path);
            onStick.push_back(name);
        }
    }

    EXPECT_EQ(Sorted(run.CopiedFiles()), Sorted(copied));
    std::vector<std::string> leftOutListed;
    for (const std::string& line : run.List1.items)
        if (line.starts_with("Non Copié")) leftOutListed.push_back(line);
    EXPECT_EQ(Sorted(leftOutListed), Sorted(leftOut));
    EXPECT_EQ(run.Status(), leftOut.empty() ? std::string(kUpdateDone) : ExpectedLeftOutStatus(leftOut.size()));
    EXPECT_EQ(run.dialogs.shown.size(), 0u) << run.dialogs.shown[0].title << ": " << run.dialogs.shown[0].text;

    // Nothing else on the stick: no refused name under a name the driver made
    // of it ("fin point." cut to "fin point"), no temporary file.
    EXPECT_EQ(FilesBelow(destination), Sorted(onStick));
    for (const std::string& name : onStick) EXPECT_EQ(ReadFile(destination / name), ReadFile(source / name)) << name;
    EXPECT_EQ(LeftoversBelow(destination), std::vector<std::string>{});
}

TEST_F(StickTest, NamesThatDifferOnlyInCaseKeepTheFirstInTheWalksOrder) {
    const stdfs::path source = Source("case"), destination = OnStick("case");
    WriteFile(source / "Photo.jpg", "Photo du matin", kSourceTime);
    WriteFile(source / "photo.jpg", "photo de midi, plus longue", kSourceTime + 2);
    WriteFile(source / "PHOTO.JPG", "PHOTO du soir", kSourceTime + 4);
    WriteFile(source / "autre.txt", "autre", kSourceTime);

    StickRun run;
    const VolumeRules rules = ExpectedRules(stick(), run, destination);
    run.Update(source, destination);

    if (!rules.ignoresCase) {
        EXPECT_EQ(run.Status(), kUpdateDone);
        EXPECT_EQ(FilesBelow(destination), FilesBelow(source));
        for (const std::string& name : FilesBelow(source))
            EXPECT_EQ(ReadFile(destination / name), ReadFile(source / name)) << name;
        return;
    }
    // The listing's order ignores ASCII case and breaks ties by bytes:
    // PHOTO.JPG, Photo.jpg, autre.txt, photo.jpg.
    const std::string reason = "Même nom que « PHOTO.JPG » aux majuscules près";
    EXPECT_EQ(Sorted(run.List1.items),
              Sorted({run.Windows(destination / "PHOTO.JPG"), run.Windows(destination / "autre.txt"),
                      LeftOutLine(reason, run.Windows(destination / "Photo.jpg")),
                      LeftOutLine(reason, run.Windows(destination / "photo.jpg"))}));
    EXPECT_EQ(run.Status(), ExpectedLeftOutStatus(2));
    EXPECT_EQ(run.dialogs.shown.size(), 0u);
    EXPECT_EQ(FilesBelow(destination), (std::vector<std::string>{"PHOTO.JPG", "autre.txt"}));
    EXPECT_EQ(ReadFile(destination / "PHOTO.JPG"), "PHOTO du soir");

    // Stable: the next run overwrites nothing and copies nothing.
    run.Update(source, destination);
    EXPECT_EQ(run.CopiedFiles(), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(destination / "PHOTO.JPG"), "PHOTO du soir");
    EXPECT_EQ(FilesBelow(destination), (std::vector<std::string>{"PHOTO.JPG", "autre.txt"}));
    EXPECT_EQ(LeftoversBelow(destination), std::vector<std::string>{});
}

}  // namespace
}  // namespace pilkor::testing
