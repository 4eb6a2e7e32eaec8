/*
 * Joins the ten family tables of kernel control rows into one vector in a fixed family order,
 * colour first and tonemapping last, so tests can check every controls struct against the
 * dispatcher's row tables in a single pass.
 */
#include "MP_ControlRows.h"

std::vector<MP_KernelControlRows> MP_AllKernelControlRows()
{
    using Table = std::span<const MP_KernelControlRows> (*)();
    const Table families[] = {MP_ColourControlRows,   MP_ContrastControlRows,
                              MP_DenoiseControlRows,  MP_EffectsControlRows,
                              MP_GeometryControlRows, MP_HdrControlRows,
                              MP_ImageControlRows,    MP_SharpenControlRows,
                              MP_TexturesControlRows, MP_TonemappingControlRows};
    std::vector<MP_KernelControlRows> all;
    for (Table family : families) {
        const std::span<const MP_KernelControlRows> rows = family();
        all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
}
