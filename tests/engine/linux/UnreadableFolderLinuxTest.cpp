// A source folder the user may not read, on a real Linux disk: the walk
// tells it, passes over it, and copies everything else. The run is made by
// another user than root (who reads everything), in a child process, so the
// refusal is the kernel's own.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/CounterText.h"
#include "tests/engine/EngineRig.h"

namespace pilkor::testing {
namespace {

using Strings = std::vector<std::string>;

// The user "nobody" on most systems.
constexpr uid_t kOtherUser = 65534;

void RunAsAnotherUser() {
    if (::geteuid() == 0 && (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)) {
        ADD_FAILURE() << "cannot become another user";
        return;
    }
    EngineRig rig;
    rig.drives.File("C:\\S\\ok\\a.txt", "a", kT0);
    rig.drives.File("C:\\S\\secret\\s.txt", "s", kT0);
    rig.drives.File("C:\\S\\top.txt", "t", kT0);
    const std::string secret = rig.drives.Host("C:\\S\\secret");
    ASSERT_EQ(::chmod(secret.c_str(), 0), 0);
    rig.dialogs.ExpectBox({"Permission refusée", Buttons::Ok, Icon::Critical, 1, "Erreur"}, Answer::Ok);
    rig.Run("C:\\S", "E:\\D");
    ::chmod(secret.c_str(), 0700);  // so that the drives can be removed
    EXPECT_EQ(rig.dialogs.Pending(), 0u);
    EXPECT_EQ(rig.Copied(),
              (Strings{"Dossier non lu (Permission refusée) C:\\S\\secret", "E:\\D\\ok\\a.txt", "E:\\D\\top.txt"}));
    EXPECT_EQ(rig.drives.Read("E:\\D\\ok\\a.txt"), "a");
    EXPECT_EQ(rig.Label1.caption, LeftOutStatus(0, 1));
}

TEST(UnreadableFolderOnLinux, IsToldAndEveryOtherFileIsCopied) {
    // Forked before the rig starts any thread; the child's failures are
    // printed by it and told by its exit code.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RunAsAnotherUser();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run as another user failed: see above";
}

}  // namespace
}  // namespace pilkor::testing
