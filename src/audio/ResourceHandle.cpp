#include "audio/ResourceHandle.h"

#include "app/core/ResourceIds.h"
#include "audio/clips/BuiltinClips.h"

#include <iterator>

namespace {

const VardexResource kResourceEntries[] = {
    {RT_MUSIC_PCM, IDR_MUSIC_PCM, MusicPcmClip().data(), MusicPcmClip().size()},
    {RT_MUSIC_WAVE, IDR_MUSIC_WAVE, MusicWaveClip().data(), MusicWaveClip().size()},
};
const VardexResourceTable kResources{kResourceEntries, std::size(kResourceEntries)};

} // namespace

HINSTANCE AfxGetResourceHandle() {
    return &kResources;
}
