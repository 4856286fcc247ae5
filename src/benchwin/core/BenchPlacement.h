// Where the bench window opens: wholly on the console's screen; beside the console where both
// fit at the bench's full width, else above or below it (shorter if need be), and only where
// even that leaves too little height, over the console's bottom edge. The console moves only
// when it stands where the bench cannot have the room it needs.
#pragma once

#include "benchwin/core/Box.h"

struct BenchPlacementInput {
    Box screen;        // the console's screen, less the desktop's panels
    Box console;       // the console's frame
    int width = 0;     // the bench window's frame with every column in view
    int height = 0;    // ... and every row, up to the rows it shows at most
    int minHeight = 0; // the frame that still shows its header, two rows and its status line
    int gap = 0;       // between the two frames
};

struct BenchPlacement {
    Box console; // the console's frame, moved or not
    Box bench;
};

BenchPlacement PlaceBench(const BenchPlacementInput& in);
