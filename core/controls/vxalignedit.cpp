/*
 * Restricts a line edit to the characters its text type allows and shows numbers rounded and
 * grouped. Typed keys and composed text pass through KeyPress() one character at a time, while
 * WMPaste() judges the clipboard text as a whole. DoEnter() takes the thousands separators out
 * when editing starts, and DoExit() rounds and groups again when it ends. Most property setters
 * finish in RecreateWnd(), which reformats the text once the edit has been shown. The two
 * separators are one process-wide setting shared by the edits, so parsing and formatting both
 * depend on it.
 */
#include "core/controls/vxalignedit.h"

#include "core/platform/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

struct NumberFormat {
    QChar decimal;
    QChar thousand;
};

// Filled from the system locale on first use, with '.' and ',' standing in for an empty separator.
// The reference lets SetNumberFormat() overwrite the shared value.
NumberFormat &numberFormat()
{
    static NumberFormat format = [] {
        const QLocale locale = QLocale::system();
        const QString dec = locale.decimalPoint();
        const QString group = locale.groupSeparator();
        return NumberFormat{dec.isEmpty() ? QChar('.') : dec.at(0), group.isEmpty() ? QChar(',') : group.at(0)};
    }();
    return format;
}

// The codes are those handed to ErrorText(); an unknown code yields an empty text.
QString errorMessage(int code)
{
    switch (code) {
    case 1: return QStringLiteral("'AsCurrency' nur bei 'ttNumeric' verfügbar!");
    case 2: return QStringLiteral("'AsDouble' nur bei 'ttNumeric' verfügbar!");
    case 3: return QStringLiteral("'AsInteger' nur bei 'ttNumber' verfügbar!");
    case 4: return QStringLiteral("'Precision' ausserhalb des gültigen Bereiches!");
    case 5: return QStringLiteral("Wert konnte nicht korrekt konvertiert werden!");
    case 6: return QStringLiteral("Dezimal- und Tausendertrennzeichen dürfen nicht identisch sein!");
    case 7: return QStringLiteral("Bei Verwendung von 'Multiline' ist kein 'PasswordChar' möglich!");
    case 8: return QStringLiteral("Konvertierung kann bei fehlendem Wert nicht durchgeführt werden!");
    }
    return QString();
}

// Puts the thousands separator between every three digits of an unsigned
// digit run.
QString groupDigits(const QString &digits)
{
    QString out = digits;
    // Working from the right keeps the positions still to come valid: "1234567" is split at 4,
    // then at 1.
    for (qsizetype i = out.size() - 3; i > 0; i -= 3)
        out.insert(i, VxAlignEdit::ThousandSeparator());
    return out;
}

// Whether the key whose key code stands for this character code is the
// pressed one (the code read as a keyboard key, as Windows' virtual keys do).
bool keyCodeMatches(int qtKey, char16_t code)
{
    // Qt's key codes for digits and capital letters equal their character codes, so they compare
    // directly.
    if ((code >= u'0' && code <= u'9') || (code >= u'A' && code <= u'Z'))
        return qtKey == int(code);
    switch (code) {
    case 8: return qtKey == Qt::Key_Backspace;
    case 9: return qtKey == Qt::Key_Tab;
    case 13: return qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter;
    case 27: return qtKey == Qt::Key_Escape;
    case 32: return qtKey == Qt::Key_Space;
    }
    return false;
}

// Fixed-point text of value with digits decimals ('.' as decimal point).
QString fixedText(double value, int digits)
{
    if (value == 0)
        value = 0; // no "-0.00"
    return QString::number(value, 'f', digits);
}

// The shortest text of value with up to 15 significant digits: plain
// notation from 0.00001 up to 15 integer digits, "1.5E20" style beyond.
QString generalText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-5 && magnitude < 1e15) {
        // Below 0.0001 the 'g' format would switch to an exponent. There the first significant
        // digit is the fifth decimal, so 19 decimals hold 15 significant digits.
        QString s = magnitude < 1e-4 ? QString::number(value, 'f', 19) : QString::number(value, 'g', 15);
        // A value just under 1e15 can round up to 16 integer digits in 'g' format and come back
        // with an exponent; it is then written out in fixed form.
        if (s.contains(QLatin1Char('e')))
            s = QString::number(value, 'f', 19);
        // Zeros are trimmed only behind a decimal point, otherwise 100 would shrink to 1.
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
        return s;
    }
    // One digit before the point and 14 behind it make 15 significant digits. Reading the exponent
    // as an integer drops its plus sign and leading zeros, so "1.50000000000000e+20" ends as
    // "1.5E20".
    QString s = QString::number(value, 'e', 14);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    QString mantissa = s.left(e);
    const int exponent = s.mid(e + 1).toInt();
    while (mantissa.endsWith(QLatin1Char('0')))
        mantissa.chop(1);
    if (mantissa.endsWith(QLatin1Char('.')))
        mantissa.chop(1);
    return mantissa + QLatin1Char('E') + QString::number(exponent);
}

} // namespace

