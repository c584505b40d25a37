// One large file: the window goes on yielding while it copies, and the stop
// command clicked meanwhile abandons the copy in hand cleanly.

#include <gtest/gtest.h>

#include "tests/engine/EngineRig.h"

namespace pilkor::testing {
namespace {

using Strings = std::vector<std::string>;

const std::string kSrc = "C:\\src\\big.bin";
const std::string kDst = "E:\\dst\\big.bin";

// Three pieces and a bit, so that the copy asks three times whether to go on.
std::string LargeContents() {
    std::string contents(3 * kCopyPiece + 1000, '\0');
    for (std::size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
    return contents;
}

// Tells whether a yield comes while a copy is in hand: the copy has been
// asked of the file system and has not returned yet.
class CopyWatch {
public:
    explicit CopyWatch(EngineRig& rig) : rig_(rig) {
        rig.fs.afterCall = [this](const FaultyFileSystem::Call& call) {
            if (call.op == FsOp::Copy) ++returned_;
        };
    }
    bool InTheCopy() const { return rig_.fs.Count(FsOp::Copy) > returned_; }

private:
    EngineRig& rig_;
    std::size_t returned_ = 0;
};

TEST(LargeFile, TheWindowYieldsBetweenThePiecesOfItsCopy) {
    EngineRig rig;
    const std::string contents = LargeContents();
    rig.drives.File(kSrc, contents, kT0);
    CopyWatch watch(rig);
    int yieldsInCopy = 0;
    rig.dialogs.onDoEvents = [&](int) {
        if (watch.InTheCopy()) {
            ++yieldsInCopy;
            EXPECT_FALSE(rig.drives.Exists(kDst)) << "nothing stands under the name before the copy is whole";
        }
    };
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(yieldsInCopy, 3);
    EXPECT_EQ(rig.drives.Read(kDst), contents);
    EXPECT_EQ(rig.drives.TimeOf(kDst), kT0);
    EXPECT_EQ(rig.Label3.caption, "1 fichier copié");
    EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
}

// The stop clicked during the copy of a new file and of a file replacing an
// older one: the copy ends at its next piece, its temporary file goes, the
// destination is as it was, the file is neither counted nor listed, the next
// file is not reached, and no box is shown.
TEST(LargeFile, StopDuringItsCopyAbandonsItAndLeavesTheDestinationAsItWas) {
    for (bool olderCopyThere : {false, true}) {
        SCOPED_TRACE(olderCopyThere ? "replacing an older copy" : "a new file");
        EngineRig rig;
        rig.drives.File(kSrc, LargeContents(), kT0);
        rig.drives.File("C:\\src\\next.txt", "next", kT0);  // listed after big.bin
        if (olderCopyThere) rig.drives.File(kDst, "the older copy", kT0 - 3600);
        CopyWatch watch(rig);
        int yieldsInCopy = 0;
        std::string captionAfterClick;
        rig.dialogs.onDoEvents = [&](int) {
            if (!watch.InTheCopy() || ++yieldsInCopy != 1) return;
            rig.engine.cmdExit_Click();
            captionAfterClick = rig.cmdExit.caption;
        };
        rig.Run("C:\\src", "E:\\dst");

        EXPECT_EQ(captionAfterClick, "&Quitter");
        EXPECT_EQ(yieldsInCopy, 1) << "the copy goes on no further than its next piece";
        EXPECT_EQ(rig.drives.Tree("E:\\dst"), olderCopyThere ? Strings{"big.bin"} : Strings{});
        if (olderCopyThere) {
            EXPECT_EQ(rig.drives.Read(kDst), "the older copy");
            EXPECT_EQ(rig.drives.TimeOf(kDst), kT0 - 3600);
        }
        EXPECT_EQ(rig.Label3.caption, " 0 fichier copié");
        EXPECT_TRUE(rig.Copied().empty());
        EXPECT_EQ(rig.Label1.caption, "Mise à jour arrêtée.");
        EXPECT_EQ(rig.cmdExit.caption, "&Quitter");
        EXPECT_TRUE(rig.dialogs.shown.empty());
        EXPECT_EQ(rig.dialogs.programEnds, 0);
    }
}

}  // namespace
}  // namespace pilkor::testing
