#include "export_zul/zulexport.h"

#include "core/document/xmldocument.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"
#include "export_zul/zulencodings.h"
#include "export_zul/zulheightoffsets.h"
#include "export_zul/zulscript.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zul {

namespace {

// A field of the older editor's file is one line; it knows no escapes.
QString oneLine(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String(" "));
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + oneLine(text) + QLatin1Char('"');
}

QString withoutLast(const QString &text, qsizetype n)
{
    return text.left(std::max<qsizetype>(0, text.size() - n));
}

QStringList words(const QString &text)
{
    QStringList result;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && text[i].unicode() <= 32)
            ++i;
        const qsizetype start = i;
        while (i < n && text[i].unicode() > 32)
            ++i;
        if (i > start)
            result.append(text.mid(start, i - start));
    }
    return result;
}

bool readWholeNumber(const QString &text, qint64 &value)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    if (i == text.size() || text.size() > 18)
        return false;
    for (qsizetype j = i; j < text.size(); ++j)
        if (text[j] < QLatin1Char('0') || text[j] > QLatin1Char('9'))
            return false;
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok;
}

enum class Kind { Ai, Lfp, Object };

struct AttributeBit {
    const char *word;
    int bit;
    bool ai, lfp, object;
};

const AttributeBit kAttributeBits[] = {
    {"BLIND", 1, true, false, false},
    {"ACTIVE", 16384, true, false, false},
    {"COWARD", 65536, true, false, false},
    {"HOVER", 131072, false, false, true},
    {"INDESTRUCTABLE", 2097152, true, false, true},
    {"REFLECTIVE", 8388608, false, true, true},
    {"NOSHADOW", 16777216, false, true, true},
};

Kind kindOf(QLatin1StringView name, bool &exported)
{
    exported = true;
    if (name == QLatin1String("AI"))
        return Kind::Ai;
    if (name == QLatin1String("LFP"))
        return Kind::Lfp;
    static const char *const objects[] = {"STATIC", "DYNAMIC", "VEHICLE", "MARKER", "SND_MARKER", "EFFECT"};
    for (const char *object : objects)
        if (name == QLatin1String(object))
            return Kind::Object;
    exported = false;
    return Kind::Object;
}

const QString kOutOfRange = QStringLiteral(
    "%1: %2 %3 is out of range; the ZUL mission file holds coordinates from -32767.99998 to 32767.99998.");

class Walk {
public:
    Walk(const QStringList &script, bool hasScript)
    {
        if (hasScript)
            renumbering = ScriptRenumbering(script);
    }

    bool general(const XmlNode &root);
    void waypointList(const XmlNode &node);
    void group(const XmlNode &node);
    bool item(const XmlNode &node, Kind kind);
    bool tiles(const XmlNode &terrainTiles, const ExportProgress &progress);
    QStringList finishHead();

    QStringList head;
    QStringList body;
    QStringList idRows;
    QString error;
    ScriptRenumbering renumbering;
    int running = 0;

private:
    bool stop(const QString &message)
    {
        error = message;
        return false;
    }
    bool fixed(const QString &label, const QString &element, const QString &text, double value)
    {
        return fitsFixed(value) || stop(kOutOfRange.arg(label, element, oneLine(text)));
    }

    int m_nextWaypoint = 1;
    int m_nextGroup = 3;
    bool m_firstGroup = true;
    // Member word -> group number, and -> (list number, 1-based place): the
    // first group or list met that names it.
    QHash<QString, int> m_groupOf;
    QHash<QString, std::pair<int, int>> m_waypointOf;

    // General values kept for the head's second part.
    QString m_sunset, m_startTime, m_minutesPerDay, m_viewX, m_viewY, m_wind;
    bool m_hasTiles = false;
    QString m_tileSet;
};

