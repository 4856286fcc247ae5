#pragma once

// Names for the cases of parameterised tests. ctest lists a case by the name its generator gives,
// so a case without one shows up as raw parameter bytes that change at every discovery.

#include <gtest/gtest.h>

#include <concepts>
#include <string>
#include <string_view>

namespace probix::test {

// Letters and digits kept, every other run of characters one '_', at most 60 characters.
inline std::string NamePart(std::string_view text) {
    std::string part;
    for (char c : text) {
        bool const word =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (word)
            part += c;
        else if (!part.empty() && part.back() != '_')
            part += '_';
        if (part.size() >= 60)
            break;
    }
    while (!part.empty() && part.back() == '_')
        part.pop_back();
    return part.empty() ? "empty" : part;
}

inline std::string NamePart(const char* text) {
    return NamePart(std::string_view(text ? text : ""));
}
inline std::string NamePart(const std::string& text) {
    return NamePart(std::string_view(text));
}

template <std::integral T> std::string NamePart(T value) {
    long long const wide = static_cast<long long>(value);
    return wide < 0 ? "minus" + std::to_string(-wide) : std::to_string(wide);
}

// Names a case by what the test prints of its parameter (types with PrintTo, numbers, texts).
struct PrintedName {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return NamePart(::testing::PrintToString(info.param));
    }
};

// The same, led by the case's place in the list, for lists whose texts differ only in what a
// name cannot hold (blanks, signs, quotes, escapes, other scripts).
struct IndexedPrintedName {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return std::to_string(info.index) + "_" + NamePart(::testing::PrintToString(info.param));
    }
};

// Names a case by what `part` picks out of its parameter: a field, or a short text made of several.
template <class F> auto NameBy(F part) {
    return [part](const auto& info) { return NamePart(part(info.param)); };
}

// The same, led by the case's place in the list.
template <class F> auto NameByIndexed(F part) {
    return [part](const auto& info) {
        return std::to_string(info.index) + "_" + NamePart(part(info.param));
    };
}

} // namespace probix::test
