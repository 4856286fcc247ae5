// The card's recorder: the input is a run of opens (µ-law or WAV, with a file-size limit and
// faults of their own), blocks of any size and content, limits changed mid-recording, moves and
// closes. The recorder's writes pass through a file-size limit that cuts and refuses writes as
// the kernel's does, short writes, interrupted calls and header rewrites that fail. After each
// step the file is read back: a WAV's header counts its data exactly, the data are whole
// samples, and they are the samples the recorder took, all that fitted.
#include "audio/Recorder.h"
#include "dsp/G711.h"

#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using sim::Recorder;
constexpr size_t kHeader = Recorder::kWaveHeaderBytes;

// The faults of the current recording.
struct Faults {
    uint64_t limit = UINT64_MAX; // bytes, as RLIMIT_FSIZE
    unsigned shortEvery = 0;     // every n-th write takes half of what it was given
    unsigned interruptEvery = 0; // every n-th call fails with EINTR
    unsigned pwriteFailsAt = 0;  // the n-th header rewrite fails, as on a full copy-on-write disk
    bool pwriteStaysFailed = false;
    unsigned writes = 0;
    unsigned calls = 0;
    unsigned pwrites = 0;
    bool pwriteFailed = false; // during the current step
};
Faults g_faults;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "recorder: %s\n", what);
        std::abort();
    }
}

bool Interrupted() {
    Faults& f = g_faults;
    if (f.interruptEvery > 1 && ++f.calls % f.interruptEvery == 0) {
        errno = EINTR;
        return true;
    }
    return false;
}

// The kernel's file-size limit: nothing at or past it, a write that crosses it is cut there.
bool Refused(size_t size, uint64_t at, size_t* allowed) {
    if (at >= g_faults.limit) {
        errno = EFBIG;
        return true;
    }
    *allowed = static_cast<size_t>(std::min<uint64_t>(size, g_faults.limit - at));
    return false;
}

ssize_t FuzzWrite(int fd, const void* data, size_t size) {
    if (Interrupted()) {
        return -1;
    }
    size_t allowed = 0;
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    Check(at >= 0, "the file has no position");
    if (Refused(size, static_cast<uint64_t>(at), &allowed)) {
        return -1;
    }
    Faults& f = g_faults;
    if (f.shortEvery > 1 && ++f.writes % f.shortEvery == 0 && allowed > 1) {
        allowed /= 2;
    }
    return ::write(fd, data, allowed);
}

ssize_t FuzzPwrite(int fd, const void* data, size_t size, off_t offset) {
    if (Interrupted()) {
        return -1;
    }
    Faults& f = g_faults;
    ++f.pwrites;
    if (f.pwriteFailsAt != 0 &&
        (f.pwrites == f.pwriteFailsAt || (f.pwriteStaysFailed && f.pwrites > f.pwriteFailsAt))) {
        f.pwriteFailed = true;
        errno = ENOSPC;
        return -1;
    }
    size_t allowed = 0;
    if (Refused(size, static_cast<uint64_t>(offset), &allowed)) {
        return -1;
    }
    return ::pwrite(fd, data, allowed, offset);
}

int FuzzFtruncate(int fd, off_t length) {
    return ::ftruncate(fd, length);
}

const sim::RecorderIo kFuzzIo{FuzzWrite, FuzzPwrite, FuzzFtruncate};

const std::string& Path() {
    static const std::string path =
        "/dev/shm/probix-fuzz-recorder-" + std::to_string(::getpid()) + ".bin";
    static const bool removed = std::atexit([] { std::remove(Path().c_str()); }) == 0;
    (void)removed;
    return path;
}

// Up to length of the file's bytes from offset on, and its size. The file is made again with
// each open, in place, so one reader serves the whole run.
std::vector<uint8_t> ReadBack(uint64_t offset, uint64_t length, uint64_t* size) {
    static const int fd = ::open(Path().c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    Check(fd >= 0, "the file cannot be read back");
    struct stat st {};
    Check(::fstat(fd, &st) == 0, "the file has no size");
    *size = static_cast<uint64_t>(st.st_size);
    std::vector<uint8_t> bytes(*size > offset ? std::min(length, *size - offset) : 0);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done,
                                  static_cast<off_t>(offset + done));
        Check(n > 0, "the file cannot be read to its end");
        done += static_cast<size_t>(n);
    }
    return bytes;
}

uint32_t Le32(const uint8_t* b) {
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}

// What the file must hold: the samples the recorder took since it was opened.
struct Model {
    bool opened = false;  // a file was made for the current recording
    bool refused = false; // the last open was refused: an empty file
    Recorder::Coding coding = Recorder::Coding::RawUlaw;
    std::vector<int16_t> taken;
    size_t checked = 0; // samples already compared with the file

    bool Wave() const { return coding == Recorder::Coding::Wave16; }
    size_t Width() const { return Wave() ? 2 : 1; }
    uint64_t Start() const { return Wave() ? kHeader : 0; }
    uint64_t Bytes() const { return Start() + taken.size() * Width(); }
};

