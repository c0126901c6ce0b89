#include <gtest/gtest.h>

#include <string>

#include "platform/Multicast.h"

// A call walks the listeners as they were when it began: one that leaves during the call is
// still called this time, one that joins is called from the next call on. A listener that sends
// the same notice again gets a full nested call, and the outer call then goes on where it was.
TEST(Multicast, ListenersJoiningLeavingAndSendingAgainDuringACall) {
    Multicast<int> notice;
    std::string calls;
    int second = 0, late = 0;
    notice.Join([&](int depth) {
        calls += "a" + std::to_string(depth);
        if (depth == 0) {
            notice.Leave(second);
            late = notice.Join([&](int d) { calls += "c" + std::to_string(d); });
            notice.Invoke(1);
        }
    });
    second = notice.Join([&](int d) { calls += "b" + std::to_string(d); });

    notice.Invoke(0);
    EXPECT_EQ(calls, "a0a1c1b0");  // nested call: a, then the newcomer c; then b, gone but listed
    calls.clear();
    notice.Invoke(2);
    EXPECT_EQ(calls, "a2c2");
    notice.Leave(late);
    EXPECT_EQ(notice.Count(), 1);
}
