// Makes Brask's stand-in pictures: plain, neutral pictures of our own that
// show what they stand for. Run once; its output is committed in
// resources/pictures/ and carried from there:
//   build/tools/brask_makepictures resources/pictures
// Each terrain and environment picture shows its name, each tile-set cell
// its number (and the set's short name). Letters come from a small pixel font
// of our own, so the pictures do not depend on the fonts of the machine.
#include "mapviews/terrainnames.h"
#include "resources/picturegen/tilecolors.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <cstdio>

namespace {

// 5x7 glyphs, rows from the top, '#' set.
struct Glyph {
    // Compared after upper-casing the wanted character, so a letter needs just its capital form
    // here.
    char c;
    // drawText reads columns 0 to 4 of all seven strings without checking their length, so a new
    // glyph must have seven full rows of five characters.
    const char *rows[7];
};

// There is no entry for the space or for lower-case letters: glyph() turns lower case into
// capitals, and a character missing here is drawn as a gap.
const Glyph kGlyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
};

// A character outside Latin-1 becomes 0 in toLatin1, which matches no entry, so it ends up as a
// blank like any other unknown one.
const Glyph *glyph(QChar c)
{
    const char wanted = char(c.toUpper().toLatin1());
    for (const Glyph &g : kGlyphs)
        if (g.c == wanted)
            return &g;
    return nullptr; // a blank
}

int textWidth(const QString &text, int scale)
{
    // A character takes five columns and one of spacing, and the spacing after the last one is
    // taken off again: three characters at scale 2 give 3 * 6 * 2 - 2 = 34 pixels. The empty text
    // is handled apart because the formula would give a negative width.
    return text.isEmpty() ? 0 : int(text.size()) * 6 * scale - scale;
}

void drawText(QPainter &p, const QString &text, int x, int y, int scale, const QColor &color)
{
    for (const QChar c : text) {
        if (const Glyph *g = glyph(c))
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[row][col] == '#')
                        p.fillRect(x + col * scale, y + row * scale, scale, scale, color);
        // Moves on for unknown characters too, which is what makes a space visible and keeps the
        // drawn text as wide as textWidth() says.
        x += 6 * scale;
    }
}

// Centred on cx, top at y, with a dark shadow so it reads on any ground.
void drawCentred(QPainter &p, const QString &text, int cx, int y, int scale, const QColor &color)
{
    const int x = cx - textWidth(text, scale) / 2;
    // The shadow grows with the letters, 2 pixels at scale 7, but small text still gets 1, since 2
    // / 3 would round down to no shadow at all.
    const int shadow = std::max(1, scale / 3);
    // The shadow must come first, because the letters are painted over it.
    drawText(p, text, x + shadow, y + shadow, scale, QColor(20, 20, 20));
    drawText(p, text, x, y, scale, color);
}

// The largest scale, up to max, at which text fits width.
int fittingScale(const QString &text, int width, int max)
{
    // Steps down from max until the text fits. Eleven characters in 429 pixels with max 7 need 455
    // at scale 7 and 390 at scale 6, so the result is 6. It stops at 1 even when the text is still
    // too wide, so a very long name can run past the edges.
    int scale = max;
    while (scale > 1 && textWidth(text, scale) > width)
        --scale;
    return scale;
}

quint32 nameHash(const QString &name)
{
    // The FNV-1a scheme, applied to UTF-16 units instead of bytes. The unsigned product wraps at
    // 32 bits, and with no random seed a name keeps its colours and shapes from one run to the
    // next.
    quint32 h = 2166136261u;
    for (const QChar c : name)
        h = (h ^ c.unicode()) * 16777619u;
    return h;
}

