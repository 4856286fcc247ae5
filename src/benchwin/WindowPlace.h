// Opens the bench window wholly on the console's screen, beside the console where both fit
// (core/BenchPlacement.h), at the size that shows every column where the screen is wide enough.
#pragma once

class CBenchWindow;
class QWidget;

void PlaceBesideConsole(CBenchWindow& window, QWidget& console);
