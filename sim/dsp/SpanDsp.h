// The one place that includes spandsp; its headers are C and not warning-clean in C++.
#pragma once

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <spandsp.h>
#pragma GCC diagnostic pop
