#include "card/core/CallerIdRead.h"

#include "CallerIdRecordBuilder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::vector<uint8_t> Record(const std::string& number, const std::string& name,
                            const std::string& time) {
    return CallerIdRecordBuilder().Number(number).Name(name).Time(time).Build();
}

TEST(CallerIdRecords, TextJoinsNumberNameAndTime) {
    EXPECT_EQ(CallerIdText(Record("5551234", "BOB", "12181107").data()), "5551234/BOB|12181107");
    EXPECT_EQ(CallerIdText(Record("5551234", "", "12181107").data()), "5551234/|12181107");
}

TEST(CallerIdRecords, AnUnterminatedTextRunsOnButStopsAtTheRecordsEnd) {
    auto r = Record("", "", "");
    std::memset(r.data(), '9', 137); // no zero anywhere in the record
    const CallerIdTexts t = ReadCallerIdRecord(r.data());
    EXPECT_EQ(t.number, std::string(137, '9'));
    EXPECT_EQ(t.name, std::string(73, '9'));
    EXPECT_EQ(t.time, std::string(9, '9'));
}

TEST(CallerIdRecords, CopyReadsLikeTheOriginal) {
    std::vector<std::vector<uint8_t>> records = {Record("5551234", "CAROL", "12181107"),
                                                 Record("", "", "")};
    auto longNumber = Record("", "NAME", "0101");
    std::memset(longNumber.data(), '1', 70); // runs into the name's place
    records.push_back(longNumber);
    auto full = Record("", "", "");
    std::memset(full.data(), 'A', 137);
    records.push_back(full);

    for (const auto& r : records) {
        const std::vector<uint8_t> copy = CopyCallerIdRecord(r.data());
        ASSERT_EQ(copy.size(), 138u);
        EXPECT_EQ(copy.back(), 0);
        EXPECT_EQ(CallerIdText(copy.data()), CallerIdText(r.data()));
    }
}

} // namespace
