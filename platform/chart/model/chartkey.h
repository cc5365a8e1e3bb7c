#pragma once

// What a key does to the chart's view, whichever key a shell maps to it (the
// interface declares the keys): zoom in or out about the middle of the range
// shown, scroll it a tenth of its span either way, or end any zoom or scroll.
// Each is a view change like the mouse's (ChartPointer::Key).
namespace vlnoska {

enum class ChartKey {
    ZoomIn,      // the range shown times 0.8 about its middle, as a wheel notch away from the user
    ZoomOut,     // times 1.25, as a notch toward
    ScrollLeft,  // earlier times come into view
    ScrollRight, // later times
    ScrollUp,    // larger displacements
    ScrollDown,  // smaller
    EndZoom,     // back to the axes' range, as a double click
};

} // namespace vlnoska
