// The caller-ID record as the card hands it over: exactly its 137 bytes, zeros but for the
// texts written, so that a read past its end is caught by the address sanitizer.
#pragma once

#include <vardex/vardex.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class CallerIdRecordBuilder {
public:
    // Each text goes in at its field's offset with no terminator of its own, so a text as long
    // as its field runs on into the next; the fields are written number, name, time.
    CallerIdRecordBuilder& Number(std::string_view text) { return Set(m_number, text); }
    CallerIdRecordBuilder& Name(std::string_view text) { return Set(m_name, text); }
    CallerIdRecordBuilder& Time(std::string_view text) { return Set(m_time, text); }

    std::vector<uint8_t> Build() const {
        std::vector<uint8_t> record(CALLERID_RECORD_SIZE, 0);
        Put(record, CALLERID_NUMBER_OFFSET, m_number);
        Put(record, CALLERID_NAME_OFFSET, m_name);
        Put(record, CALLERID_TIME_OFFSET, m_time);
        return record;
    }

private:
    CallerIdRecordBuilder& Set(std::string& field, std::string_view text) {
        field.assign(text);
        return *this;
    }
    static void Put(std::vector<uint8_t>& record, size_t offset, const std::string& text) {
        if (offset + text.size() > record.size()) {
            throw std::length_error("caller-ID text runs past the record");
        }
        std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
    }

    std::string m_number;
    std::string m_name;
    std::string m_time;
};