bool save(const QImage &image, const QDir &folder, const QString &file)
{
    QImageWriter writer(folder.filePath(file));
    // Tile sets get less JPEG loss than the large pictures, as their cells hold small digits and
    // colours that are compared later. The match is case-sensitive and relies on main()
    // upper-casing the names; PNG files keep the writer's default.
    if (file.endsWith(QLatin1String(".jpg")))
        writer.setQuality(file.contains(QLatin1String("TRNTILE")) ? 90 : 80);
    // A failed write is reported with the writer's own reason and handed back as false, so main()
    // can go on with the other pictures.
    if (!writer.write(image)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(folder.filePath(file)), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

// A landscape: sky, two ranges of hills in the name's colours, the name.
QImage terrainPicture(const QString &name, const QString &group)
{
    const int w = 469, h = 400;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const quint32 hash = nameHash(name);
    // One hue from 0 to 359 colours the whole picture: the hills use it directly, the sky the
    // opposite one, 180 degrees on.
    const int hue = int(hash % 360);
    // The gradient ends at half height; below that its last colour simply continues, which shows
    // in the dips of the far hills.
    QLinearGradient sky(0, 0, 0, h / 2);
    sky.setColorAt(0, QColor::fromHsv((hue + 180) % 360, 60, 200));
    sky.setColorAt(1, QColor::fromHsv((hue + 180) % 360, 25, 235));
    p.fillRect(0, 0, w, h, sky);
    // The far range is drawn first, paler and higher up; the near one then covers its foot with a
    // stronger, darker colour.
    for (int range = 0; range < 2; ++range) {
        const double base = h * (range ? 0.62 : 0.5);
        // Different bits of the hash shift the two ranges, so their outlines don't run in step.
        // The value lies between 0 and 6.27, just under a full turn of the sine.
        const double phase = double((hash >> (8 * range)) % 628) / 100.0;
        QPolygonF hills;
        // Starting at the bottom left corner and ending at the bottom right one closes the shape
        // along the lower edge, so the area under the outline is filled.
        hills << QPointF(0, h);
        for (int x = 0; x <= w; x += 6)
            hills << QPointF(x, base - 28 * std::sin(x / (range ? 47.0 : 71.0) + phase)
                                    - 14 * std::sin(x / 23.0 + 2 * phase));
        hills << QPointF(w, h);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsv(hue, range ? 110 : 70, range ? 150 : 185));
        p.drawPolygon(hills);
    }
    // The letters are built from whole-pixel squares and the border is one pixel wide, so
    // smoothing is switched off to keep both crisp.
    p.setRenderHint(QPainter::Antialiasing, false);
    drawCentred(p, name, w / 2, 150, fittingScale(name, w - 40, 7), Qt::white);
    drawCentred(p, QStringLiteral("TERRAIN - ") + group, w / 2, 230, 2, QColor(240, 240, 240));
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::NoBrush);
    // An outline drawn with a one-pixel pen covers one pixel more than the given width and height;
    // the minus 1 keeps the right and bottom lines inside the image.
    p.drawRect(0, 0, w - 1, h - 1);
    return image;
}

