// The program's resource table: the card library finds the built-in clips in it by type
// (in any case, as resource types are compared) and id, and nothing under another pair.
#include "app/core/ResourceIds.h"
#include "audio/ResourceHandle.h"
#include "audio/clips/BuiltinClips.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ConsoleResources, TableFindsTheClipsByTypeAndId) {
    struct Case {
        const char* type;
        unsigned id;
        const uint8_t* data; // nullptr: not found
        size_t size;
    };
    const Case cases[] = {
        {"PCM", 134, MusicPcmClip().data(), 2849228},
        {"pcm", 134, MusicPcmClip().data(), 2849228},
        {"WAVE", 136, MusicWaveClip().data(), 1989900},
        {"Wave", 136, MusicWaveClip().data(), 1989900},
        {"PCM", 136, nullptr, 0},
        {"WAVE", 134, nullptr, 0},
        {"PCM", 135, nullptr, 0},
        {"PCMX", 134, nullptr, 0},
        {"WAV", 136, nullptr, 0},
        {"", 134, nullptr, 0},
    };
    HINSTANCE module = AfxGetResourceHandle();
    ASSERT_NE(module, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.id));
        const VardexResource* r = FindVardexResource(module, c.type, c.id);
        if (c.data == nullptr) {
            EXPECT_EQ(r, nullptr);
            continue;
        }
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->data, c.data);
        EXPECT_EQ(r->size, c.size);
    }
}

} // namespace