const QString VxAlignEdit::DefaultConvertErrMsg = QStringLiteral("Diese Eingabe ist ungültig!");

VxAlignEditError::VxAlignEditError(int code, const QString &text)
    : std::runtime_error((QStringLiteral("[VxAlignEdit] ") + text).toStdString()), m_code(code)
{}

// An amount is held in ten-thousandths, so 12.34 becomes 123400. The scaled value must fit 64
// bits; the cast does not test this, and GetAsCurrency() checks the range before it calls.
Currency Currency::fromDouble(double value)
{
    // The default rounding mode rounds ties to even.
    return Currency{qint64(std::nearbyint(value * 10000.0))};
}

// Sets up the style but leaves the text alone; number formatting waits until HandleNeeded() runs
// at the first show.
VxAlignEdit::VxAlignEdit(QWidget *parent) : QLineEdit(parent), m_convertErrMsg(DefaultConvertErrMsg)
{
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    CreateParams();
}

VxAlignEdit::~VxAlignEdit() = default;

QChar VxAlignEdit::DecimalSeparator()
{
    return numberFormat().decimal;
}
QChar VxAlignEdit::ThousandSeparator()
{
    return numberFormat().thousand;
}

// Takes effect for the existing edits too, but their shown text is not rewritten here. Two equal
// characters are accepted at this point and reported as error 6 by the next WMCreate().
void VxAlignEdit::SetNumberFormat(QChar decimalSeparator, QChar thousandSeparator)
{
    numberFormat() = NumberFormat{decimalSeparator, thousandSeparator};
}

// Does not return. Callers rely on the exception to leave them, which is why no return follows
// their calls.
void VxAlignEdit::ErrorText(int code)
{
    throw VxAlignEditError(code, errorMessage(code));
}

// ---- properties ----

void VxAlignEdit::SetAlign(TAlignment value)
{
    if (value == m_alignment)
        return;
    m_alignment = value;
    RecreateWnd();
}

void VxAlignEdit::SetTextType(TTextType value)
{
    if (value == m_textType)
        return;
    m_textType = value;
    RecreateWnd();
}

void VxAlignEdit::SetMultiline(bool value)
{
    if (value == m_multiline)
        return;
    m_multiline = value;
    RecreateWnd();
    // The password character is cleared before the exception leaves, so a caller that catches
    // error 7 finds the edit multiline and unmasked.
    if (m_multiline && !m_passwordChar.isNull()) {
        SetPasswordChar(QChar());
        ErrorText(7);
    }
}

void VxAlignEdit::SetShowThousands(bool value)
{
    if (value == m_showThousands)
        return;
    m_showThousands = value;
    RecreateWnd();
}

void VxAlignEdit::SetAllowNegative(bool value)
{
    if (value == m_allowNegative)
        return;
    m_allowNegative = value;
    RecreateWnd();
}

void VxAlignEdit::SetAllowCopyPaste(bool value)
{
    if (value == m_allowCopyPaste)
        return;
    m_allowCopyPaste = value;
    RecreateWnd();
}

void VxAlignEdit::SetNextCtrlKey(QChar value)
{
    if (value == m_nextCtrlKey)
        return;
    m_nextCtrlKey = value;
    RecreateWnd();
}

// -1 stands for no fixed number of decimals: values are then not rounded and are shown in their
// shortest form. A value out of range throws before it is stored, so the old precision stays.
void VxAlignEdit::SetPrec(int value)
{
    if (value == m_precision)
        return;
    if (value < -1 || value > FMaxPrecision)
        ErrorText(4);
    m_precision = value;
    RecreateWnd();
}

void VxAlignEdit::SetEmptyValue(const QString &value)
{
    if (value == m_emptyValue)
        return;
    // CanConvertToDouble() rewrites its argument, so the test works on a trimmed copy and the
    // value is stored as it was given. A text that is no number leaves the empty value unset.
    QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        m_emptyValue.clear();
    else if (CanConvertToDouble(trimmed))
        m_emptyValue = value;
    else
        m_emptyValue.clear();
    RecreateWnd();
}