bool Walk::general(const XmlNode &root)
{
    const XmlNode terrain = root.findChild(QStringLiteral("TERRAIN"));
    const auto value = [&](const char *name) { return terrain.findChildText(QLatin1String(name)); };

    const XmlNode tiles = root.findChild(QStringLiteral("TERRAIN_TILES"));
    m_hasTiles = !tiles.isNull();
    if (m_hasTiles)
        m_tileSet = withoutLast(tiles.findChildText(QStringLiteral("TILESET")), 4);

    const QString timeOfDay = value("TIME_OF_DAY");
    if (!startTime(timeOfDay, m_startTime))
        return stop(QStringLiteral("TERRAIN: TIME_OF_DAY \"%1\" does not start with a hexadecimal hour.")
                        .arg(oneLine(timeOfDay)));
    const QString rate = value("TIME_OF_DAY_RATE");
    if (!minutesPerDay(rate, m_minutesPerDay))
        return stop(QStringLiteral("TERRAIN: TIME_OF_DAY_RATE \"%1\" is not a hexadecimal number.").arg(oneLine(rate)));

    m_sunset = withoutLast(value("ENVIRONMENT_FILE"), 4);
    m_wind = wholeNumber(value("SKY_SPEED"));
    m_viewX = m_viewY = QStringLiteral("0");
    if (const XmlNode view = root.findChild(QStringLiteral("GUI_VIEW"))) {
        const XmlNode camera = view.findChild(QStringLiteral("CAMERA")).findChild(QStringLiteral("POSITION"));
        if (const XmlNode x = camera.findChild(QStringLiteral("X")))
            m_viewX = wholeNumber(x.text(), 256);
        if (const XmlNode y = camera.findChild(QStringLiteral("Y")))
            m_viewY = wholeNumber(y.text(), 256);
    }

    double fogDistance = 0;
    if (!readNumber(value("FOG_DISTANCE"), fogDistance))
        fogDistance = 0;
    const QString fogLevel = wholeText(std::round(fogDistance) * 65536.0);

    head << QString() << QString() << QStringLiteral("begin general_information") << QStringLiteral("  file_version 2")
         << QStringLiteral("  name ") + quoted(root.findChildText(QStringLiteral("MISSION_NAME")))
         << QStringLiteral("  designer ") + quoted(root.findChildText(QStringLiteral("DESIGNER_NAME")))
         << QStringLiteral("  terrain ") + oneLine(withoutLast(value("TERRAIN_FILE"), 4))
         << QStringLiteral("  attrib 16777287") << QStringLiteral("  arty 0")
         << QStringLiteral("  water_level ") + wholeNumber(value("WATER_LEVEL"), 2)
         << QStringLiteral("  water_color ") + RGB_To_Number(value("WATER_COLOR"))
         << QStringLiteral("  murk ") + wholeNumber(value("WATER_MURK")) << QStringLiteral("  fog_level ") + fogLevel
         << QStringLiteral("  fog_color ") + RGB_To_Number(value("FOG_COLOR"));
    return true;
}

QStringList Walk::finishHead()
{
    QStringList rest;
    rest << QStringLiteral("  num_items ") + QString::number(running) << QStringLiteral("  sunset ") + oneLine(m_sunset)
         << QStringLiteral("  start_time ") + m_startTime << QStringLiteral("  minutes_per_day ") + m_minutesPerDay
         << QStringLiteral("  viewx ") + m_viewX << QStringLiteral("  viewy ") + m_viewY
         << QStringLiteral("  viewzoom 0.003000");
    if (m_hasTiles)
        rest << QStringLiteral("  terrain_tile_tga ") + oneLine(m_tileSet);
    rest << QStringLiteral("  wind ") + m_wind + QStringLiteral(" 0") << QStringLiteral("  map_zoom 0.2")
         << QStringLiteral("end general_information") << QString();
    return rest;
}

void Walk::waypointList(const XmlNode &node)
{
    const int number = m_nextWaypoint++;
    body << QStringLiteral("begin waypoint ") + QString::number(number)
         << QStringLiteral("  description ") + quoted(node.findChildText(QStringLiteral("NAME")));
    if (!node.hasChild(QStringLiteral("ATTRIBUTES")))
        body << QStringLiteral("  attrib 1");
    body << QStringLiteral("end waypoint") << QString();
    const QStringList members = words(node.findChildText(QStringLiteral("MEMBERS")));
    for (int place = 0; place < members.size(); ++place)
        if (!m_waypointOf.contains(members[place]))
            m_waypointOf.insert(members[place], {number, place + 1});
}

void Walk::group(const XmlNode &node)
{
    if (m_firstGroup) {
        m_firstGroup = false;
        body << QStringLiteral("begin group 1") << QStringLiteral("  description \"Players Green\"")
             << QStringLiteral("end group") << QString() << QStringLiteral("begin group 2")
             << QStringLiteral("  description \"Players Red\"") << QStringLiteral("end group") << QString();
    }
    const int number = m_nextGroup++;
    body << QStringLiteral("begin group ") + QString::number(number)
         << QStringLiteral("  description ") + quoted(node.findChildText(QStringLiteral("NAME")))
         << QStringLiteral("end group") << QString();
    for (const QString &member : words(node.findChildText(QStringLiteral("MEMBERS"))))
        if (!m_groupOf.contains(member))
            m_groupOf.insert(member, number);
}

