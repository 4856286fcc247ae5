#include "card/core/StatusMessages.h"

#include <gtest/gtest.h>

#include "CaseNames.h"
#include <ostream>

namespace {

// The status with the text expected from each function; 1, for instance, is "Memory Map Error!"
// when opening and the fallback when closing.
struct StatusCase {
    uint32_t status;
    const char* open;
    const char* close;
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << "status " << c.status;
}

class StatusMessages : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusMessages, OpenAndCloseHaveTheirOwnTexts) {
    const StatusCase& c = GetParam();
    EXPECT_EQ(OpenStatusMessage(c.status), c.open);
    EXPECT_EQ(CloseStatusMessage(c.status), c.close);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStatus, StatusMessages,
    ::testing::Values(StatusCase{0, "Open Device Success!", "Close Device Success!"},
                      StatusCase{1, "Memory Map Error!", "Unknow Error!"},
                      StatusCase{2, "No Valid Device!", "No Valid Device!"},
                      StatusCase{3, "Device Version Error!", "Unknow Error!"},
                      StatusCase{4, "No Device Be Opened!", "Unknow Error!"},
                      StatusCase{5, "Unknow Error!", "Device Have Not Opened!"},
                      StatusCase{6, "Device Communicate Error!", "Device Communicate Error!"},
                      StatusCase{7, "Unknow Error!", "Unknow Error!"},
                      StatusCase{8, "Unknow Error!", "Unknow Error!"},
                      StatusCase{9, "Device Is Busy Now!", "Device Is Busy Now!"},
                      StatusCase{10, "Unknow Error!", "Unknow Error!"},
                      StatusCase{0x100, "Unknow Error!", "Unknow Error!"},
                      // Compared unsigned: the top bit set is a large number, not a negative one.
                      StatusCase{0x80000000u, "Unknow Error!", "Unknow Error!"},
                      StatusCase{0xFFFFFFFFu, "Unknow Error!", "Unknow Error!"}),
    probix::test::PrintedName());

} // namespace