void VxAlignEdit::SetConvertErrMsg(const QString &value)
{
    if (value == m_convertErrMsg)
        return;
    const QString trimmed = value.trimmed();
    // A blank message falls back to the default one, so the message box does not open without
    // text.
    m_convertErrMsg = trimmed.isEmpty() ? DefaultConvertErrMsg : trimmed;
    RecreateWnd();
}

void VxAlignEdit::SetCharCase(TEditCharCase value)
{
    if (value == m_charCase)
        return;
    m_charCase = value;
    // As the edit's own upper/lower-case style does, the text follows at once.
    if (m_charCase == ecUpperCase)
        setText(text().toUpper());
    else if (m_charCase == ecLowerCase)
        setText(text().toLower());
}

void VxAlignEdit::SetPasswordChar(QChar value)
{
    m_passwordChar = value;
    setEchoMode(value.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

// Numeric text is returned without thousands separators and outer blanks, ready for StrToFloat();
// the inherited text() still has what is shown.
QString VxAlignEdit::GetText() const
{
    if (m_textType == ttNumeric)
        return ExtractThousands(text());
    return text();
}

void VxAlignEdit::SetText(const QString &value)
{
    // The comparison uses the ungrouped text: while "1,234" is shown with ',' as thousands
    // separator, setting "1234" changes nothing and the grouping stays.
    if (value != GetText())
        setText(value);
}

// ---- window ----

void VxAlignEdit::showEvent(QShowEvent *event)
{
    // Runs before the base class shows the edit, so the first thing drawn is already formatted.
    HandleNeeded();
    QLineEdit::showEvent(event);
}

void VxAlignEdit::HandleNeeded()
{
    if (m_handleCreated)
        return;
    // Set before WMCreate(), which can throw; a failed first formatting is therefore not repeated
    // at each show.
    m_handleCreated = true;
    CreateParams();
    WMCreate();
}

// A style change rebuilds the window, which reformats the text again.
void VxAlignEdit::RecreateWnd()
{
    // Until the first show only the style is updated, so properties can be set one after another
    // without the text being reformatted by half-finished settings.
    CreateParams();
    if (m_handleCreated)
        WMCreate();
}

void VxAlignEdit::CreateParams()
{
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (m_alignment == taRightJustify)
        horizontal = Qt::AlignRight;
    else if (m_alignment == taCenter)
        horizontal = Qt::AlignHCenter;
    setAlignment(horizontal | Qt::AlignVCenter);
    // Both number hints are cleared first, so a changed text type does not keep the hint of the
    // former one. Other hints survive.
    Qt::InputMethodHints hints = inputMethodHints() & ~(Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly);
    if (m_textType == ttNumber)
        hints |= Qt::ImhDigitsOnly;
    else if (m_textType == ttNumeric)
        hints |= Qt::ImhFormattedNumbersOnly;
    setInputMethodHints(hints);
    // Dropped text would bypass the key and paste filters.
    setAcceptDrops(m_textType == ttNormal);
}

// Rounds and regroups numeric text under the current properties. Text that cannot be read as a
// number is cleared, and an empty edit stays empty.
void VxAlignEdit::WMCreate()
{
    if (DecimalSeparator() == ThousandSeparator())
        ErrorText(6);
    if (m_textType == ttNumeric && !GetText().isEmpty()) {
        QString s = ExtractThousands(GetText());
        if (CanConvertToDouble(s)) {
            QString formatted = FormatValue(RoundDoubleExact(StrToFloat(s), m_precision), true);
            // FormatValue() groups only with a fixed precision. With precision -1 the grouping
            // happens here; text already grouped comes back unchanged.
            if (m_showThousands)
                formatted = InsertThousands(formatted);
            setText(formatted);
        } else {
            setText(QString());
        }
    }
}

// ---- helpers ----

QString VxAlignEdit::ExtractThousands(const QString &s)
{
    QString out = s;
    out.remove(ThousandSeparator());
    return out.trimmed();
}

// Counts the characters before the decimal separator, leaving out a leading minus: with ',' as
// decimal separator, "-1234,5" gives 4.
int VxAlignEdit::GetDigitCount(const QString &s)
{
    qsizetype n = s.indexOf(DecimalSeparator());
    if (n < 0)
        n = s.size();
    if (s.startsWith(QLatin1Char('-')) && n > 0)
        --n;
    return int(n);
}

QString VxAlignEdit::InsertThousands(const QString &s)
{
    // A text that already has a separator is left as it is, so a second call does not group it
    // twice.
    if (s.contains(ThousandSeparator()))
        return s;
    QString out = s;
    const int sign = s.startsWith(QLatin1Char('-')) ? 1 : 0;
    int n = GetDigitCount(s);
    while (n > 3) {
        // The sign shifts each position by one: "-1234567" is split at 5, then at 2, giving
        // "-1,234,567" when ',' is the separator.
        out.insert(sign + n - 3, ThousandSeparator());
        n -= 3;
    }
    return out;
}

// Precision 2 with thousands gives "#,##0.00". FormatValue() looks only at whether the pattern is
// empty, which is the case for a negative precision and selects the shortest form.
QString VxAlignEdit::CreateFormatString(bool withThousands) const
{
    if (m_precision < 0)
        return QString();
    QString pattern = QStringLiteral("0");
    if (m_precision > 0)
        pattern += QLatin1Char('.') + QString(m_precision, QLatin1Char('0'));
    if (m_showThousands && withThousands)
        pattern.prepend(QStringLiteral("#,##"));
    return pattern;
}

// Accepts one number with the current decimal separator, an optional sign and exponent, and blanks
// around it. Thousands separators are not accepted, so callers strip them first. Failure is
// reported as ConvertError.
double VxAlignEdit::StrToFloat(const QString &s)
{
    const QString sep = QRegularExpression::escape(QString(DecimalSeparator()));
    static thread_local QString lastSep;
    static thread_local QRegularExpression re;
    // The compiled pattern is kept per thread and built anew only when the decimal separator has
    // changed. The separator is escaped because '.' would otherwise match any character.
    if (sep != lastSep) {
        lastSep = sep;
        re = QRegularExpression(QStringLiteral("^ *[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)? *$").arg(sep));
    }
    bool ok = re.match(s).hasMatch();
    double value = 0;
    if (ok) {
        QString plain = s.trimmed();
        // The C locale expects '.' as decimal point whatever the edit uses.
        plain.replace(DecimalSeparator(), QLatin1Char('.'));
        value = QLocale::c().toDouble(plain, &ok);
        // A number too large for a double, such as 1E400, matches the pattern but is refused here.
        ok = ok && std::isfinite(value);
    }
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s).toStdString());
    return value;
}

