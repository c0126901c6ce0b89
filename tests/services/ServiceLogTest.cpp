#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/ServiceLog.h"

namespace {

// Calls are kept in strings made ahead and handed back by Clear(); what a reader sees must not
// depend on which string a call landed in: texts shorter and longer than a string's room, past
// the end of the stock, and after the stock came back.
TEST(ServiceLog, KeepsEveryCallAsRecordedAcrossTheStockAndClear) {
    ServiceLog::Clear();
    std::vector<std::string> expected;
    const size_t lengths[] = {0, 1, ServiceLog::kCallRoom, ServiceLog::kCallRoom + 1, 300};
    for (size_t i = 0; i < ServiceLog::kStock + 20; ++i) {
        std::string call = "call." + std::to_string(i) + " ";
        call.resize(std::max(call.size(), lengths[i % 5]), static_cast<char>('a' + i % 26));
        ServiceLog::Record(call);
        expected.push_back(call);
    }
    EXPECT_EQ(ServiceLog::Calls(), expected);

    // A long call recorded over a string that held a short one (and the reverse) after Clear.
    for (int round = 0; round < 2; ++round) {
        ServiceLog::Clear();
        EXPECT_TRUE(ServiceLog::Calls().empty());
        std::vector<std::string> again = {std::string(80, 'x'), "ads.ShowRewarded", "",
                                          "device.OpenURL market://details?id=PACKAGE"};
        if (round == 1) std::swap(again.front(), again.back());
        for (const std::string& call : again) ServiceLog::Record(call);
        EXPECT_EQ(ServiceLog::Calls(), again) << round;
    }
    ServiceLog::Clear();
}

}  // namespace