bool Walk::item(const XmlNode &node, Kind kind)
{
    const QString id = node.findChildText(QStringLiteral("ID"));
    const QString typeId = node.findChildText(QStringLiteral("TYPE_ID"));
    const QString name = node.findChildText(QStringLiteral("NAME"));
    const QString label = node.nodeName() + QLatin1Char(' ') + oneLine(id);
    const int n = running;
    const QString newId = QString::number(n + 1);

    body << QStringLiteral("begin item ") + QString::number(n) << QStringLiteral("  type_id ") + oneLine(typeId)
         << QStringLiteral("  name ") + quoted(name)
         << QStringLiteral("  iai_name ")
                + quoted(node.findChildText(QStringLiteral("DESCRIPTION")) + QLatin1Char(',') + id);
    if (kind == Kind::Object) {
        if (const XmlNode aip = node.findChild(QStringLiteral("AIP"))) {
            const QString text = aip.text();
            const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
            body << QStringLiteral("  ai_textfile ") + quoted((dot >= 0 ? text.left(dot) : text).toLower());
        }
    }
    body << QStringLiteral("  id ") + newId;
    renumbering.ID_REPLACE(n, id);
    idRows << QLatin1Char('\t') + newId + QLatin1Char('\t') + oneLine(id) + QLatin1Char('\t') + oneLine(name);

    // Position: the older editor's x is the project's Z, its y the negated X,
    // its height the project's Y.
    const XmlNode position = node.findChild(QStringLiteral("POSITION"));
    const XmlNode px = position.findChild(QStringLiteral("X"));
    const XmlNode py = position.findChild(QStringLiteral("Y"));
    const XmlNode pz = position.findChild(QStringLiteral("Z"));
    const float offset = kind == Kind::Lfp      ? lfpHeightOffset(typeId)
                         : kind == Kind::Object ? objectHeightOffset(typeId)
                                                : 0.0f;
    const double x = pz ? fixedCoordinate(pz.text()) : 0;
    const double y = px ? fixedCoordinate(px.text()) : 0;
    const QString heightText = py ? py.text() : QStringLiteral("0");
    const double z = kind == Kind::Ai ? fixedCoordinate(heightText) : fixedHeight(heightText, offset);
    if (!fixed(label, QStringLiteral("POSITION/Z"), pz.text(), x)
        || !fixed(label, QStringLiteral("POSITION/X"), px.text(), y)
        || !fixed(label, QStringLiteral("POSITION/Y"), heightText, z))
        return false;
    body << QStringLiteral("  position ") + wholeText(x) + QLatin1Char(' ') + wholeText(-y) + QLatin1Char(' ')
                + wholeText(z);

    QString facing = QStringLiteral("90");
    if (const XmlNode theta = position.findChild(QStringLiteral("THETA"))) {
        if (!facingFromTheta(theta.text(), facing))
            return stop(QStringLiteral("%1: POSITION/THETA \"%2\" is not a number.").arg(label, oneLine(theta.text())));
    }
    const XmlNode phi = position.findChild(QStringLiteral("PHI"));
    const XmlNode omega = position.findChild(QStringLiteral("OMEGA"));
    body << QStringLiteral("  facing ") + facing + QLatin1Char(' ')
                + (phi ? wholeNumber(phi.text()) : QStringLiteral("0")) + QLatin1Char(' ')
                + (omega ? wholeNumber(omega.text()) : QStringLiteral("0"));

    const QStringList attributes = words(node.findChildText(QStringLiteral("ATTRIBUTES")));
    int bits = 0;
    for (const AttributeBit &b : kAttributeBits) {
        const bool applies = kind == Kind::Ai ? b.ai : kind == Kind::Lfp ? b.lfp : b.object;
        if (applies && attributes.contains(QLatin1String(b.word)))
            bits += b.bit;
    }
    const QString bitLine = bits ? QStringLiteral("  bmsi_attributes ") + QString::number(bits) : QString();
    const int group = m_groupOf.value(id, 0);
    const QString groupLine = group ? QStringLiteral("  group_id ") + QString::number(group) : QString();
    const XmlNode team = node.findChild(QStringLiteral("TEAM"));

    if (kind == Kind::Ai) {
        if (!bitLine.isEmpty())
            body << bitLine;
        if (!groupLine.isEmpty())
            body << groupLine;
        if (team)
            body << QStringLiteral("  team ") + oneLine(team.text());
        if (const XmlNode alert = node.findChild(QStringLiteral("ALERT_STATE")))
            body << QStringLiteral("  alert_state ") + oneLine(alert.text());
        body << QStringLiteral("  waccuracy1 ") + oneLine(node.findChildText(QStringLiteral("ACCURACY1")))
             << QStringLiteral("  waccuracy2 ") + oneLine(node.findChildText(QStringLiteral("ACCURACY2")));
        if (node.hasChild(QStringLiteral("SPAWN")))
            body << QStringLiteral("  movetimer 28");
        body << QStringLiteral("  shoottimer ") + oneLine(node.findChildText(QStringLiteral("FIRE_TIMER")))
             << QStringLiteral("  max_attack_distance ") + oneLine(node.findChildText(QStringLiteral("MAX_ATTACK")))
             << QStringLiteral("  edistances ") + oneLine(node.findChildText(QStringLiteral("MIN_ATTACK")))
                    + QLatin1Char(' ') + oneLine(node.findChildText(QStringLiteral("VISION_RANGE")))
             << QStringLiteral("end item ") << QString();
        ++running;
        return true;
    }

    if (team)
        body << QStringLiteral("  team ") + oneLine(team.text());
    if (typeId == QLatin1String("6005")) {
        const auto list = m_waypointOf.constFind(id);
        if (list != m_waypointOf.constEnd()) {
            body << QStringLiteral("  waypoint_id ") + QString::number(list->first);
            if (kind == Kind::Object)
                body << QStringLiteral("  wpnumber ") + QString::number(list->second);
        }
    }
    if (!bitLine.isEmpty())
        body << bitLine;
    if (!groupLine.isEmpty())
        body << groupLine;
    if (const XmlNode radius = node.findChild(QStringLiteral("RADIUS"))) {
        double value = 0;
        if (!readNumber(radius.text(), value))
            return stop(QStringLiteral("%1: RADIUS \"%2\" is not a number.").arg(label, oneLine(radius.text())));
        body << QStringLiteral("  wpdistance ") + wholeText(value);
    }
    if (position.hasChild(QStringLiteral("ABSOLUTE")))
        body << QStringLiteral("  height_lock 1");
    if (const XmlNode lfpGroup = node.findChild(QStringLiteral("LFP_GROUP")))
        body << QStringLiteral("  lfp_group ") + oneLine(lfpGroup.text());
    if (attributes.contains(QLatin1String("NORADAR")))
        body << QStringLiteral("  color_override 12");
    body << QStringLiteral("end item ") << QString();
    ++running;
    return true;
}