// Besides testing, this normalises the caller's string, even when the answer is false. It is
// trimmed, and the first foreign decimal mark becomes the current one: with ',' as decimal
// separator "1.5" turns into "1,5", while "1.234,5" turns into "1,234,5" and fails. Callers go on
// with the rewritten text, since StrToFloat() would refuse the original.
bool VxAlignEdit::CanConvertToDouble(QString &s)
{
    s = s.trimmed();
    const QChar foreign = DecimalSeparator() == QLatin1Char('.') ? QChar(',') : QChar('.');
    const qsizetype at = s.indexOf(foreign);
    if (at >= 0)
        s[at] = DecimalSeparator();
    try {
        StrToFloat(s);
        return true;
    } catch (const ConvertError &) {
        return false;
    }
}

// Blanks, digits and punctuation fail, whatever the case setting. An empty text passes, so
// WMPaste() tests for that itself.
bool VxAlignEdit::CheckUpperLowerCase(const QString &s) const
{
    for (const QChar c : s) {
        if (!c.isLetter())
            return false;
        if (m_charCase == ecUpperCase && !c.isUpper())
            return false;
        if (m_charCase == ecLowerCase && !c.isLower())
            return false;
    }
    return true;
}

// Halves go up, towards positive infinity: with no digits 2.5 becomes 3 and -2.5 becomes -2.
// Negative digits return the value untouched, which is how precision -1 works.
double VxAlignEdit::RoundDoubleExact(double value, int digits)
{
    if (digits < 0)
        return value;
    const double b = std::pow(10.0, digits);
    const volatile double y = value * b; // the test is made on the stored double
    const double c = std::floor(y);
    if (c + 0.5 > y)
        return c / b;
    return (c + 1) / b;
}

// Halves follow the double version, so -0.125 to two digits is -0.12.
Currency VxAlignEdit::RoundCurrencyExact(Currency value, int digits)
{
    return Currency::fromDouble(RoundDoubleExact(value.toDouble(), digits));
}

