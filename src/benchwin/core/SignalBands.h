// The signal pane's spectrum: a bank of Goertzel filters over the band a telephone carries,
// each read as the dBm0 of a sine at its frequency, and a peak that holds what was loudest.
// A bank of 10 Hz steps costs a few hundred thousand multiply-adds per direction a refresh
// and needs no FFT library; only the band is computed, not 0-4000 Hz.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr double kSpectrumLowHz = 200.0;
inline constexpr double kSpectrumHighHz = 3600.0;
inline constexpr double kSpectrumStepHz = 10.0;
inline constexpr int kSpectrumWindow = 512; // 64 ms: a 5 Hz miss costs a Hann window 0.3 dB
inline constexpr double kSpectrumFloorDbm0 = -70.0;
inline constexpr double kSpectrumTopDbm0 = 3.0;

// The dBm0 of a sine of this peak amplitude in 16-bit samples (as the card's level meters
// read it: a 0 dBm0 sine peaks 3.14 dB below full scale); the floor for 0.
double SineDbm0(double amplitude);
// Where a level sits up the spectrum's scale, 0 at the floor to 1 at the top, clamped.
double SpectrumFraction(double dbm0);

class CGoertzelBank {
public:
    CGoertzelBank();
    int Bins() const { return static_cast<int>(m_coefficients.size()); }
    static double BinHz(int bin) { return kSpectrumLowHz + bin * kSpectrumStepHz; }
    static int BinOf(double hz); // the nearest bin, clamped to the band
    // The levels of the last kSpectrumWindow samples (fewer: zeros before them), one a bin.
    void Measure(const int16_t* samples, int n, std::vector<double>* dbm0) const;

private:
    std::vector<double> m_window;
    std::vector<double> m_coefficients;
};

// Each bin's loudest level, held kSpectrumHoldMs, then falling as a meter's needle does.
class CPeakHold {
public:
    void Feed(const std::vector<double>& dbm0, int64_t elapsedMs);
    const std::vector<double>& Peak() const { return m_peak; }
    void Reset();

private:
    std::vector<double> m_peak;
    std::vector<int64_t> m_ageMs;
};
