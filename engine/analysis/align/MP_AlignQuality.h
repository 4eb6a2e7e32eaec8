// Alignment quality preset: the search parameters the alignment functions
// read, chosen by MP_SetAlignQuality (0 fast .. 3 thorough).
#pragma once

#include <cstdint>

struct SAlignQuality {
    int32_t quality;
    float scroll_radius;            // translation search radius, share of the mean side
    int32_t scroll_abtastrate;      // translation samples per side
    int32_t scroll_patience;        // translation: rows without gain (x2)
    int32_t scroll_innerpatience;   // translation: candidates without gain (x2)
    float zoom_percent;             // largest scale change
    int32_t zoom_steps;             // scale steps per direction
    int32_t zoom_centersteps;       // centre candidates per half side
    int32_t zoom_abtastrate;        // zoomed matcher samples per side
    float rotate_maxangle;          // degrees
    int32_t rotate_anglesteps;      // angle steps per direction
    int32_t rotate_centersteps;     // centre candidates per half side
    int32_t rotate_abtastrate;      // rotated matcher samples per side
    int32_t mesh_patience;          // rows without gain before a mesh point's search ends
    int32_t max_passes;             // series alignment rounds with refinement on
    float min_pass_gain;            // least summed improvement for a further round
    int32_t drop_unimproved;        // series alignment: drop exposures without success
    float min_match;                // least final match accepted
    float min_gain;                 // least improvement accepted
    float done_match;               // already aligned / stop searching
    int32_t matcher_abtastrate;     // sampling rate of the rotated and zoomed matchers
    float rotate_zoom_reserved[2];  // read by the rotation and zoom alignments, always 0
    float zoom_reserved;            // read by the zoom alignment, always 0
};

// Sets the preset of quality q (outside 0..3: 1) and, with the timing log
// on, prints it to standard output.
void MP_SetAlignQuality(int32_t q);
// The current preset (quality 1 until the first MP_SetAlignQuality).
const SAlignQuality& MP_GetAlignQuality();