QString VxAlignEdit::FormatValue(double value, bool withThousands) const
{
    QString s;
    if (CreateFormatString(withThousands).isEmpty()) {
        s = generalText(value);
    } else {
        s = fixedText(value, m_precision);
        if (m_showThousands && withThousands) {
            const int sign = s.startsWith(QLatin1Char('-')) ? 1 : 0;
            qsizetype point = s.indexOf(QLatin1Char('.'));
            if (point < 0)
                point = s.size();
            // Only the integer digits are grouped; sign and decimals are put back around them. At
            // precision 2 the text "-1234.50" is cut into "-", "1234" and ".50".
            s = s.left(sign) + groupDigits(s.mid(sign, point - sign)) + s.mid(point);
        }
    }
    const qsizetype point = s.lastIndexOf(QLatin1Char('.'));
    if (point >= 0)
        s[point] = DecimalSeparator();
    return s;
}

// Currency text is made from the scaled integer itself so that all of its
// digits stay exact.
QString VxAlignEdit::FormatCurrencyValue(Currency value, bool withThousands) const
{
    const bool negative = value.scaled < 0;
    // Negating as unsigned also works for the smallest 64-bit value, whose magnitude has no signed
    // counterpart.
    const quint64 magnitude = negative ? quint64(0) - quint64(value.scaled) : quint64(value.scaled);
    quint64 whole = magnitude / 10000;
    quint64 fraction = magnitude % 10000; // four digits
    QString fractionText;
    // Without a fixed precision the trailing zeros go: a fraction of 5000 becomes "5", and 0
    // leaves no decimals.
    if (m_precision < 0) {
        fractionText = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (fractionText.endsWith(QLatin1Char('0')))
            fractionText.chop(1);
    } else if (m_precision >= 4) {
        fractionText =
            QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0')) + QString(m_precision - 4, QLatin1Char('0'));
    } else {
        // Halves away from zero, as the number format does.
        quint64 unit = 1;
        for (int i = m_precision; i < 4; ++i)
            unit *= 10;
        // At precision 2 both unit and limit are 100. A fraction of 9950 rounds to 100, reaches
        // the limit and carries, so 1.9950 becomes 2.00.
        quint64 rounded = (fraction + unit / 2) / unit;
        quint64 limit = 1;
        for (int i = 0; i < m_precision; ++i)
            limit *= 10;
        if (rounded >= limit) {
            ++whole;
            rounded -= limit;
        }
        if (m_precision > 0)
            fractionText = QStringLiteral("%1").arg(rounded, m_precision, 10, QLatin1Char('0'));
    }
    QString wholeText = QString::number(whole);
    if (m_precision >= 0 && m_showThousands && withThousands)
        wholeText = groupDigits(wholeText);
    QString s = wholeText;
    if (!fractionText.isEmpty())
        s += DecimalSeparator() + fractionText;
    // The minus is written only if a digit other than zero survives the rounding: -0.001 at two
    // decimals is "0.00".
    if (negative && (whole != 0 || fractionText.contains(QRegularExpression(QStringLiteral("[1-9]")))))
        s.prepend(QLatin1Char('-'));
    return s;
}

// ---- conversions ----

double VxAlignEdit::GetAsDouble()
{
    if (m_textType != ttNumeric)
        ErrorText(2);
    // An empty edit reads as the empty value; error 8 reports that none is set, error 5 a text
    // that is no number.
    QString s = ExtractThousands(GetText());
    if (s.isEmpty()) {
        if (m_emptyValue.isEmpty())
            ErrorText(8);
        // Tested again because the separators may have changed since SetEmptyValue(). The test
        // normalises the stored value itself, so the line below copies a text StrToFloat()
        // accepts.
        if (!CanConvertToDouble(m_emptyValue))
            ErrorText(5);
        s = m_emptyValue;
    } else if (!CanConvertToDouble(s)) {
        ErrorText(5);
    }
    return RoundDoubleExact(StrToFloat(s), m_precision);
}

void VxAlignEdit::SetAsDouble(double value)
{
    if (m_textType != ttNumeric)
        ErrorText(2);
    // The rounded value is turned into text, and SetText() leaves the edit alone if that text
    // equals the current one.
    SetText(FormatValue(RoundDoubleExact(value, m_precision), true));
}

