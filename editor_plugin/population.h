#pragma once
// The population itself, free of any widget: the placement settings as the
// dialog's fields give them, how their texts read, the default area, the
// progress step and the scatter of objects over an area.

#include "editor_plugin/morlextension.h"

#include <cstdint>
#include <string_view>

namespace brennik {

struct PopulationSettings {
    std::int32_t useTerrainHeight;
    std::int32_t alignToSlope;
    std::int32_t useHeightClamp;
    std::int32_t heightClampMin;
    std::int32_t heightClampMax;
    std::int32_t useSlopeClamp;
    std::int32_t slopeClampMin;
    std::int32_t slopeClampMax;
    std::int32_t baseHeight;
    std::int32_t heightVarianceMin;
    std::int32_t heightVarianceMax;
    std::int32_t yawBase;
    std::int32_t yawMin;
    std::int32_t yawMax;
    std::int32_t pitchBase;
    std::int32_t pitchMin;
    std::int32_t pitchMax;
    std::int32_t rollBase;
    std::int32_t rollMin;
    std::int32_t rollMax;
};

// One number field of the dialog: its control id, the object name of its
// edit, how it reads, its limits and what it shows when the dialog opens.
struct NumberField {
    int controlId;
    const char *name;
    std::int32_t PopulationSettings::*field; // null for objectCount
    bool isSigned;
    bool digitsOnly; // the edit takes digits only (and a minus where the limits allow one)
    std::int32_t low;
    std::int32_t high;
    std::int32_t initial;
};

// objectCount first, then the settings' numbers in the dialog's tab order.
extern const NumberField kNumberFields[];
extern const int kNumberFieldCount;

// Reads a number as a dialog edit's integer reading does: leading blanks
// skipped, an optional minus sign when signed, then decimal digits up to the
// first other character. No digits, or a value beyond the 32-bit range of
// the reading, gives 0. An unsigned reading returns its 32-bit pattern.
std::int32_t ReadDialogInt(std::string_view text, bool isSigned);

// Limits v to [low, high], compared as signed 32-bit values.
std::int32_t LimitValue(std::int32_t v, std::int32_t low, std::int32_t high);

// An axis whose two ends are both 0 runs from 0 to 1024.
void ApplyDefaultArea(SelectedArea &area);

// The one step the population hands to StepProgress for that area.
std::int32_t ProgressStep(const SelectedArea &area);

// Makes objectCount placement attempts over the area and has `creator`
// create every accepted one. Terrain height and slope come from `terrain`.
void PopulateArea(const SelectedArea &area, std::int32_t objectCount, std::int32_t n, const PaletteEntry *entries,
                  MorlExtensionHost *host, MorlExtensionData *creator, MorlExtensionData *terrain,
                  const PopulationSettings &settings);

// The plug-in's own generator: the state starts at 1 for each thread after
// the library is loaded and nothing seeds it.
int NextRandom();

} // namespace brennik