// "<x> <z> <rotation> <tile>", taken apart by position as the older editor's
// importer expects: x before the first blank, the tile number in the last two
// characters, the rotation code just before the last blank, z between.
bool Walk::tiles(const XmlNode &terrainTiles, const ExportProgress &progress)
{
    int counter = 0;
    int index = 0;
    for (XmlNode tile = terrainTiles.firstChild(); tile; tile = tile.nextSibling(), ++index) {
        if (progress)
            progress(index, false);
        if (QLatin1StringView(tile.raw().name()) != QLatin1String("TILE"))
            continue;
        const QString text = tile.text();
        const QString label = QStringLiteral("TERRAIN_TILES: TILE \"%1\"").arg(oneLine(text));
        const qsizetype first = text.indexOf(QLatin1Char(' '));
        const qsizetype last = text.lastIndexOf(QLatin1Char(' '));
        const bool shaped = first > 0 && last >= 2 && text[last - 2] == QLatin1Char(' ')
                            && text[last - 1] != QLatin1Char(' ') && last - 2 > first + 1;
        double tileX = 0, tileZ = 0;
        qint64 tileKind = 0;
        QString kindText = text.right(2);
        if (kindText.startsWith(QLatin1Char(' ')))
            kindText.remove(0, 1);
        if (!shaped || !readNumber(text.left(first), tileX)
            || !readNumber(text.mid(first + 1, last - 2 - first - 1), tileZ) || !readWholeNumber(kindText, tileKind))
            return stop(label + QStringLiteral(" is not a map tile (x, z, rotation and tile number)."));
        const double x = fixedCoordinate(QString::number(tileZ + 8, 'f', 6));
        const double y = fixedCoordinate(QString::number(tileX + 8, 'f', 6));
        if (!fixed(label, QStringLiteral("z"), text.mid(first + 1, last - 2 - first - 1), x)
            || !fixed(label, QStringLiteral("x"), text.left(first), y))
            return false;
        QString rotation = text.mid(last - 1, 1);
        if (rotation == QLatin1String("7"))
            rotation = QStringLiteral("4");
        else if (rotation == QLatin1String("4"))
            rotation = QStringLiteral("7");
        const int n = running;
        body << QStringLiteral("begin item ") + QString::number(n)
             << QStringLiteral("  type_id ") + QString::number(tileKind + 3) << QStringLiteral("  name \"MapTile\"")
             << QStringLiteral("  id ") + QString::number(n + 1)
             << QStringLiteral("  position ") + wholeText(x) + QLatin1Char(' ') + wholeText(-y) + QStringLiteral(" 0")
             << QStringLiteral("  extra_val1 ") + oneLine(rotation)
             << QStringLiteral("  extra_val2 ") + QString::number(counter) << QStringLiteral("  extra_val3 0")
             << QStringLiteral("  extra_val4 0") << QStringLiteral("  extra_val5 0")
             << QStringLiteral("  extra_bheight ") + kindText << QStringLiteral("end item ") << QString();
        ++running;
        ++counter;
    }
    return true;
}

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

} // namespace

