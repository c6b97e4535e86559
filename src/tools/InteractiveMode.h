#pragma once

// What a drag over the picture does: draws a stroke, pans the zoomed picture,
// or nothing beyond the ordinary clicks. The cursor over the picture follows it.
enum class InteractiveMode { Off, Draw, Scroll };
