#pragma once
// VxAlignEdit: a single-line edit that aligns its text and can restrict input
// to a decimal number, an integer or letters. Decimal numbers honour the
// number format's separators, take "." or "," as the decimal key, are rounded
// to Precision decimals and show thousands separators while unfocused.

#include <QChar>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <stdexcept>

// The control's own errors; what() is "[VxAlignEdit] " and the error's text.
class VxAlignEditError : public std::runtime_error {
public:
    VxAlignEditError(int code, const QString &text);
    int code() const { return m_code; }

private:
    int m_code;
};

// A text that the number parsers cannot read ("'abc' is not a valid ...").
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A fixed-point amount with four decimals: the value times 10000 as an integer.
struct Currency {
    qint64 scaled = 0;
    static Currency fromDouble(double value); // nearest, ties to even
    double toDouble() const { return double(scaled) * 0.0001; }
    friend bool operator==(Currency a, Currency b) { return a.scaled == b.scaled; }
};

class VxAlignEdit : public QLineEdit {
    Q_OBJECT
public:
    enum TAlignment : unsigned char { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)
    enum TTextType : unsigned char { ttNormal, ttNumeric, ttAlpha, ttNumber };
    Q_ENUM(TTextType)
    enum TEditCharCase : unsigned char { ecNormal, ecUpperCase, ecLowerCase };
    Q_ENUM(TEditCharCase)

    static const QString DefaultConvertErrMsg; // "Diese Eingabe ist ungültig!"

    explicit VxAlignEdit(QWidget *parent = nullptr);
    ~VxAlignEdit() override;

    // The number format every control uses; by default the system locale's.
    static QChar DecimalSeparator();
    static QChar ThousandSeparator();
    static void SetNumberFormat(QChar decimalSeparator, QChar thousandSeparator);

    TAlignment Align() const { return m_alignment; }
    void SetAlign(TAlignment value);
    TTextType TextType() const { return m_textType; }
    void SetTextType(TTextType value);
    bool Multiline() const { return m_multiline; }
    void SetMultiline(bool value);
    bool ShowThousands() const { return m_showThousands; }
    void SetShowThousands(bool value);
    bool AllowNegative() const { return m_allowNegative; }
    void SetAllowNegative(bool value);
    bool AllowCopyPaste() const { return m_allowCopyPaste; }
    void SetAllowCopyPaste(bool value);
    QChar NextCtrlKey() const { return m_nextCtrlKey; }
    void SetNextCtrlKey(QChar value);
    int Precision() const { return m_precision; }
    void SetPrec(int value);
    bool ShowConvertErrMsg() const { return m_showConvertErrMsg; }
    void SetShowConvertErrMsg(bool value) { m_showConvertErrMsg = value; }
    QString ConvertErrMsg() const { return m_convertErrMsg; }
    void SetConvertErrMsg(const QString &value);
    QString EmptyValue() const { return m_emptyValue; }
    void SetEmptyValue(const QString &value);

    // The edit's own state the filters depend on.
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase value);
    QChar PasswordChar() const { return m_passwordChar; }
    void SetPasswordChar(QChar value);
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool value) { m_autoSelect = value; }

    // Text without thousands separators for ttNumeric; the window text itself
    // (QLineEdit::text()) otherwise.
    QString GetText() const;
    void SetText(const QString &value);

    double GetAsDouble();
    void SetAsDouble(double value);
    Currency GetAsCurrency();
    void SetAsCurrency(Currency value);
    int GetAsInteger();
    void SetAsInteger(int value);
    bool GetIsNumeric() const;

    // Creates the window state (reformatting a ttNumeric text) unless it exists;
    // showing the control does this too.
    void HandleNeeded();
    bool HandleAllocated() const { return m_handleCreated; }

    // Runs with the change notification while it is enabled (not while the
    // text is reformatted on entry).
    std::function<void(VxAlignEdit *)> OnChange;

    // Pure helpers, public so they can be checked on their own.
    static QString ExtractThousands(const QString &s);
    static QString InsertThousands(const QString &s);
    static int GetDigitCount(const QString &s);
    static bool CanConvertToDouble(QString &s);
    static double RoundDoubleExact(double value, int digits);
    static Currency RoundCurrencyExact(Currency value, int digits);
    // The decimal-separator text read as a double; ConvertError when it is none.
    static double StrToFloat(const QString &s);
    QString CreateFormatString(bool withThousands) const;
    bool CheckUpperLowerCase(const QString &s) const;

    // The paste request, through the filter.
    void WMPaste();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    [[noreturn]] static void ErrorText(int code);
    void RecreateWnd();
    void CreateParams();
    void WMCreate();
    void KeyPress(QChar &key, const QKeyEvent &event);
    void DoEnter(Qt::FocusReason reason);
    void DoExit();
    void Change();
    QString FormatValue(double value, bool withThousands) const;
    QString FormatCurrencyValue(Currency value, bool withThousands) const;
    int SelStart() const;
    int SelLength() const;
    QString SelText() const;

    TAlignment m_alignment = taLeftJustify;
    TTextType m_textType = ttNormal;
    bool m_multiline = false;
    bool m_showThousands = false;
    bool m_allowNegative = true;
    bool m_allowCopyPaste = true;
    QChar m_nextCtrlKey;
    int m_precision = -1;
    bool m_showConvertErrMsg = false;
    QString m_convertErrMsg;
    QString m_emptyValue;
    int FMaxPrecision = 15;
    bool FChangeEnabled = true;
    bool FSelectOnMouseUp = false;

    TEditCharCase m_charCase = ecNormal;
    QChar m_passwordChar;
    bool m_autoSelect = true;
    bool m_handleCreated = false;
};
