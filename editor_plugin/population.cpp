/*
 * Scatters objects over a selected area and supplies the pieces the dialog needs around that: the
 * table of number fields, the reading and limiting of their texts, and the default area. A field's
 * text goes through ReadDialogInt, then LimitValue, and ends in a PopulationSettings member that
 * PopulateArea works from. The random choices come from NextRandom, whose state belongs to the
 * calling thread, so the order and number of draws decide the result: an extra draw anywhere
 * shifts the ones after it.
 */
#include "editor_plugin/population.h"

#include <cstdlib>

namespace brennik {

namespace {

using PS = PopulationSettings;

// Trivially destructible on purpose: a thread-local with a destructor would
// keep the loader from unloading the library.
thread_local std::uint32_t randomState = 1;

// The fraction factor: the float nearest to 1/32767.
constexpr float kFraction = 1.0f / 32767.0f;

// Remainder of a non-negative draw; a negative divisor acts like its
// absolute value, as a truncating division gives.
std::int64_t Remainder(int draw, std::int64_t divisor)
{
    // The divisor must not be zero; PopulateArea and Angle test their ranges before they draw. A
    // draw is at most 32767, so a larger divisor leaves it unchanged.
    return static_cast<std::int64_t>(draw) % (divisor < 0 ? -divisor : divisor);
}

// Gives a value from 0 to just below 1. Draw 32767 wraps to 0, the same as draw 0, so the result
// does not reach 1.
double Fraction(int draw)
{
    return static_cast<double>(draw % 32767) * static_cast<double>(kFraction);
}

// base + min, plus a random offset below |max - min| when they differ.
std::int64_t Angle(std::int32_t base, std::int32_t min, std::int32_t max)
{
    // Summed in 64 bits and not wrapped to one turn: base 300, min 0 and max 360 can give 659. The
    // offset stays below the range, so max itself is not drawn.
    std::int64_t angle = static_cast<std::int64_t>(base) + min;
    const std::int64_t range = static_cast<std::int64_t>(max) - min;
    // Equal limits skip the draw, which also avoids a zero divisor in Remainder.
    if (range != 0)
        angle += Remainder(NextRandom(), range);
    return angle;
}

} // namespace

// Rows with digitsOnly false accept free typing in the edit, so ReadDialogInt and LimitValue alone
// bring those texts into range. The yaw limits open at 0 and 360, a full turn, while pitch and
// roll open at 0 and 0 and stay fixed.
const NumberField kNumberFields[] = {
    {1001, "objectCount", nullptr, false, true, 0, 9999, 4},
    {1012, "baseHeight", &PS::baseHeight, true, false, -9999, 9999, 0},
    {1002, "heightVarianceMin", &PS::heightVarianceMin, true, true, -9999, 9999, 0},
    {1003, "heightVarianceMax", &PS::heightVarianceMax, true, true, -9999, 9999, 0},
    {1008, "heightClampMin", &PS::heightClampMin, true, true, -9999, 9999, 0},
    {1019, "heightClampMax", &PS::heightClampMax, true, true, -9999, 9999, 0},
    {1023, "slopeClampMin", &PS::slopeClampMin, true, true, 0, 90, 0},
    {1024, "slopeClampMax", &PS::slopeClampMax, true, true, 0, 90, 0},
    {1009, "yawBase", &PS::yawBase, false, false, 0, 360, 0},
    {1010, "yawMin", &PS::yawMin, false, false, 0, 360, 0},
    {1011, "yawMax", &PS::yawMax, false, false, 0, 360, 360},
    {1013, "pitchBase", &PS::pitchBase, false, false, 0, 360, 0},
    {1014, "pitchMin", &PS::pitchMin, false, false, 0, 360, 0},
    {1015, "pitchMax", &PS::pitchMax, false, false, 0, 360, 0},
    {1016, "rollBase", &PS::rollBase, false, false, 0, 360, 0},
    {1017, "rollMin", &PS::rollMin, false, false, 0, 360, 0},
    {1018, "rollMax", &PS::rollMax, false, false, 0, 360, 0},
};
// The dialog indexes its edits array by this count, so that array has to grow along with the
// table.
const int kNumberFieldCount = static_cast<int>(sizeof kNumberFields / sizeof kNumberFields[0]);

int NextRandom()
{
    // The unsigned arithmetic wraps modulo 2^32 by design. Bits 16 to 30 form the result, 0 to
    // 32767: from state 1 the new state is 2745024 and the first draw is 41.
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

std::int32_t ReadDialogInt(std::string_view text, bool isSigned)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (isSigned && i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    // A negative number may reach one further than a positive one, so "-2147483648" still reads in
    // full.
    const std::int64_t cap = isSigned ? (negative ? 2147483648LL : 2147483647LL) : 4294967295LL;
    std::int64_t value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        digits = true;
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so value never grows past ten times the cap plus nine and
        // cannot overflow 64 bits.
        if (value > cap)
            return 0; // beyond what the reading can hold
    }
    if (!digits)
        return 0;
    if (negative)
        return static_cast<std::int32_t>(-value);
    // An unsigned text above 2147483647 turns negative here: "4294967295" gives -1, which
    // LimitValue then raises to the field's lower limit.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::int32_t LimitValue(std::int32_t v, std::int32_t low, std::int32_t high)
{
    if (v < low)
        return low;
    if (v > high)
        return high;
    return v;
}

// Each axis is decided alone: x from 0 to 500 with y from 0 to 0 keeps its x and gets y from 0 to
// 1024.
void ApplyDefaultArea(SelectedArea &area)
{
    if (area.y0 == 0 && area.y1 == 0)
        area.y1 = 1024;
    if (area.x0 == 0 && area.x1 == 0)
        area.x1 = 1024;
}

std::int32_t ProgressStep(const SelectedArea &area)
{
    const std::int64_t spanX = std::llabs(static_cast<std::int64_t>(area.x1) - area.x0);
    const std::int64_t spanY = std::llabs(static_cast<std::int64_t>(area.y1) - area.y0);
    // Counts cells of 100 by 100 units, with started cells rounded up. An area of 250 by 250 has 3
    // * 3 = 9 cells and a step of 100 / 9 = 11; the default area has 11 * 11 = 121 and a step of
    // 1.
    const std::int64_t cells = ((spanX + 99) / 100) * ((spanY + 99) / 100);
    if (cells >= 100)
        return 1;
    if (cells <= 0)
        return 100;
    return static_cast<std::int32_t>(100 / cells);
}

void PopulateArea(const SelectedArea &area, std::int32_t objectCount, std::int32_t n, const PaletteEntry *entries,
                  MorlExtensionHost *host, MorlExtensionData *creator, MorlExtensionData *terrain,
                  const PopulationSettings &settings)
{
    if (objectCount <= 0 || n <= 0 || !entries || !host || !creator)
        return;
    // The terrain interface is needed only by these two settings; without them it may be null.
    if ((settings.useTerrainHeight || settings.useSlopeClamp) && !terrain)
        return;

    // The area runs from the smaller to the larger corner on each axis.
    const std::int64_t lowX = area.x0 < area.x1 ? area.x0 : area.x1;
    const std::int64_t lowY = area.y0 < area.y1 ? area.y0 : area.y1;
    const std::int64_t spanX = std::llabs(static_cast<std::int64_t>(area.x1) - area.x0);
    const std::int64_t spanY = std::llabs(static_cast<std::int64_t>(area.y1) - area.y0);
    if (spanX == 0 || spanY == 0)
        return; // no room on one axis: nothing to place
    const std::int32_t step = ProgressStep(area);
    const std::int64_t varianceRange =
        static_cast<std::int64_t>(settings.heightVarianceMax) - settings.heightVarianceMin;

    // A rejected attempt is not repeated, so objectCount is an upper bound on the objects created.
    for (std::int32_t attempt = 0; attempt < objectCount; ++attempt) {
        const PaletteEntry &entry = entries[NextRandom() % n];

        float x = static_cast<float>(lowX + Remainder(NextRandom(), spanX));
        x = static_cast<float>(static_cast<double>(x) + Fraction(NextRandom()));
        float y = static_cast<float>(lowY + Remainder(NextRandom(), spanY));
        y = static_cast<float>(static_cast<double>(y) + Fraction(NextRandom()));

        const double base = settings.useTerrainHeight ? static_cast<double>(terrain->GetTerrainHeight(x, y))
                                                      : static_cast<double>(settings.baseHeight);
        // The lower variance limit is added even when both limits are equal. With limits -2 and 3
        // the range is 5, so the height runs from base - 2 to just below base + 3.
        float height = static_cast<float>(base + settings.heightVarianceMin);
        if (varianceRange != 0) {
            const float whole = static_cast<float>(Remainder(NextRandom(), varianceRange));
            const double fraction = Fraction(NextRandom());
            height = static_cast<float>((fraction + whole) + height);
        }

        // A bound itself passes, and so does a value that is not a number.
        if (settings.useHeightClamp) {
            if (height > static_cast<double>(settings.heightClampMax))
                continue;
            if (height < static_cast<double>(settings.heightClampMin))
                continue;
        }
        if (settings.useSlopeClamp) {
            const double slope = terrain->GetTerrainSlope(x, y);
            if (slope > settings.slopeClampMax)
                continue;
            if (slope < settings.slopeClampMin)
                continue;
        }

        const std::int64_t yaw = Angle(settings.yawBase, settings.yawMin, settings.yawMax);
        const std::int64_t pitch = Angle(settings.pitchBase, settings.pitchMin, settings.pitchMax);
        const std::int64_t roll = Angle(settings.rollBase, settings.rollMin, settings.rollMax);
        // Height goes between the two ground coordinates, unlike in the terrain queries above,
        // which take x and y side by side.
        creator->CreateObject(entry.keyA, entry.name, entry.keyB, x, height, y, static_cast<float>(yaw),
                              static_cast<float>(pitch), static_cast<float>(roll));
    }
    // Reported once per call, after all attempts and even if every one was rejected; the early
    // returns above report nothing.
    host->StepProgress(step);
}

} // namespace brennik
