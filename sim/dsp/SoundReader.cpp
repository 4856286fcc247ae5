#include "dsp/SoundReader.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace sim {

namespace {

constexpr int kRate = 8000;
// Samples per read, all channels together, and per batch out of the resampler.
constexpr sf_count_t kPieceSamples = 16384;
constexpr size_t kOutPiece = 8192;
// No coding libsndfile reads gives more frames per byte than this but a few rare ones (very
// low bit rates): a header that counts more is believed no further when reserving.
constexpr long long kFramesPerByte = 8;

int16_t ToSample(float v) {
    v = std::clamp(v, -1.0f, 32767.0f / 32768.0f);
    return static_cast<int16_t>(std::lrint(v * 32768.0f));
}

// The samples at 8000/s as they come, up to the bound.
class Output {
public:
    explicit Output(long long maxSamples) : m_max(maxSamples) {}

    void Reserve(long long n) { m_samples.reserve(static_cast<size_t>(n)); }
    bool Append(const float* x, size_t n) {
        if (static_cast<long long>(m_samples.size() + n) > m_max) {
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            m_samples.push_back(ToSample(x[i]));
        }
        return true;
    }
    std::vector<int16_t> Take() {
        // A header that claimed more than came leaves the reservation mostly empty.
        if (m_samples.capacity() > m_samples.size() + m_samples.size() / 4 + 4096) {
            m_samples.shrink_to_fit();
        }
        return std::move(m_samples);
    }

private:
    long long m_max;
    std::vector<int16_t> m_samples;
};

// libsoxr's streaming converter to 8000/s, delay-compensated: the output starts with the
// first sample and holds round(frames * 8000 / rate) samples, however the input is cut.
class Resampler {
public:
    explicit Resampler(int rate) {
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
        soxr_error_t error = nullptr;
        m_soxr = soxr_create(rate, kRate, 1, &error, &io, &quality, &runtime);
        if (error != nullptr) {
            m_error = error;
        }
    }
    ~Resampler() { soxr_delete(m_soxr); }
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    const std::string& Error() const { return m_error; }

    // in == nullptr: the end of the input, and the rest comes out. False when the converter
    // fails or the output refuses a batch.
    bool Feed(const float* in, size_t n, Output* out, bool* tooLong) {
        for (;;) {
            size_t used = 0;
            size_t made = 0;
            soxr_error_t error = soxr_process(m_soxr, in, n, in != nullptr ? &used : nullptr, m_out,
                                              kOutPiece, &made);
            if (error != nullptr) {
                m_error = error;
                return false;
            }
            if (!out->Append(m_out, made)) {
                *tooLong = true;
                return false;
            }
            if (in == nullptr) {
                if (made == 0) {
                    return true;
                }
                continue;
            }
            in += used;
            n -= used;
            if (n == 0) {
                return true;
            }
            if (used == 0 && made == 0) {
                m_error = "the resampler takes no more input";
                return false;
            }
        }
    }

private:
    soxr_t m_soxr = nullptr;
    std::string m_error;
    float m_out[kOutPiece];
};

} // namespace

std::string TooLongError(long long maxSamples) {
    return "longer than " + std::to_string(maxSamples) + " samples at 8000/s";
}

bool ReadSound8k(SNDFILE* file, const SF_INFO& info, long long frameLimit, long long sourceBytes,
                 std::vector<int16_t>* samples, std::string* error, long long maxSamples) {
    if (info.channels < 1 || info.samplerate < 1) {
        *error = "no audio in the file";
        return false;
    }
    if (info.samplerate < kMinSampleRate || info.samplerate > kMaxSampleRate) {
        *error = "a sample rate of " + std::to_string(info.samplerate) + " Hz, outside the " +
                 std::to_string(kMinSampleRate) + " to " + std::to_string(kMaxSampleRate) +
                 " Hz converted";
        return false;
    }
    long long frames = info.frames >= 0 && info.frames != SF_COUNT_MAX ? info.frames : -1;
    if (frameLimit >= 0 && (frames < 0 || frameLimit < frames)) {
        frames = frameLimit;
    }
    const long long rate = info.samplerate;
    Output out(maxSamples);
    if (frames >= 0) {
        // Rounded to the nearest as the resampler rounds; no product overflows once the
        // frames are within what even the lowest rate could fit under the bound.
        if (frames / 256 > maxSamples || (frames * kRate + rate / 2) / rate > maxSamples) {
            *error = TooLongError(maxSamples);
            return false;
        }
        const long long believed = std::min(frames, std::max(0LL, sourceBytes) * kFramesPerByte);
        out.Reserve((believed * kRate + rate / 2) / rate + 1);
    }

    const sf_count_t pieceFrames = std::max<sf_count_t>(1, kPieceSamples / info.channels);
    std::vector<float> piece(static_cast<size_t>(pieceFrames * info.channels));
    std::vector<float> mono(info.channels > 1 ? static_cast<size_t>(pieceFrames) : 0);
    std::unique_ptr<Resampler> resampler;
    if (info.samplerate != kRate) {
        resampler = std::make_unique<Resampler>(info.samplerate);
        if (!resampler->Error().empty()) {
            *error = resampler->Error();
            return false;
        }
    }
    bool tooLong = false;
    long long total = 0;
    for (;;) {
        sf_count_t want = pieceFrames;
        if (frameLimit >= 0) {
            want = std::min<sf_count_t>(want, frameLimit - total);
        }
        if (want <= 0) {
            break;
        }
        const sf_count_t got = sf_readf_float(file, piece.data(), want);
        if (got <= 0) {
            break;
        }
        const float* x = piece.data();
        if (info.channels > 1) {
            for (sf_count_t f = 0; f < got; ++f) {
                float sum = 0;
                for (int c = 0; c < info.channels; ++c) {
                    sum += piece[static_cast<size_t>(f * info.channels + c)];
                }
                mono[static_cast<size_t>(f)] = sum / static_cast<float>(info.channels);
            }
            x = mono.data();
        }
        bool fed = false;
        if (resampler) {
            fed = resampler->Feed(x, static_cast<size_t>(got), &out, &tooLong);
        } else {
            fed = out.Append(x, static_cast<size_t>(got));
            tooLong = !fed;
        }
        if (!fed) {
            *error = tooLong ? TooLongError(maxSamples) : resampler->Error();
            return false;
        }
        total += got;
    }
    if (sf_error(file) != SF_ERR_NO_ERROR) {
        *error = sf_strerror(file);
        return false;
    }
    if (resampler && total > 0 && !resampler->Feed(nullptr, 0, &out, &tooLong)) {
        *error = tooLong ? TooLongError(maxSamples) : resampler->Error();
        return false;
    }
    *samples = out.Take();
    return true;
}

} // namespace sim
