#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/Result.h"

namespace pilkor {
namespace {

// A value asked of a failure stops the program in every build, Release
// included, and says which failure it was.
TEST(ResultDeathTest, AskingAFailureForAValueStopsTheProgram) {
    Result<std::string> missing = MakeFailure(FailureKind::PathNotFound, "/media/cle");
    const Result<std::string>& asRead = missing;
    EXPECT_DEATH((void)asRead.value(), "failure 76, .Chemin d'acc.*/media/cle");
    EXPECT_DEATH((void)missing->size(), "failure 76");
    EXPECT_DEATH((void)std::move(missing).value(), "failure 76");
    EXPECT_DEATH((void)Result<int>(42).failure(), "failure.. of a successful Result");
    EXPECT_DEATH((void)Status::Ok().failure(), "failure.. of a successful Result or Status");
}

}  // namespace
}  // namespace pilkor
