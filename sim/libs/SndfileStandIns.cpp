// libsndfile: the sound files the card plays and the audio it is handed.
#include "libs/StandIn.h"

#include <sndfile.h>

PROBIX_STAND_IN(sf_close, (SNDFILE * sndfile), (sndfile))
PROBIX_STAND_IN(sf_error, (SNDFILE * sndfile), (sndfile))
PROBIX_STAND_IN(sf_open_fd, (int fd, int mode, SF_INFO* sfinfo, int close_desc),
                (fd, mode, sfinfo, close_desc))
PROBIX_STAND_IN(sf_open_virtual,
                (SF_VIRTUAL_IO * sfvirtual, int mode, SF_INFO* sfinfo, void* user_data),
                (sfvirtual, mode, sfinfo, user_data))
PROBIX_STAND_IN(sf_readf_float, (SNDFILE * sndfile, float* ptr, sf_count_t frames),
                (sndfile, ptr, frames))
PROBIX_STAND_IN(sf_strerror, (SNDFILE * sndfile), (sndfile))