// A sky: its light from top to bottom, a sun or moon, the name.
QImage environmentPicture(const QString &name)
{
    const int w = 469, h = 400;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Both tests are case-sensitive and look for the spelling used here, so a name without either
    // word gets the plain day sky. Night is tested first and wins if a name holds both.
    const bool night = name.contains(QLatin1String("NIGHT"));
    const bool desert = name.contains(QLatin1String("DESSERT"));
    // A number from 0 to 39 taken from the name, which varies the day and desert colours and the
    // place of the sun or moon.
    const int shade = int(nameHash(name) % 40);
    QLinearGradient sky(0, 0, 0, h);
    if (night) {
        sky.setColorAt(0, QColor(10, 14, 40));
        sky.setColorAt(1, QColor(40, 50, 90));
    } else if (desert) {
        sky.setColorAt(0, QColor(200 - shade, 140, 80));
        sky.setColorAt(1, QColor(250, 210 - shade, 150));
    } else {
        sky.setColorAt(0, QColor(60, 110 + shade, 190));
        sky.setColorAt(1, QColor(190, 215, 240 - shade));
    }
    p.fillRect(0, 0, w, h, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(night ? QColor(230, 230, 210) : QColor(255, 240, 170));
    // The centre moves between (360, 80) and (243, 119). At its lowest the disc ends at 119 + 34 =
    // 153, which leaves it clear of the name starting at 170.
    p.drawEllipse(QPointF(360 - shade * 3, 80 + shade), 34, 34);
    p.setRenderHint(QPainter::Antialiasing, false);
    drawCentred(p, name, w / 2, 170, fittingScale(name, w - 40, 6), Qt::white);
    drawCentred(p, QStringLiteral("ENVIRONMENT"), w / 2, 240, 2, QColor(240, 240, 240));
    return image;
}

// 8 by 8 cells of 32 by 32: tile t at column t mod 8, row t div 8, each with
// its number and the set's short name on a colour of its own.
QImage tileSetPicture(int set, const QString &name)
{
    QImage image(256, 256, QImage::Format_RGB32);
    QPainter p(&image);
    // Taken out so that the rest fits a 32 pixel cell: TRNTILE1 is shown as 1.
    const QString shortName = QString(name).remove(QStringLiteral("TRNTILE"));
    for (int t = 0; t < 64; ++t) {
        // Tile 13, for example, is column 5 of row 1, so its cell starts at (160, 32).
        const int x = (t % 8) * 32, y = (t / 8) * 32;
        const QColor background = QColor::fromRgb(picturegen::tileCellColor(set, t));
        p.fillRect(x, y, 32, 32, background);
        // Picks the ink by the brightness of the cell: tile 0 of set 0 has a grey value of 43 and
        // gets light ink, tile 63 of the same set has 196 and gets dark ink.
        const QColor ink = qGray(background.rgb()) < 120 ? QColor(250, 250, 250) : QColor(15, 15, 15);
        const QString number = QString::number(t);
        // The number is 14 pixels high and fills rows 5 to 18 of the cell, the name below it rows
        // 22 to 28, so the two don't touch.
        drawText(p, number, x + 16 - textWidth(number, 2) / 2, y + 5, 2, ink);
        drawText(p, shortName, x + 16 - textWidth(shortName, 1) / 2, y + 22, 1, ink);
    }
    return image;
}

// Rain as slanting streaks, snow as flakes, over a grey sky.
QImage weatherPicture(bool snow)
{
    const int w = 240, h = 180;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, snow ? QColor(170, 180, 195) : QColor(80, 90, 105));
    sky.setColorAt(1, snow ? QColor(235, 238, 242) : QColor(140, 150, 160));
    p.fillRect(0, 0, w, h, sky);
    p.setRenderHint(QPainter::Antialiasing);
    // Fixed start values make the scatter repeatable, and a different one for each kind keeps snow
    // and rain from sharing positions.
    quint32 seed = snow ? 7u : 3u;
    auto next = [&seed](int range) {
        // A linear congruential generator that relies on unsigned wrap-around. The result is taken
        // from the upper 16 bits because the low bits of such a generator repeat after a short
        // cycle.
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(range));
    };
    for (int i = 0; i < 160; ++i) {
        const int x = next(w), y = next(h);
        if (snow) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(x, y), 1.5 + next(3) * 0.5, 1.5 + next(3) * 0.5);
        } else {
            p.setPen(QPen(QColor(200, 210, 230), 1.2));
            // Streaks starting near the lower or left edge run out of the image and are cut off
            // there by the painter.
            p.drawLine(QPointF(x, y), QPointF(x - 4, y + 12));
        }
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    drawCentred(p, snow ? QStringLiteral("SNOW") : QStringLiteral("RAIN"), w / 2, 70, 5,
                snow ? QColor(60, 75, 105) : QColor(Qt::white));
    return image;
}

