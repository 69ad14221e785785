#pragma once
// The "AI's" page without widgets: the rows of its table, what "Set sel AIs"
// writes into a selected row, the random bounds' rule and the never block
// "Generate Script" and "Preview Script" write.
//
// How the page uses it:
//  - the table's rows come from eventsTabTexts() (chase.h) on every show of
//    the Events tab;
//  - "Set sel AIs" fills AiValueControls from the check boxes and combos and
//    calls rng::Randomize(), then setAiValues() on the cells of every
//    selected row (the program's generator draws the random stop distance);
//  - picking a bound calls lowerBoundPicked() or upperBoundPicked() and shows
//    the bounds they give;
//  - "Generate Script" and "Preview Script" pass the rows in the table's order
//    to aiAttributeBlock(); an empty list means nothing happens, else the
//    lines go to scripts::appendToScriptFile() ("Generate Script", no
//    question) or scripts::previewThroughFile() ("Preview Script": a fresh
//    preview file, loaded into the editor and deleted).

#include "core/helpers/random.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace generators {

// The value cells of a row, in the table's column order (columns 2 to 8).
enum AiValue { Max, Min, Att, Spawn, Hp, Hide, Unhide };
constexpr int kAiValueCount = 7;
using AiValues = std::array<QString, kAiValueCount>;

struct AiEventRow {
    QString id;
    QString name;
    AiValues values; // blank at first
};

} // namespace generators

// Moved in memory as a list grows, instead of copied row by row.
Q_DECLARE_TYPEINFO(generators::AiEventRow, Q_RELOCATABLE_TYPE);

namespace generators {

// The block: an empty line, "if never then", for every row in order one line
// per non-blank cell (Att, Max, Min, Spawn, HP, Hide, Unhide), each a tab and
// the call, with a tab and "// " and the AI's name after it when description
// is set; then "endif" and an empty line. Empty when no row has a value.
QStringList aiAttributeBlock(const QList<AiEventRow> &rows, bool description);

// The value controls as "Set sel AIs" reads them.
struct AiValueControls {
    std::array<bool, kAiValueCount> armed{}; // the check boxes, in AiValue order
    // The combos' texts for Max, Min, Att, Spawn and HP.
    std::array<QString, 5> texts{QStringLiteral("180"), QStringLiteral("2"), QStringLiteral("80"), QStringLiteral("1"),
                                 QStringLiteral("200")};
    bool randomMin = false; // "Random" checked
    int randomLower = 2;
    int randomUpper = 30;
    bool keepValue = false; // "keep value (merge)"
};

// "Set sel AIs" on one selected row: an armed value gets the combo's text
// without leading blanks ("X" for Hide and Unhide; for Min with "Random" a
// number from the lower to the upper bound, drawn by random(range), which
// gives 0 to range - 1; tests give a seeded one); an unarmed one is blanked
// unless keepValue is set.
void setAiValues(AiValues &cells, const AiValueControls &controls,
                 const std::function<int(int range)> &random = rng::Random);

// The random bounds: picking a lower bound that is not below the upper one
// moves the upper to lower + 1; picking the upper 0 makes it 1, and a lower
// bound that is then not below it becomes upper - 1.
struct RandomBounds {
    int lower;
    int upper;
};
RandomBounds lowerBoundPicked(RandomBounds bounds);
RandomBounds upperBoundPicked(RandomBounds bounds);

} // namespace generators
