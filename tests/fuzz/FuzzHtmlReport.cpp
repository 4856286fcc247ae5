// The HTML report of any results: case names and check texts of any bytes, levels and limits
// of any value, blocks, spectra and cadences of any numbers (NaN and infinities among them).
// The page has a section per case, no element the program did not write, and a size bounded
// by what it was given; the spectrum of any µ-law bytes has its bins, each a level.
#include "script/core/CheckSignal.h"
#include "script/core/HtmlReport.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class CInput {
public:
    CInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_at >= m_size; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    template <class T> T Raw() {
        T value{};
        uint8_t bytes[sizeof(T)] = {};
        for (uint8_t& b : bytes) {
            b = Byte();
        }
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    std::string Text() {
        std::string text;
        for (size_t n = Byte() % 24; n > 0 && !Empty(); --n) {
            text += static_cast<char>(Byte());
        }
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// The page's own elements: whatever the results hold, no other tag opens in it.
bool OnlyOwnTags(const std::string& html) {
    static const char* const kTags[] = {
        "!DOCTYPE", "html",       "head",    "meta", "link", "style", "title",    "body",
        "header",   "h1",         "h2",      "p",    "span", "table", "tr",       "th",
        "td",       "main",       "section", "div",  "code", "dl",    "dt",       "dd",
        "figure",   "figcaption", "svg",     "text", "rect", "line",  "polyline", "pre"};
    for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        const size_t name = html[at + 1] == '/' ? at + 2 : at + 1;
        bool known = false;
        for (const char* tag : kTags) {
            const size_t n = std::strlen(tag);
            const char after = html.compare(name, n, tag) == 0 ? html[name + n] : 'x';
            known = known || after == ' ' || after == '>' || after == '/' || after == '\n';
        }
        if (!known) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CInput in(data, size);
    CRunResults results("fuzz.probix");
    size_t cases = 0;
    while (!in.Empty() && cases < 16) {
        results.OnCaseBegin(in.Text(), in.Text(), in.Byte());
        ++cases;
        for (int checks = in.Byte() % 4; checks > 0; --checks) {
            CheckOutcome c;
            c.file = in.Text();
            c.line = in.Byte();
            c.check = in.Text();
            c.passed = (in.Byte() & 1) != 0;
            c.expected = in.Text();
            c.seen = in.Text();
            CheckSignal& s = c.signal;
            s.kind = static_cast<CheckSignal::Kind>(in.Byte() % 5);
            s.measured = in.Text();
            s.levelDbm0 = in.Raw<double>();
            s.minDbm0 = in.Raw<int32_t>();
            s.maxDbm0 = in.Raw<int32_t>();
            for (int n = in.Byte(); n > 0; --n) {
                s.AddBlock((in.Byte() & 1) != 0 ? in.Raw<float>() : -13.0F);
            }
            for (int n = in.Byte() % 4; n > 0; --n) {
                s.expectedHz.push_back(in.Raw<int16_t>());
                s.expectedCadenceMs.push_back(in.Raw<int16_t>());
            }
            if ((in.Byte() & 1) != 0) {
                s.spectrumDbm0.assign(CheckSignal::kSpectrumBins, in.Raw<float>());
            }
            results.OnCheck(c);
        }
        if ((in.Byte() & 7) == 0) {
            results.OnError({in.Text(), in.Byte(), in.Text(), ""});
        }
        results.OnCaseEnd();
    }
    results.Close();
    const std::string html = HtmlReport(results, {"p", "v", "c", "l"});
    size_t sections = 0;
    for (size_t at = html.find("<section"); at != std::string::npos;
         at = html.find("<section", at + 1)) {
        ++sections;
    }
    // Each check's plot is a few kilobytes at most, whatever its numbers; each byte of text is
    // at most a few bytes escaped.
    if (sections != results.Cases().size() || !OnlyOwnTags(html) ||
        html.size() > 8192 + size * 8 + 64 * 40000) {
        std::abort();
    }
    const std::vector<float> bins = MulawSpectrum(std::vector<uint8_t>(data, data + size));
    if (bins.size() != static_cast<size_t>(CheckSignal::kSpectrumBins)) {
        std::abort();
    }
    for (float b : bins) {
        if (!(b >= -100.0F && b <= 10.0F)) {
            std::abort();
        }
    }
    return 0;
}
