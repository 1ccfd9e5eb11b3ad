#pragma once
// The fonts text is drawn from. fontconfig reads the system's whole configuration (some
// sixty files, then their rules on every font request) the first time any text is laid
// out: the largest part of a launch's cost for text. The platform draws with one face,
// so it gives fontconfig a configuration of its own instead: the system's font folders,
// read from their caches, and the few rules that decide how that face and its fallbacks
// render (the same faces and rendering as the system's configuration gives them).
namespace platform::gfx {

// Makes that configuration fontconfig's current one, before the first font map is made.
// When it finds no "WenQuanYi Micro Hei" face, fontconfig is left to read the system's
// configuration as before. Runs once; later calls do nothing.
void useOwnFontConfiguration();

}  // namespace platform::gfx
