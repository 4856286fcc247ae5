// libsoxr: resampling.
#include "libs/StandIn.h"

#include <soxr.h>

// Passes the card library's resampling calls on to libsoxr with their arguments unchanged. The
// first call loads the signal libraries if nothing has yet; after that a call costs one atomic
// load and an indirect call. The structs that the spec functions return by value come back as the
// library fills them.
PROBIX_STAND_IN(soxr_create,
                (double input_rate, double output_rate, unsigned num_channels, soxr_error_t* error,
                 soxr_io_spec_t const* io_spec, soxr_quality_spec_t const* quality_spec,
                 soxr_runtime_spec_t const* runtime_spec),
                (input_rate, output_rate, num_channels, error, io_spec, quality_spec, runtime_spec))
PROBIX_STAND_IN(soxr_delete, (soxr_t resampler), (resampler))
PROBIX_STAND_IN(soxr_io_spec, (soxr_datatype_t itype, soxr_datatype_t otype), (itype, otype))
PROBIX_STAND_IN(soxr_process,
                (soxr_t resampler, soxr_in_t in, size_t ilen, size_t* idone, soxr_out_t out,
                 size_t olen, size_t* odone),
                (resampler, in, ilen, idone, out, olen, odone))
PROBIX_STAND_IN(soxr_quality_spec, (unsigned long recipe, unsigned long flags), (recipe, flags))
PROBIX_STAND_IN(soxr_runtime_spec, (unsigned num_threads), (num_threads))
