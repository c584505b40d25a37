// The reads done ahead, driven step by step: their reader and their clock are
// the test's, and a gate holds the reader inside a chosen path, so that each
// interleaving that matters happens when the test says, never by timing.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/linux/BackgroundWork.h"
#include "platform/linux/HostPaths.h"
#include "platform/linux/ListingReadAhead.h"

namespace pilkor::posix {
namespace {

using namespace std::chrono_literals;

// The readings' clock, moved by the test only.
struct TestTime {
    std::atomic<std::int64_t> ms{0};
    ReadAheadClock Clock() {
        return [this] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms.load())); };
    }
    void Pass(std::chrono::milliseconds span) { ms += span.count(); }
};

// Holds the reader inside one path until opened; tells when it got there.
class Gate {
public:
    explicit Gate(std::string at) : at_(std::move(at)) {}
    void PassThrough(const std::string& path) {
        if (path != at_) return;
        std::unique_lock lock(mutex_);
        if (!entered_once_) entered_.set_value();
        entered_once_ = true;
        opened_.wait(lock, [this] { return open_; });
    }
    void WaitUntilEntered() { entered_.get_future().wait(); }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::string at_;
    std::promise<void> entered_;
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    bool entered_once_ = false;
};

// A tree of folders, as a reader lists it: C:\top holds a and b, b holds b1.
class ListingReadAheadTest : public ::testing::Test {
protected:
    static std::string Host(std::string_view windows) {
        std::string host = "/c";
        for (char c : windows.substr(2)) host += c == '\\' ? '/' : c;
        return host;
    }
    Result<FolderContents> Read(const std::string& hostFolder, std::string_view windowsFolder) {
        if (gate) gate->PassThrough(hostFolder);
        ++reads;
        const auto folder = tree.find(std::string(windowsFolder));
        if (folder == tree.end()) return MakeFailure(FailureKind::PathNotFound);
        return folder->second;
    }
    void NameTop() { ahead.Name("C:\\top", Host("C:\\top"), "C:\\", "*.*"); }

    std::map<std::string, FolderContents> tree = {
        {"C:\\top", {{"C:\\top\\a", "C:\\top\\b"}, {"t.txt"}}},
        {"C:\\top\\a", {{}, {"a.txt"}}},
        {"C:\\top\\a\\x", {{}, {"x.txt"}}},
        {"C:\\top\\b", {{"C:\\top\\b\\b1"}, {}}},
        {"C:\\top\\b\\b1", {{}, {"b1.txt"}}},
    };
    TestTime time;
    std::unique_ptr<Gate> gate;
    std::atomic<int> reads{0};
    BackgroundWork work{BackgroundWork::AtEnd::Wait};
    ListingReadAhead ahead{&work,
                           [this](const std::string& host, std::string_view windows, std::string_view,
                                  std::string_view) { return Read(host, windows); },
                           time.Clock()};
};

TEST_F(ListingReadAheadTest, TheTreeIsListedInTheWalksOrderAndEachListingAnswersOnce) {
    NameTop();
    ahead.Drain();
    EXPECT_EQ(reads, 4);
    for (const char* folder : {"C:\\top", "C:\\top\\b", "C:\\top\\b\\b1", "C:\\top\\a"}) {
        auto listing = ahead.Take(folder, "*.*");
        ASSERT_TRUE(listing) << folder;
        EXPECT_EQ(listing->files, tree[folder].files) << folder;
        EXPECT_FALSE(ahead.Take(folder, "*.*")) << folder;
    }
    EXPECT_FALSE(ahead.Take("C:\\top", "*.txt"));  // another pattern is another listing
}

TEST_F(ListingReadAheadTest, AStaleListingIsRefused) {
    NameTop();
    ahead.Drain();
    time.Pass(kReadAheadFreshFor + 1ms);
    EXPECT_FALSE(ahead.Take("C:\\top", "*.*"));
}

// A write in a folder while the helper lists it, or after: that listing
// never answers, whatever the spelling of the folder written in.
TEST_F(ListingReadAheadTest, AWriteInAFolderSpoilsItsListingEvenWhileItIsBeingRead) {
    gate = std::make_unique<Gate>("/c/top");
    NameTop();
    gate->WaitUntilEntered();
    ahead.Forget(PathKey("/c/TOP/"));
    gate->Open();
    ahead.Drain();
    EXPECT_FALSE(ahead.Take("C:\\top", "*.*"));

    gate.reset();
    NameTop();
    ahead.Drain();
    ahead.Forget(PathKey("/c//top/A"));
    EXPECT_TRUE(ahead.Take("C:\\top", "*.*"));
    EXPECT_TRUE(ahead.Take("C:\\top\\b", "*.*"));
    EXPECT_TRUE(ahead.Take("C:\\top\\b\\b1", "*.*"));
    EXPECT_FALSE(ahead.Take("C:\\top\\a", "*.*"));
}

TEST_F(ListingReadAheadTest, TheCallerWaitsForTheFolderTheHelperIsListing) {
    gate = std::make_unique<Gate>("/c/top");
    NameTop();
    gate->WaitUntilEntered();
    auto waiting = std::async(std::launch::async, [this] { return ahead.Take("C:\\top", "*.*"); });
    gate->Open();
    auto top = waiting.get();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->folders, tree["C:\\top"].folders);
}

// The caller lists a folder the helper has not reached (it did not wait, or
// the helper is busy with a folder the caller skips): the helper drops what
// lies behind the caller and goes on from that folder's subfolders.
TEST_F(ListingReadAheadTest, AHelperLeftBehindGoesOnFromTheCallersFolder) {
    gate = std::make_unique<Gate>("/c/top/b");
    NameTop();
    gate->WaitUntilEntered();
    ASSERT_TRUE(ahead.Take("C:\\top", "*.*"));
    ahead.Passed("C:\\top\\a", Host("C:\\top\\a"), FolderContents{{"C:\\top\\a\\x"}, {"a.txt"}});
    gate->Open();
    ahead.Drain();
    auto x = ahead.Take("C:\\top\\a\\x", "*.*");
    ASSERT_TRUE(x);
    EXPECT_EQ(x->files, tree["C:\\top\\a\\x"].files);
}

TEST(BackgroundWork, RunsJobsInTurnAndWaitsForATicket) {
    BackgroundWork work(BackgroundWork::AtEnd::Wait);
    std::vector<int> ran;
    std::mutex mutex;
    BackgroundWork::Ticket last = 0;
    for (int i = 0; i < 5; ++i)
        last = work.Post([&, i] {
            std::lock_guard lock(mutex);
            ran.push_back(i);
        });
    work.Wait(last, [] {});
    std::lock_guard lock(mutex);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
}

// A sync of a stick that hangs must not keep the program from closing.
TEST(BackgroundWork, WorkLeftAtTheEndDoesNotHoldItsOwnerBack) {
    auto gate = std::make_shared<Gate>("sync");
    auto done = std::make_shared<std::promise<void>>();
    {
        BackgroundWork work(BackgroundWork::AtEnd::Leave);
        work.Post([gate, done] {
            gate->PassThrough("sync");
            done->set_value();
        });
        gate->WaitUntilEntered();
    }
    gate->Open();
    done->get_future().wait();
}

}  // namespace
}  // namespace pilkor::posix
