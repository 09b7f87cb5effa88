// ExtractionProgress: reports reach the attached receiver only, Clear keeps
// the path, and a stop asked for inside a report is seen right after it.
#include "extract/extraction_progress.h"
#include "tests/extract/test_receiver.h"

#include <gtest/gtest.h>

namespace setup::extract {
namespace {

using test::Receiver;
using test::Record;

// The component points at a Receiver, but no receiver function has been attached, so
// ReportProgress has nowhere to send the report and the Receiver's list stays empty.
TEST(ExtractionProgress, ReportWithoutReceiverDoesNothing) {
    ExtractionProgress progress;
    Receiver receiver;
    progress.component = &receiver;
    progress.ReportProgress();
    EXPECT_TRUE(receiver.reports.empty());
}

TEST(ExtractionProgress, ReportPassesCountersAndPath) {
    ExtractionProgress progress;
    Receiver receiver;
    progress.component = &receiver;
    // AttachReceiver comes before the counters are set because it zeroes entryCount and doneIndex,
    // as the next test shows; in the other order the report would carry 0 and 0.
    progress.AttachReceiver(Record);
    progress.entryCount = 171;
    progress.doneIndex = 4;
    // A path mixing ASCII and double-byte characters must reach the receiver byte for byte.
    progress.currentPath.Set("D:\\安装\\lanyou\\");
    progress.ReportProgress();
    ASSERT_EQ(receiver.reports.size(), 1u);
    EXPECT_EQ(receiver.reports[0].doneIndex, 4);
    EXPECT_EQ(receiver.reports[0].entryCount, 171);
    EXPECT_EQ(receiver.reports[0].path, "D:\\安装\\lanyou\\");
}

TEST(ExtractionProgress, AttachReceiverClearsStaleFlagAndCounters) {
    ExtractionProgress progress;
    progress.RequestStop(1);
    progress.entryCount = 9;
    progress.doneIndex = 3;
    progress.AttachReceiver(Record);
    EXPECT_EQ(progress.stopRequested, 0);
    EXPECT_EQ(progress.entryCount, 0);
    EXPECT_EQ(progress.doneIndex, 0);
    EXPECT_EQ(progress.receiver, &Record);
}

TEST(ExtractionProgress, ClearKeepsPathAndComponentAndDetachesReceiver) {
    ExtractionProgress progress;
    Receiver receiver;
    progress.component = &receiver;
    progress.AttachReceiver(Record);
    progress.currentPath.Set("C:\\t\\a.txt");
    progress.entryCount = 2;
    // Clear zeroes the counters and detaches the receiver but leaves component and currentPath, so
    // the ReportProgress below reaches no one.
    progress.Clear();
    EXPECT_EQ(progress.component, &receiver);
    EXPECT_STREQ(progress.currentPath.Text(), "C:\\t\\a.txt");
    EXPECT_EQ(progress.receiver, nullptr);
    EXPECT_EQ(progress.entryCount, 0);
    progress.ReportProgress();
    EXPECT_TRUE(receiver.reports.empty());
}

TEST(ExtractionProgress, StopAskedInsideAReportIsSeenRightAfterIt) {
    ExtractionProgress progress;
    Receiver receiver;
    // Record calls RequestStop(1) when doneIndex equals stopAt: the report at index 0 leaves
    // stopRequested at 0, and the one at index 1 sets it before ReportProgress returns.
    receiver.stopAt = 1;
    progress.component = &receiver;
    progress.AttachReceiver(Record);
    progress.doneIndex = 0;
    progress.ReportProgress();
    EXPECT_EQ(progress.stopRequested, 0);
    progress.doneIndex = 1;
    progress.ReportProgress();
    EXPECT_EQ(progress.stopRequested, 1);
}

}  // namespace
}  // namespace setup::extract