Currency VxAlignEdit::GetAsCurrency()
{
    if (m_textType != ttNumeric)
        ErrorText(1);
    QString s = ExtractThousands(GetText());
    if (s.isEmpty()) {
        if (m_emptyValue.isEmpty())
            ErrorText(8);
        if (!CanConvertToDouble(m_emptyValue))
            ErrorText(5);
        s = m_emptyValue;
    } else if (!CanConvertToDouble(s)) {
        ErrorText(5);
    }
    const double value = StrToFloat(s);
    // Beyond the range of a four-decimal 64-bit amount the text is no currency.
    if (std::fabs(value) >= 922337203685477.0)
        ErrorText(5);
    // Two roundings: first to the four decimals a Currency holds, then to the edit's precision. At
    // precision 2, 1.23456 goes through 1.2346 to 1.23.
    return RoundCurrencyExact(Currency::fromDouble(value), m_precision);
}

void VxAlignEdit::SetAsCurrency(Currency value)
{
    if (m_textType != ttNumeric)
        ErrorText(1);
    SetText(FormatCurrencyValue(RoundCurrencyExact(value, m_precision), true));
}

int VxAlignEdit::GetAsInteger()
{
    if (m_textType != ttNumber)
        ErrorText(3);
    QString s = GetText();
    if (s.isEmpty()) {
        if (m_emptyValue.isEmpty())
            ErrorText(8);
        s = m_emptyValue;
    }
    // Leading blanks and a sign are allowed, decimals and exponents are not.
    static const QRegularExpression integer(QStringLiteral("^ *[+-]?\\d+$"));
    bool ok = integer.match(s).hasMatch();
    int value = 0;
    // The pattern does not limit the length; 3000000000 matches but exceeds an int, so toInt()
    // fails and ConvertError is thrown.
    if (ok)
        value = s.trimmed().toInt(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s).toStdString());
    return value;
}

void VxAlignEdit::SetAsInteger(int value)
{
    if (m_textType != ttNumber)
        ErrorText(3);
    SetText(QString::number(value));
}

bool VxAlignEdit::GetIsNumeric() const
{
    // Tested on a copy, since the test rewrites its argument.
    QString s = GetText();
    return CanConvertToDouble(s);
}

// ---- selection ----

int VxAlignEdit::SelStart() const
{
    // Without a selection Qt reports -1 as its start, so the cursor position is used; KeyPress()
    // counts on a real position.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int VxAlignEdit::SelLength() const
{
    return int(selectedText().size());
}

QString VxAlignEdit::SelText() const
{
    return selectedText();
}

// ---- keys ----

void VxAlignEdit::keyPressEvent(QKeyEvent *event)
{
    // Pasting is taken from QLineEdit so that WMPaste() can filter it. With pasting switched off
    // the key is still consumed, or the base class would paste.
    if (event->matches(QKeySequence::Paste)) {
        if (m_allowCopyPaste)
            WMPaste();
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shiftInsert = (event->modifiers() & Qt::ShiftModifier) && event->key() == Qt::Key_Insert;
    // Shortcuts such as copy and undo go straight to QLineEdit, ahead of the next-control key and
    // the character filter.
    if (ctrl || shiftInsert) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!m_nextCtrlKey.isNull()
        && ((typed.size() == 1 && typed.at(0) == m_nextCtrlKey)
            || keyCodeMatches(event->key(), m_nextCtrlKey.unicode()))) {
        if (window() != this) {
            const bool forward = !(event->modifiers() & Qt::ShiftModifier);
            QPointer<VxAlignEdit> self(this);
            // The focus moves after this key event has been dealt with, and Shift reverses the
            // direction. The guarded pointer covers an edit deleted in between.
            QMetaObject::invokeMethod(
                this,
                [self, forward] {
                    if (self)
                        self->focusNextPrevChild(forward);
                },
                Qt::QueuedConnection);
        }
        event->accept();
        return;
    }
    // Only typed characters are filtered; editing and navigation keys pass.
    if (typed.size() != 1 || typed.at(0).unicode() < 32 || typed.at(0).unicode() == 127) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar key = typed.at(0);
    // KeyPress() answers through its argument: null refuses the character, a changed value
    // replaces it, an unchanged one is left to QLineEdit.
    KeyPress(key, *event);
    if (key.isNull()) {
        event->accept();
        return;
    }
    if (key == typed.at(0)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The event still holds the original character, so the replacement is inserted directly.
    // insert() works on read-only edits too, hence the test.
    if (!isReadOnly())
        insert(QString(key));
    event->accept();
}

void VxAlignEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString composed = event->commitString();
    if (composed.isEmpty() || (m_textType == ttNormal && m_charCase == ecNormal)) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // A composed text is typed text: each character meets the key filter.
    QInputMethodEvent preedit(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&preedit);
    // Accepted characters are inserted before the next one is tested, so the filter sees the text
    // as it grows: "1-2" composed into an empty numeric edit gives "12", because the minus is no
    // longer at the start.
    for (const QChar typed : composed) {
        if (typed.unicode() < 32 || typed.unicode() == 127)
            continue;
        QChar key = typed;
        KeyPress(key, QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(typed)));
        if (!key.isNull() && !isReadOnly())
            insert(QString(key));
    }
}

