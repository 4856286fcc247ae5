/*
 * Rebuilds a WAVE file around IMA ADPCM blocks that are already coded. The input's chunks are
 * located and its format fields checked, then a new 60-byte header is written and the blocks are
 * copied unchanged, except that the last one is cut short. Anything unexpected in the input gives
 * an empty result before output starts.
 */
#include "ImaWave.h"

#include <cstring>
#include <string_view>

namespace clipgen {

namespace {

constexpr uint16_t kFormatImaAdpcm = 0x0011;
constexpr uint32_t kRate = 8000;
constexpr uint16_t kBlockAlign = 256;
constexpr uint16_t kSamplesPerBlock = 505;
constexpr uint32_t kHeaderBytes = 60;

// RIFF numbers are little-endian; building them from bytes works at any alignment. Callers must
// make sure the bytes exist.
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 |
           uint32_t{b[at + 3]} << 24;
}

uint16_t Get16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

struct Out {
    std::vector<uint8_t> bytes;

    void Tag(std::string_view id) { bytes.insert(bytes.end(), id.begin(), id.end()); }
    void U16(uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
};

// Where a chunk's payload starts and how long it is; found false when absent.
struct Chunk {
    bool found = false;
    size_t at = 0;
    uint32_t size = 0;
};

Chunk FindChunk(const std::vector<uint8_t>& b, std::string_view id) {
    for (size_t pos = 12; pos + 8 <= b.size();) {
        const uint32_t size = Get32(b, pos + 4);
        if (std::memcmp(b.data() + pos, id.data(), 4) == 0) {
            // A chunk that claims more bytes than the file holds counts as absent, so a found
            // payload lies wholly inside the buffer.
            if (pos + 8 + size > b.size()) {
                return {};
            }
            return {true, pos + 8, size};
        }
        // Chunks start on even offsets: a 5-byte payload takes 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    return {};
}

} // namespace

uint32_t ImaBlockBytes(uint32_t samples) {
    // 505 samples need 63 words, so 256 bytes; 404 need 51 words, so 208 bytes.
    return 4 + 4 * ((samples - 1 + 7) / 8);
}

std::vector<uint8_t> ImaWaveWithShortLastBlock(const std::vector<uint8_t>& in, uint32_t samples) {
    if (samples == 0 || in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) != 0 ||
        std::memcmp(in.data() + 8, "WAVE", 4) != 0) {
        return {};
    }
    const Chunk fmt = FindChunk(in, "fmt ");
    const Chunk data = FindChunk(in, "data");
    // The size test comes before the reads, as the last field read ends at byte 20 of the payload.
    if (!fmt.found || !data.found || fmt.size < 20 || Get16(in, fmt.at) != kFormatImaAdpcm ||
        Get16(in, fmt.at + 2) != 1 || Get32(in, fmt.at + 4) != kRate ||
        Get16(in, fmt.at + 12) != kBlockAlign || Get16(in, fmt.at + 18) != kSamplesPerBlock) {
        return {};
    }
    // Subtracting 1 keeps the last block from being empty: 505 samples give 0 full blocks and a
    // last one of 505. For 3925264 samples it is 7772 full blocks and 404 left over.
    const uint32_t fullBlocks = (samples - 1) / kSamplesPerBlock;
    const uint32_t lastBlockBytes = ImaBlockBytes(samples - fullBlocks * kSamplesPerBlock);
    const uint32_t dataBytes = fullBlocks * kBlockAlign + lastBlockBytes;
    if (data.size < (fullBlocks + 1) * kBlockAlign) {
        return {};
    }

    Out out;
    out.bytes.reserve(kHeaderBytes + dataBytes);
    out.Tag("RIFF");
    // The RIFF size leaves out its own 8-byte tag and size.
    out.U32(kHeaderBytes - 8 + dataBytes);
    out.Tag("WAVE");
    out.Tag("fmt ");
    out.U32(20);
    out.U16(kFormatImaAdpcm);
    out.U16(1);
    out.U32(kRate);
    // Multiplying first keeps the precision: 2048000 / 505 gives 4055 bytes a second.
    out.U32(kRate * kBlockAlign / kSamplesPerBlock);
    out.U16(kBlockAlign);
    out.U16(4);
    out.U16(2);
    out.U16(kSamplesPerBlock);
    out.Tag("fact");
    out.U32(4);
    out.U32(samples);
    out.Tag("data");
    out.U32(dataBytes);
    // A block's first bytes decode on their own, so cutting the padded last block keeps its
    // header and the nibbles of the samples it really holds.
    const auto* blocks = in.data() + data.at;
    out.bytes.insert(out.bytes.end(), blocks, blocks + dataBytes);
    // A member isn't moved implicitly on return, so without std::move the vector would be copied.
    return std::move(out.bytes);
}

} // namespace clipgen