// The frame the briefing is written into: a dark screen with a title bar and
// a text panel, both left black for the title and the text over them.
QImage briefingPicture()
{
    const int w = 640, h = 536;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, w, h, QColor(28, 32, 30));
    const QColor frame(90, 110, 95);
    p.setPen(QPen(frame, 2));
    // This brush fills both panels that follow with black.
    p.setBrush(Qt::black);
    p.drawRect(20, 20, w - 40, 50);      // title
    p.drawRect(20, 90, w - 40, h - 150); // text
    // The outer frame encloses everything drawn so far; with the black brush still set it would
    // paint over both panels.
    p.setBrush(Qt::NoBrush);
    p.drawRect(4, 4, w - 8, h - 8);
    drawCentred(p, QStringLiteral("MISSION BRIEFING"), w / 2, h - 44, 3, QColor(150, 170, 155));
    return image;
}

// The tree icons of the waypoint lists: a folder, a list, a chosen list.
QImage icon(int kind)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it has to be cleared before the parts around the
    // icon can count as transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Kind 0 is the folder, a tab above a body. Any other number falls through to the sheet of
    // paper, which kind 2 shows in the colours of a chosen list.
    if (kind == 0) {
        p.setPen(QColor(140, 100, 20));
        p.setBrush(QColor(235, 190, 80));
        p.drawRect(1, 3, 6, 2);
        p.drawRect(1, 5, 13, 9);
        return image;
    }
    const bool chosen = kind == 2;
    p.setPen(chosen ? QColor(20, 60, 140) : QColor(90, 90, 90));
    p.setBrush(chosen ? QColor(170, 205, 255) : QColor(250, 250, 250));
    p.drawRect(2, 1, 11, 13);
    p.setPen(Qt::NoPen);
    // Three entries at heights 4, 7 and 10, a square bullet and a bar each, with one free row
    // between them.
    for (int row = 0; row < 3; ++row) {
        p.fillRect(4, 4 + row * 3, 2, 2, chosen ? QColor(200, 40, 40) : QColor(40, 120, 40));
        p.fillRect(7, 4 + row * 3, 4, 2, QColor(80, 80, 80));
    }
    return image;
}

} // namespace

// Returns 0 when all pictures were written, 1 when at least one failed and 2 for a wrong call or a
// missing folder.
int main(int argc, char **argv)
{
    // Qt finds its image format plugins, JPEG among them, through the application's library paths.
    // The core application is enough, since painting on a QImage without Qt fonts needs no window
    // system.
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <pictures folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The folder is not created here, so a mistyped path ends the run before anything is drawn.
    if (!folder.exists()) {
        std::fprintf(stderr, "%s: no such folder\n", argv[1]);
        return 2;
    }
    // Collected with &= and not with &&, so save() is still called after an earlier failure and
    // one run reports all pictures that could not be written.
    bool ok = true;
    const QStringList &terrains = terrain::viewerTerrainNames();
    for (int i = 0; i < terrains.size(); ++i)
        ok &= save(terrainPicture(terrains.at(i), terrain::viewerGroup(i)), folder,
                   QStringLiteral("BILD_%1.jpg").arg(terrains.at(i).toUpper()));
    for (const QString &name : terrain::environmentsWithPicture())
        ok &= save(environmentPicture(name), folder, QStringLiteral("BILD_%1.jpg").arg(name.toUpper()));
    // The position in this list is the set number that tileCellColor() turns into the blue part,
    // so reordering the names changes the colours of the pictures.
    const QStringList &sets = terrain::tileSetNames();
    for (int i = 0; i < sets.size(); ++i)
        ok &= save(tileSetPicture(i, sets.at(i)), folder, QStringLiteral("BILD_%1.jpg").arg(sets.at(i).toUpper()));
    ok &= save(weatherPicture(false), folder, QStringLiteral("BILD_RAIN.jpg"));
    ok &= save(weatherPicture(true), folder, QStringLiteral("BILD_SNOW.jpg"));
    ok &= save(briefingPicture(), folder, QStringLiteral("BILD_BRIEFING.jpg"));
    // In the order of the kinds icon() knows: folder, list, chosen list.
    const char *const icons[] = {"wplist_folder.png", "wplist_list.png", "wplist_list_selected.png"};
    for (int kind = 0; kind < 3; ++kind)
        ok &= save(icon(kind), folder, QLatin1String(icons[kind]));
    return ok ? 0 : 1;
}