void VxAlignEdit::KeyPress(QChar &key, const QKeyEvent &)
{
    const QChar dec = DecimalSeparator();
    switch (m_textType) {
    case ttNumeric: {
        if (!m_allowNegative && key == QLatin1Char('-')) {
            key = QChar();
            return;
        }
        // DoEnter() has removed the thousands separators on focus, which keeps the selection
        // positions in line with this ungrouped text.
        const QString t = GetText();
        // One-based place of the decimal separator, 0 if there is none. In "12,34" it is 3, which
        // is also the first cursor position behind the separator.
        const int d = int(t.indexOf(dec)) + 1;
        const bool hasMinus = t.contains(QLatin1Char('-'));
        const int n = int(t.size());
        const int selStart = SelStart();
        const int selLength = SelLength();
        const bool nothingSelected = selLength == 0;
        // With precision 0, '.' and ',' take this branch and are refused as non-digits.
        if ((key != QLatin1Char('.') && key != QLatin1Char(',')) || m_precision == 0) {
            if (!(key >= QLatin1Char('0') && key <= QLatin1Char('9')) && key != QLatin1Char('-')) {
                key = QChar();
                return;
            }
            // The decimals are full: at precision 2, "12,34" takes no further digit behind the
            // separator. A selection lifts the block, as typing replaces it.
            if (d > 0 && selStart >= d && nothingSelected && n - d == m_precision) {
                key = QChar();
                return;
            }
            // Nothing may be typed in front of an existing minus.
            if (selStart == 0 && nothingSelected && hasMinus) {
                key = QChar();
                return;
            }
            // A minus is accepted only at the very start, and with no selection only if there is
            // none yet. A selection beginning at 0 covers an old minus, so it may be replaced.
            if (key == QLatin1Char('-')
                && ((nothingSelected && (selStart != 0 || hasMinus)) || (selStart != 0 && !nothingSelected))) {
                key = QChar();
                return;
            }
        } else {
            // Either mark enters the current decimal separator, whichever the keyboard offers.
            key = dec;
            if (selStart == 0 && nothingSelected && hasMinus) {
                key = QChar();
                return;
            }
            if (d > 0) {
                // A second separator is accepted only if the selection being replaced contains the
                // first.
                if (!(selStart < d && SelText().contains(dec)))
                    key = QChar();
                return;
            }
            // The characters behind the cursor or selection would become decimals. At precision 2
            // a separator after the 1 of "12345" would leave four, so it is refused.
            const int behind = n - selStart - selLength;
            if ((m_precision > 0 && behind > m_precision) || (m_precision == -1 && behind > FMaxPrecision))
                key = QChar();
        }
        return;
    }
    case ttAlpha:
        if (!CheckUpperLowerCase(QString(key)))
            key = QChar();
        return;
    case ttNumber:
        // The digits-only style of the edit window.
        if (!(key >= QLatin1Char('0') && key <= QLatin1Char('9')))
            key = QChar();
        return;
    case ttNormal:
        if (m_charCase == ecUpperCase)
            key = key.toUpper();
        else if (m_charCase == ecLowerCase)
            key = key.toLower();
        return;
    }
}

// ---- paste ----