// The header and the samples not compared yet; all of them when whole is set.
void CheckFile(Model& m, const Recorder& r, bool whole) {
    uint64_t size = 0;
    if (m.refused) {
        ReadBack(0, 0, &size);
        Check(size == 0, "a refused open left bytes");
        return;
    }
    if (!m.opened) {
        return;
    }
    Check(r.Samples() == m.taken.size(), "Samples() is not what the writes took");
    if (whole) {
        m.checked = 0;
    }
    m.checked = std::min(m.checked, m.taken.size());
    const uint64_t from = m.Start() + m.checked * m.Width();
    const std::vector<uint8_t> tail = ReadBack(from, UINT64_MAX, &size);
    Check(size == m.Bytes(), "the file's size is not its samples");
    if (m.Wave()) {
        static const uint8_t fmt[] = {'W', 'A', 'V', 'E', 'f', 'm',  't',  ' ', 16,  0,    0,
                                      0,   1,   0,   1,   0,   0x40, 0x1f, 0,   0,   0x80, 0x3e,
                                      0,   0,   2,   0,   16,  0,    'd',  'a', 't', 'a'};
        uint64_t ignored = 0;
        const std::vector<uint8_t> h = ReadBack(0, kHeader, &ignored);
        Check(std::memcmp(h.data(), "RIFF", 4) == 0, "no RIFF");
        Check(std::memcmp(h.data() + 8, fmt, sizeof fmt) == 0,
              "the format is not 8 kHz 16-bit mono");
        Check(Le32(h.data() + 4) == size - 8, "the RIFF size is not the file's");
        Check(Le32(h.data() + 40) == size - kHeader, "the data size is not the file's");
    }
    // Compared as bytes in one call: a loop here would be most of the run's time.
    const size_t n = m.taken.size() - m.checked;
    if (n == 0) {
        return;
    }
    std::vector<uint8_t> expected(n * m.Width());
    if (m.Wave()) {
        static_assert(std::endian::native == std::endian::little, "WAV data are little-endian");
        std::memcpy(expected.data(), m.taken.data() + m.checked, expected.size());
    } else {
        sim::LinearToUlaw(m.taken.data() + m.checked, expected.data(), n);
    }
    Check(std::memcmp(tail.data(), expected.data(), expected.size()) == 0,
          "a sample differs from the one taken");
    m.checked += n;
}

uint64_t ConsumeLimit(FuzzedDataProvider& in) {
    return in.ConsumeBool() ? UINT64_MAX : in.ConsumeIntegralInRange<uint64_t>(0, 40000);
}

std::vector<int16_t> ConsumeBlock(FuzzedDataProvider& in) {
    const auto n = in.ConsumeIntegralInRange<size_t>(0, 800);
    std::vector<int16_t> x(n);
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: { // from the input
        for (int16_t& s : x) {
            s = static_cast<int16_t>(in.ConsumeIntegral<uint16_t>());
        }
        break;
    }
    case 1: { // a seeded stream
        auto seed = in.ConsumeIntegral<uint32_t>() | 1u;
        for (int16_t& s : x) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            s = static_cast<int16_t>(seed);
        }
        break;
    }
    default: {
        const auto v = in.ConsumeIntegral<int16_t>();
        for (int16_t& s : x) {
            s = v;
        }
        break;
    }
    }
    return x;
}

void Open(FuzzedDataProvider& in, Recorder& r, Model& m) {
    CheckFile(m, r, true); // the last recording, whole, before its file is made again
    Faults f;
    f.limit = ConsumeLimit(in);
    f.shortEvery = in.ConsumeIntegralInRange(0u, 5u);
    f.interruptEvery = in.ConsumeIntegralInRange(0u, 5u);
    f.pwriteFailsAt = in.ConsumeIntegralInRange(0u, 12u);
    f.pwriteStaysFailed = in.ConsumeBool();
    const bool wave = in.ConsumeBool();
    g_faults = f;
    m = Model{};
    m.coding = wave ? Recorder::Coding::Wave16 : Recorder::Coding::RawUlaw;
    const bool ok = r.Open(Path(), m.coding);
    Check(ok == (!wave || f.limit >= kHeader),
          "an open that fits was refused, or one that did not");
    Check(r.IsOpen() == ok, "IsOpen() is not the open's result");
    m.opened = ok;
    m.refused = !ok;
}

void Write(FuzzedDataProvider& in, Recorder& r, Model& m) {
    const std::vector<int16_t> x = ConsumeBlock(in);
    const bool wasOpen = r.IsOpen();
    const uint64_t before = r.Samples();
    const uint64_t size = m.opened ? m.Bytes() : 0;
    g_faults.pwriteFailed = false;
    const bool ok = r.Write(x.data(), static_cast<int>(x.size()));
    const uint64_t kept = r.Samples() - before;
    if (!wasOpen || x.empty()) {
        Check(!ok && kept == 0 && r.IsOpen() == wasOpen, "a write that cannot be took something");
        return;
    }
    Check(kept <= x.size(), "more samples were kept than given");
    Check(ok == (kept == x.size()) && r.IsOpen() == ok, "a write that failed did not end it");
    if (g_faults.pwriteFailed) {
        Check(kept == 0, "a block whose header failed was kept");
    } else {
        const uint64_t room = g_faults.limit > size ? (g_faults.limit - size) / m.Width() : 0;
        Check(kept == std::min<uint64_t>(x.size(), room), "what fitted was not all kept");
    }
    m.taken.insert(m.taken.end(), x.begin(), x.begin() + static_cast<std::ptrdiff_t>(kept));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    Recorder r(&kFuzzIo);
    Model m;
    // Steps past a few hundred find nothing that fewer do not, and each reads the file back.
    for (int step = 0; step < 256 && in.remaining_bytes() > 0; ++step) {
        switch (in.ConsumeIntegralInRange(0, 6)) {
        case 0:
            Open(in, r, m);
            break;
        case 1:
        case 2:
        case 3:
            Write(in, r, m);
            break;
        case 4:
            r.Close();
            Check(!r.IsOpen(), "open after a close");
            break;
        case 5:
            g_faults.limit = ConsumeLimit(in);
            break;
        default: { // as the channel hands a recording on
            Recorder other(std::move(r));
            Check(!r.IsOpen() && r.Samples() == 0, "a moved-from recorder still records");
            r = std::move(other);
            break;
        }
        }
        CheckFile(m, r, false);
    }
    CheckFile(m, r, true);
    return 0;
}