QString stampText(const QDateTime &moment)
{
    return QLocale::system().toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + moment.time().toString(QStringLiteral("HH:mm:ss"));
}

bool loadMapScript(const QString &projectPath, QStringList &lines, bool &present, QString &error)
{
    lines.clear();
    present = false;
    const QString script = paths::sideFile(projectPath, QStringLiteral("zrc"));
    if (!QFileInfo(script).isFile())
        return true;
    if (!textfile::readLines(script, lines, &error))
        return false;
    present = true;
    return true;
}

bool buildExport(const XmlNode &root, const QString &title, const QString &stamp, const QStringList &script,
                 bool hasScript, ExportFiles &files, QString &error, const ExportProgress &progress)
{
    Walk walk(script, hasScript);
    walk.head << QStringLiteral("// mission metafile, saved on ") + stamp + QStringLiteral(",   by ") + title;
    if (!walk.general(root)) {
        error = walk.error;
        return false;
    }

    int index = 0;
    for (XmlNode child = root.firstChild(); child; child = child.nextSibling(), ++index) {
        if (progress)
            progress(index, true);
        const QLatin1StringView name(child.raw().name());
        if (name == QLatin1String("WAYPOINT_LIST")) {
            walk.waypointList(child);
        } else if (name == QLatin1String("GROUP")) {
            walk.group(child);
        } else {
            bool exported = false;
            const Kind kind = kindOf(name, exported);
            if (exported && !walk.item(child, kind)) {
                error = walk.error;
                return false;
            }
        }
    }

    const int rows = walk.running;
    if (const XmlNode tiles = root.findChild(QStringLiteral("TERRAIN_TILES"))) {
        if (!walk.tiles(tiles, progress)) {
            error = walk.error;
            return false;
        }
    }

    files.mission = walk.head;
    files.mission << walk.finishHead() << QString();
    files.mission << walk.body;

    files.idTable.clear();
    files.idTable << QStringLiteral("\tcreate by ") + title + QStringLiteral(" --- ") + stamp + QStringLiteral(" ---")
                  << QString() << QStringLiteral("\tZul_IDs, Morl_IDs, Name") << QString();
    files.idTable << walk.idRows;
    files.idTable << QString() << QLatin1Char('\t') + QString::number(rows) + QStringLiteral(" total");

    files.hasScript = hasScript;
    files.script = hasScript ? walk.renumbering.lines() : QStringList();
    return true;
}

bool writeExport(const ExportFiles &files, const QString &missionPath, const QString &projectPath,
                 const std::function<bool()> &confirmOwnScript, QString &error)
{
    if (!textfile::writeLines(missionPath, files.mission, &error))
        return false;

    if (files.hasScript) {
        const QString target = paths::sideFile(missionPath, QStringLiteral("zrc"));
        const bool own = sameFile(target, paths::sideFile(projectPath, QStringLiteral("zrc")));
        if ((!own || confirmOwnScript()) && !textfile::writeLines(target, files.script, &error))
            return false;
    }

    if (!textfile::writeLines(paths::sideFile(missionPath, QStringLiteral("IDs")), files.idTable, &error))
        return false;

    const QString briefing = paths::sideFile(projectPath, QStringLiteral("bin"));
    const QString copy = paths::sideFile(missionPath, QStringLiteral("bin"));
    if (QFileInfo(briefing).isFile() && !QFileInfo::exists(copy)) {
        QByteArray bytes;
        if (!textfile::readBytes(briefing, bytes, &error) || !textfile::writeBytesAtomic(copy, bytes, &error))
            return false;
    }
    return true;
}

} // namespace zul