void VxAlignEdit::WMPaste()
{
    if (isReadOnly())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard->mimeData();
    if (data && data->hasText()) {
        QString t = clipboard->text();
        switch (m_textType) {
        case ttNumber:
            if (!t.isEmpty()) {
                if (!CanConvertToDouble(t) || t.contains(DecimalSeparator()))
                    return;
                // A number with an exponent is no digit run either.
                static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+$"));
                if (!integer.match(t).hasMatch())
                    return;
            }
            // The pasted number replaces the whole content, so what was checked is what the edit
            // will hold.
            selectAll();
            clipboard->setText(t);
            break;
        case ttNumeric:
            if (!t.isEmpty() && !CanConvertToDouble(t))
                return; // a text that is no number is dropped like any refused input
            if (!m_allowNegative && t.contains(QLatin1Char('-')))
                return;
            selectAll();
            // The normalised text goes back to the clipboard because it is read from there again
            // below; the user's clipboard is changed by this.
            clipboard->setText(t);
            break;
        case ttAlpha:
            if (t.isEmpty() || !CheckUpperLowerCase(t))
                return;
            break;
        case ttNormal: break;
        }
    }
    QString pasted = clipboard->text();
    if (m_textType == ttNormal && m_charCase == ecUpperCase)
        pasted = pasted.toUpper();
    else if (m_textType == ttNormal && m_charCase == ecLowerCase)
        pasted = pasted.toLower();
    // An empty text still deletes the selection; without one there is nothing to do.
    if (!pasted.isEmpty() || hasSelectedText())
        insert(pasted);
    // Rounded to the precision but left ungrouped, as DoEnter() leaves numeric text for editing.
    if (m_textType == ttNumeric && !GetText().isEmpty())
        setText(FormatValue(RoundDoubleExact(StrToFloat(GetText()), m_precision), false));
}

void VxAlignEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") || action->text().startsWith(QLineEdit::tr("&Paste"))) {
            // The standard action would call QLineEdit's own paste and skip the filters, so it is
            // cut off and led to WMPaste().
            QObject::disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, [this] { WMPaste(); });
            if (!m_allowCopyPaste)
                action->setEnabled(false);
        }
    }
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// ---- focus and mouse ----

void VxAlignEdit::focusInEvent(QFocusEvent *event)
{
    // Comes before the base class because setting the text drops a selection, and QLineEdit
    // selects everything when focus arrives by Tab.
    DoEnter(event->reason());
    QLineEdit::focusInEvent(event);
    const bool tabbed = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
                        || event->reason() == Qt::ShortcutFocusReason;
    if (!m_autoSelect && tabbed)
        deselect();
    FChangeEnabled = true;
}

void VxAlignEdit::DoEnter(Qt::FocusReason)
{
    // Stripping the separators is no change by the user, so OnChange stays silent until
    // focusInEvent() switches it on again.
    FChangeEnabled = false;
    if (m_textType == ttNumeric)
        setText(ExtractThousands(GetText()));
    // The mouse press that brings the focus would undo a selection made now, so
    // mouseReleaseEvent() makes it.
    if (m_autoSelect)
        FSelectOnMouseUp = !hasSelectedText();
}

void VxAlignEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The selection paste of the middle button passes the filters only as
    // plain text.
    if (event->button() == Qt::MiddleButton && (!m_allowCopyPaste || m_textType != ttNormal)) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (FSelectOnMouseUp) {
        FSelectOnMouseUp = false;
        selectAll();
    }
}

void VxAlignEdit::Change()
{
    // Reformatting in DoExit() does reach the handler, unlike the stripping in DoEnter().
    if (FChangeEnabled && OnChange)
        OnChange(this);
}

void VxAlignEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving the window (another window, a menu) is no exit from the control.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    DoExit();
}

void VxAlignEdit::DoExit()
{
    QString s = ExtractThousands(GetText());
    if (m_showConvertErrMsg && !s.isEmpty() && !CanConvertToDouble(s)) {
        if (m_convertErrMsg.isEmpty())
            m_convertErrMsg = DefaultConvertErrMsg;
        Dialogs::instance().messageBox(m_convertErrMsg, QStringLiteral("Fehler"), dlg::Buttons::Ok, dlg::Icon::Error);
        // The focus is taken back and the text left as typed, so the user can correct it.
        setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_textType == ttNumber) {
        if (s.isEmpty() && !m_emptyValue.isEmpty())
            s = m_emptyValue;
        SetText(s);
    } else if (m_textType == ttNumeric) {
        // The empty value is shown as stored, without rounding or grouping.
        if (s.isEmpty() && !m_emptyValue.isEmpty()) {
            s = m_emptyValue;
        } else if (!s.isEmpty()) {
            // With ',' as decimal and '.' as thousands separator, precision 2 and grouping on,
            // "1234,5" becomes "1.234,50".
            s = FormatValue(RoundDoubleExact(StrToFloat(s), m_precision), true);
            if (m_showThousands)
                s = InsertThousands(s);
        }
        SetText(s);
    }
}
