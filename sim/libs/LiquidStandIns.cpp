// liquid-dsp: the Hilbert transformer of a line's frequency shift.
#include "libs/StandIn.h"

#include <complex>

#include <liquid/liquid.h>

PROBIX_STAND_IN(firhilbf_create, (unsigned int m, float as), (m, as))
PROBIX_STAND_IN(firhilbf_destroy, (firhilbf q), (q))
PROBIX_STAND_IN(firhilbf_r2c_execute, (firhilbf q, float x, liquid_float_complex* y), (q, x, y))
