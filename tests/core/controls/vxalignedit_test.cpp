/*
 * Drives an edit control for plain, numeric, digit-only and letter-only text through simulated
 * keys, pastes, focus changes and direct calls, and compares the text and the error messages that
 * result. Most tests use an edit and a second field in one form, so moving the focus between them
 * runs the edit's entry and exit formatting; others build edits of their own without a window. The
 * separators are static state shared by all edits, so they are reset around each test. Direct
 * setText calls can hold text that the key and paste filters refuse, which the tests use to set up
 * invalid input.
 */
#include "core/controls/vxalignedit.h"
#include "tests/support/testdialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Holds the form with the edit under test and a neighbour to take the focus. The form is declared
// first because the two children need it as parent when they are initialised; it also deletes
// them, so the raw pointers need no cleanup.
class AlignEditTest : public ::testing::Test {
protected:
    void SetUp() override { VxAlignEdit::SetNumberFormat('.', ','); }
    // Some tests leave other separators behind, such as the identical pair in Errors, and these
    // would outlive the edit because they belong to the class.
    void TearDown() override { VxAlignEdit::SetNumberFormat('.', ','); }

    // Gives the edit the focus in an active window, so enter and exit run.
    void showActive()
    {
        form.show();
        form.activateWindow();
        // Focus events reach the edit only in an active window. A failed ASSERT returns from this
        // helper alone, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void enter() { edit->setFocus(Qt::TabFocusReason); }
    // Taking the focus is what makes the edit run its exit handling: grouping, the empty value or
    // the convert error message.
    void leave() { other->setFocus(Qt::TabFocusReason); }
    void paste() { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); }

    QWidget form;
    VxAlignEdit *edit = new VxAlignEdit(&form);
    QLineEdit *other = new QLineEdit(&form);
};

// Runs the call and returns the text of its exception. The fixed text for the case without one
// matches no expected message, so a call that fails to throw shows up as a plain mismatch.
std::string errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return e.what();
    }
    return "(nothing raised)";
}

// One key press: the edit's settings, the text with caret or selection before it, and the text
// expected after it. The last two members have defaults, so a row names them only when it needs
// others.
struct KeyCase {
    const char *name;
    VxAlignEdit::TTextType type;
    int precision;
    QChar decimal;
    const char *text;
    int selStart;
    int selLength;
    char key;
    const char *expected;
    bool allowNegative = true;
    VxAlignEdit::TEditCharCase charCase = VxAlignEdit::ecNormal;
};

TEST_F(AlignEditTest, KeyFilter)
{
    using E = VxAlignEdit;
    // A refused key leaves the text as it was. With precision 2 and "12.34", a 5 at the end would
    // be a third decimal and is refused, while at caret 2 it gives "125.34". A separator typed
    // into a number turns what follows into decimals, so "123" with the caret at 0 is refused at
    // precision 2. Precision -1 still limits this to 15 characters. What counts is the text after
    // the selection is replaced: a point over "1.5" in "1.55" gives ".5".
    const KeyCase cases[] = {
        {"decimals complete", E::ttNumeric, 2, '.', "12.34", 5, 0, '5', "12.34"},
        {"caret behind separator", E::ttNumeric, 2, '.', "12.34", 3, 0, '5', "12.34"},
        {"digit in front of separator", E::ttNumeric, 2, '.', "12.34", 2, 0, '5', "125.34"},
        {"precision 0 refuses point", E::ttNumeric, 0, '.', "12", 2, 0, '.', "12"},
        {"precision 0 refuses comma", E::ttNumeric, 0, '.', "12", 2, 0, ',', "12"},
        {"16 characters behind the separator", E::ttNumeric, -1, '.', "1234567890123456", 0, 0, '.',
         "1234567890123456"},
        {"15 characters behind the separator", E::ttNumeric, -1, '.', "123456789012345", 0, 0, '.', ".123456789012345"},
        {"3 behind at precision 2", E::ttNumeric, 2, '.', "123", 0, 0, '.', "123"},
        {"comma key gives the separator", E::ttNumeric, 2, '.', "12", 2, 0, ',', "12."},
        {"point key gives a comma separator", E::ttNumeric, 2, ',', "12", 2, 0, '.', "12,"},
        {"second separator", E::ttNumeric, -1, '.', "1.5", 3, 0, '.', "1.5"},
        {"separator over the selected one", E::ttNumeric, -1, '.', "1.55", 0, 3, '.', ".5"},
        {"nothing in front of the minus", E::ttNumeric, -1, '.', "-5", 0, 0, '1', "-5"},
        {"no separator in front of the minus", E::ttNumeric, -1, '.', "-5", 0, 0, '.', "-5"},
        {"second minus at the end", E::ttNumeric, -1, '.', "-5", 2, 0, '-', "-5"},
        {"second minus in the middle", E::ttNumeric, -1, '.', "-5", 1, 0, '-', "-5"},
        {"minus at the start", E::ttNumeric, -1, '.', "5", 0, 0, '-', "-5"},
        {"minus behind a digit", E::ttNumeric, -1, '.', "5", 1, 0, '-', "5"},
        {"minus over a selection at the start", E::ttNumeric, -1, '.', "-5", 0, 2, '-', "-"},
        {"letter in a number", E::ttNumeric, -1, '.', "5", 1, 0, 'a', "5"},
        {"minus not allowed", E::ttNumeric, -1, '.', "5", 0, 0, '-', "5", false},
        {"lower case into upper-case letters", E::ttAlpha, -1, '.', "", 0, 0, 'a', "", true, E::ecUpperCase},
        {"upper case into upper-case letters", E::ttAlpha, -1, '.', "", 0, 0, 'A', "A", true, E::ecUpperCase},
        {"digit into letters", E::ttAlpha, -1, '.', "", 0, 0, '1', ""},
        {"letter into digits", E::ttNumber, -1, '.', "1", 1, 0, 'x', "1"},
        {"minus into digits", E::ttNumber, -1, '.', "1", 0, 0, '-', "1"},
        {"digit into digits", E::ttNumber, -1, '.', "1", 1, 0, '7', "17"},
        {"normal text follows upper case", E::ttNormal, -1, '.', "", 0, 0, 'a', "A", true, E::ecUpperCase},
        {"normal text takes anything", E::ttNormal, -1, '.', "x", 1, 0, '-', "x-"},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        VxAlignEdit e;
        // The thousands separator takes the character that the decimal one leaves free, as the two
        // must differ.
        VxAlignEdit::SetNumberFormat(c.decimal, c.decimal == '.' ? ',' : '.');
        e.SetTextType(c.type);
        e.SetPrec(c.precision);
        e.SetAllowNegative(c.allowNegative);
        e.SetCharCase(c.charCase);
        e.setText(QString::fromLatin1(c.text));
        // A selection from selStart is replaced by the key; without one, selStart is just the
        // caret position.
        if (c.selLength > 0)
            e.setSelection(c.selStart, c.selLength);
        else
            e.setCursorPosition(c.selStart);
        QTest::keyClick(&e, c.key);
        EXPECT_EQ(e.text(), QString::fromLatin1(c.expected));
    }
}

TEST_F(AlignEditTest, EditingKeysPassTheFilter)
{
    edit->SetTextType(VxAlignEdit::ttNumeric);
    edit->setText("-5");
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // A lone minus is not yet a number but has to be allowed as an intermediate state, or "-5"
    // could not be edited.
    EXPECT_EQ(edit->text(), "-");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "");
}

// Every text type leaves the platform's editing keys to the edit; the menu's
// Paste and a composed text meet the filters as a key and a typed key do.
TEST_F(AlignEditTest, EditingKeysWorkInEveryTextType)
{
    // ttAlpha is not in the list because it refuses the digits typed below.
    for (const VxAlignEdit::TTextType type : {VxAlignEdit::ttNormal, VxAlignEdit::ttNumeric, VxAlignEdit::ttNumber}) {
        SCOPED_TRACE(int(type));
        VxAlignEdit e;
        e.SetTextType(type);
        e.setText("12");
        QTest::keyClick(&e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&e, Qt::Key_3);
        EXPECT_EQ(e.text(), "3");
        QTest::keyClick(&e, Qt::Key_4);
        // The text is "34" here. Home and Shift+Right select the "3", which is copied and then
        // cut, leaving "4"; undo brings "34" back.
        QTest::keyClick(&e, Qt::Key_Home);
        QTest::keyClick(&e, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&e, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "3");
        QTest::keyClick(&e, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(e.text(), "4");
        QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(e.text(), "34");
        QTest::keyClick(&e, Qt::Key_End);
        QTest::keyClick(&e, Qt::Key_Backspace, Qt::ControlModifier);
        EXPECT_EQ(e.text(), "");
    }

    edit->SetTextType(VxAlignEdit::ttNumber);
    QGuiApplication::clipboard()->setText("4x");
    // A keyboard request opens the menu as a window of its own, so it is searched for among the
    // top-level widgets once sendEvent has returned.
    QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(1, 1), edit->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(edit, &open);
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *menu = qobject_cast<QMenu *>(top); menu && menu->isVisible()) {
            // The entry is matched by its beginning, as the action text can carry the shortcut
            // behind the name.
            for (QAction *action : menu->actions())
                if (action->text().startsWith("&Paste"))
                    action->trigger();
            menu->close();
        }
    EXPECT_EQ(edit->text(), "");
    QInputMethodEvent compose;
    // Composed text is filtered character by character, so the 5 stays and the a is dropped. The
    // paste of "4x" above was refused as a whole.
    compose.setCommitString("5a");
    QApplication::sendEvent(edit, &compose);
    EXPECT_EQ(edit->text(), "5");
}

TEST_F(AlignEditTest, PasteFilter)
{
    QClipboard *clipboard = QGuiApplication::clipboard();

    // Not allowed: nothing is pasted and the clipboard stays.
    edit->SetAllowCopyPaste(false);
    edit->setText("1");
    clipboard->setText("99");
    paste();
    EXPECT_EQ(edit->text(), "1");
    EXPECT_EQ(clipboard->text(), "99");
    edit->SetAllowCopyPaste(true);

    edit->SetTextType(VxAlignEdit::ttNumber);
    // In a digit-only edit one wrong character rejects the whole paste; the old "1" stays.
    clipboard->setText("1,5");
    paste();
    EXPECT_EQ(edit->text(), "1");
    clipboard->setText("1e5");
    paste();
    EXPECT_EQ(edit->text(), "1") << "a number with an exponent is no digit run";
    // With the caret in front of the "1", an insertion would give "421". The expected "42" shows
    // that the paste replaces the text, and the blanks are removed from the clipboard as well.
    edit->setCursorPosition(0);
    clipboard->setText(" 42 ");
    paste();
    EXPECT_EQ(edit->text(), "42");
    EXPECT_EQ(clipboard->text(), "42");

    edit->SetTextType(VxAlignEdit::ttNumeric);
    edit->SetPrec(2);
    edit->setText("7");
    // The comma is read as the decimal separator although it is set as the thousands separator, so
    // this is 3.14159 and not 314159.
    clipboard->setText("3,14159");
    paste();
    EXPECT_EQ(edit->text(), "3.14") << "replaces the whole text, rounded, no grouping";
    clipboard->setText("abc");
    paste();
    EXPECT_EQ(edit->text(), "3.14") << "a text that is no number is dropped";
    edit->SetAllowNegative(false);
    clipboard->setText("-3");
    paste();
    EXPECT_EQ(edit->text(), "3.14");
    // Unlike a text that is no number, an empty clipboard does replace the text and clears the
    // edit.
    clipboard->setText("");
    paste();
    EXPECT_EQ(edit->text(), "");

    edit->SetTextType(VxAlignEdit::ttAlpha);
    edit->SetCharCase(VxAlignEdit::ecUpperCase);
    // The digit rejects the paste as a whole; the letters in front of it are not kept.
    clipboard->setText("AB1");
    paste();
    EXPECT_EQ(edit->text(), "");
    clipboard->setText("AB");
    paste();
    EXPECT_EQ(edit->text(), "AB");
}

TEST_F(AlignEditTest, NumericTextIsGroupedOnlyWhileUnfocused)
{
    edit->SetTextType(VxAlignEdit::ttNumeric);
    edit->SetPrec(2);
    edit->SetShowThousands(true);
    int changes = 0;
    edit->OnChange = [&](VxAlignEdit *) { ++changes; };
    // Set before the focus comes, so the round trip has to do the work: .891 is rounded to .89 on
    // leaving and the integer part is grouped.
    edit->setText("1234567.891");
    showActive();
    enter();
    leave();
    EXPECT_EQ(edit->text(), "1,234,567.89");
    // GetText gives the number without grouping, while text() gives what is displayed.
    EXPECT_EQ(edit->GetText(), "1234567.89");
    // Drops the changes counted so far, so that only those raised by the entry are left for the
    // check below.
    changes = 0;
    enter();
    EXPECT_EQ(edit->text(), "1234567.89");
    EXPECT_EQ(changes, 0) << "the reformatting on entry raises no change";
    EXPECT_DOUBLE_EQ(edit->GetAsDouble(), 1234567.89);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(changes, 1);
}

TEST_F(AlignEditTest, LeavingAnEmptyNumberShowsTheEmptyValueUnformatted)
{
    edit->SetTextType(VxAlignEdit::ttNumeric);
    edit->SetPrec(2);
    // The value is shown as it was given: precision 2 would otherwise turn it into "0.00".
    edit->SetEmptyValue("0");
    showActive();
    enter();
    leave();
    EXPECT_EQ(edit->text(), "0");

    edit->SetTextType(VxAlignEdit::ttNumber);
    edit->setText("");
    enter();
    leave();
    EXPECT_EQ(edit->text(), "0");
}

TEST_F(AlignEditTest, ConvertErrorMessageKeepsTheFocus)
{
    TestDialogs dialogs;
    edit->SetShowConvertErrMsg(true);
    edit->setText("abc");
    showActive();
    enter();
    // The answer has to be in place before leave(), because the message box comes up while the
    // focus is moving.
    dialogs.answerMessageBox(dlg::Ok);
    leave();
    // Stops the test if no box was shown, as the lines below read the first call.
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, "Diese Eingabe ist ungültig!");
    EXPECT_EQ(dialogs.calls()[0].caption, "Fehler");
    EXPECT_EQ(dialogs.calls()[0].icon, dlg::Icon::Error);
    EXPECT_EQ(dialogs.calls()[0].buttons, dlg::Buttons::Ok);
    // The focus has gone back to the edit with the wrong text still in it, so the user can correct
    // it.
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "abc");

    // A number leaves quietly.
    edit->setText("12");
    leave();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(dialogs.calls().size(), 1);
}

TEST_F(AlignEditTest, NextControlKeyMovesTheFocus)
{
    edit->SetNextCtrlKey(QChar('\r'));
    showActive();
    enter();
    // Return arrives as the character '\r', which matches the key set above. It is used up by the
    // focus move and leaves no text.
    QTest::keyClick(edit, Qt::Key_Return);
    // Lets a focus move that was only posted take place before the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(edit->text(), "");
}

TEST_F(AlignEditTest, RoundDoubleExact)
{
    // Halves go up towards positive infinity, not away from zero: 2.5 gives 3, but -2.5 gives -2.
    // 1.005 gives 1 because the stored double lies slightly below 1.005. With -1 digits the value
    // is returned unrounded.
    const struct {
        double value;
        int digits;
        double expected;
    } cases[] = {
        {2.5, 0, 3},   {-2.5, 0, -2},          {0.125, 2, 0.13}, {-0.125, 2, -0.12},
        {1.005, 2, 1}, {1.23456, -1, 1.23456}, {2.4, 0, 2},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(VxAlignEdit::RoundDoubleExact(c.value, c.digits), c.expected) << c.value << " at " << c.digits;
}

TEST_F(AlignEditTest, Thousands)
{
    EXPECT_EQ(VxAlignEdit::InsertThousands("1234567.891"), "1,234,567.891");
    EXPECT_EQ(VxAlignEdit::InsertThousands("-1234"), "-1,234");
    // The sign does not count as a digit, or this would become "-,123".
    EXPECT_EQ(VxAlignEdit::InsertThousands("-123"), "-123");
    EXPECT_EQ(VxAlignEdit::InsertThousands("999"), "999");
    // A text that already holds a thousands separator comes back unchanged.
    EXPECT_EQ(VxAlignEdit::InsertThousands("1,5"), "1,5");
    EXPECT_EQ(VxAlignEdit::ExtractThousands(" 1,234,567.5 "), "1234567.5");
}

TEST_F(AlignEditTest, ConversionsAndFormats)
{
    edit->SetTextType(VxAlignEdit::ttNumeric);
    edit->SetAsDouble(0.1);
    EXPECT_EQ(edit->text(), "0.1");
    // Without a set precision a large value is written with an exponent, while 0.00001 below is
    // written out.
    edit->SetAsDouble(1e20);
    EXPECT_EQ(edit->text(), "1E20");
    edit->SetAsDouble(0.00001);
    EXPECT_EQ(edit->text(), "0.00001");
    edit->SetPrec(2);
    edit->SetShowThousands(true);
    edit->SetAsDouble(-1234.5);
    // The edit has no focus here, so the text is grouped at once; GetAsDouble reads it back
    // despite the comma.
    EXPECT_EQ(edit->text(), "-1,234.50");
    EXPECT_DOUBLE_EQ(edit->GetAsDouble(), -1234.5);
    // The scale is 10000. Reading back goes through the displayed text, so 12345 is shown as 1.23
    // and returns as 12300: the digits beyond the precision are lost.
    edit->SetAsCurrency(Currency{12345}); // 1.2345
    EXPECT_EQ(edit->text(), "1.23");
    EXPECT_EQ(edit->GetAsCurrency().scaled, 12300);
    EXPECT_TRUE(edit->GetIsNumeric());
    edit->setText("x");
    EXPECT_FALSE(edit->GetIsNumeric());

    // An empty text stands for the empty value, which is kept only when it is a number.
    edit->setText("");
    // Kept exactly as given, with blanks and comma, and converted only when it is read.
    edit->SetEmptyValue(" 2,5 ");
    EXPECT_EQ(edit->EmptyValue(), " 2,5 ");
    EXPECT_DOUBLE_EQ(edit->GetAsDouble(), 2.5);
    edit->SetEmptyValue("abc");
    EXPECT_EQ(edit->EmptyValue(), "");

    edit->SetTextType(VxAlignEdit::ttNumber);
    // The key filter refuses a minus in a digit-only edit, but a negative value set from code is
    // shown and read back.
    edit->SetAsInteger(-42);
    EXPECT_EQ(edit->text(), "-42");
    EXPECT_EQ(edit->GetAsInteger(), -42);
    edit->setText("");
    edit->SetEmptyValue("7");
    EXPECT_EQ(edit->GetAsInteger(), 7);
    edit->setText("abc");
    // This message comes without the "[VxAlignEdit] " prefix that the control's own errors carry
    // in the next test.
    EXPECT_EQ(errorOf([&] { edit->GetAsInteger(); }), "'abc' is not a valid integer value");
}

TEST_F(AlignEditTest, Errors)
{
    const std::string prefix = "[VxAlignEdit] ";
    VxAlignEdit normal;
    EXPECT_EQ(errorOf([&] { normal.GetAsCurrency(); }), prefix + "'AsCurrency' nur bei 'ttNumeric' verfügbar!");
    EXPECT_EQ(errorOf([&] { normal.SetAsCurrency(Currency{}); }),
              prefix + "'AsCurrency' nur bei 'ttNumeric' verfügbar!");
    EXPECT_EQ(errorOf([&] { normal.GetAsDouble(); }), prefix + "'AsDouble' nur bei 'ttNumeric' verfügbar!");
    EXPECT_EQ(errorOf([&] { normal.SetAsDouble(1); }), prefix + "'AsDouble' nur bei 'ttNumeric' verfügbar!");

    VxAlignEdit numeric;
    numeric.SetTextType(VxAlignEdit::ttNumeric);
    EXPECT_EQ(errorOf([&] { numeric.GetAsInteger(); }), prefix + "'AsInteger' nur bei 'ttNumber' verfügbar!");
    EXPECT_EQ(errorOf([&] { numeric.SetAsInteger(1); }), prefix + "'AsInteger' nur bei 'ttNumber' verfügbar!");
    // Neither a text nor an empty value is set, so there is nothing to convert. With an empty
    // value, as in the test above, the same call succeeds.
    EXPECT_EQ(errorOf([&] { numeric.GetAsDouble(); }),
              prefix + "Konvertierung kann bei fehlendem Wert nicht durchgeführt werden!");
    EXPECT_EQ(errorOf([&] { numeric.GetAsCurrency(); }),
              prefix + "Konvertierung kann bei fehlendem Wert nicht durchgeführt werden!");
    numeric.setText("1.2.3");
    EXPECT_EQ(errorOf([&] { numeric.GetAsDouble(); }), prefix + "Wert konnte nicht korrekt konvertiert werden!");

    // Gives a known value first, to show that a refused precision leaves the old one in place. The
    // limits are -1, used in KeyFilter, and 15.
    numeric.SetPrec(3);
    EXPECT_EQ(errorOf([&] { numeric.SetPrec(16); }), prefix + "'Precision' ausserhalb des gültigen Bereiches!");
    EXPECT_EQ(errorOf([&] { numeric.SetPrec(-2); }), prefix + "'Precision' ausserhalb des gültigen Bereiches!");
    EXPECT_EQ(numeric.Precision(), 3);
    numeric.SetPrec(15);
    EXPECT_EQ(numeric.Precision(), 15);

    VxAlignEdit number;
    number.SetTextType(VxAlignEdit::ttNumber);
    EXPECT_EQ(errorOf([&] { number.GetAsInteger(); }),
              prefix + "Konvertierung kann bei fehlendem Wert nicht durchgeführt werden!");

    VxAlignEdit password;
    password.SetPasswordChar('*');
    // Unlike SetPrec, this setter raises its error and still takes effect: afterwards multiline is
    // on and the password character is gone.
    EXPECT_EQ(errorOf([&] { password.SetMultiline(true); }),
              prefix + "Bei Verwendung von 'Multiline' ist kein 'PasswordChar' möglich!");
    EXPECT_TRUE(password.Multiline());
    EXPECT_TRUE(password.PasswordChar().isNull());

    // Setting identical separators raises nothing by itself; the error comes only when an edit
    // creates its window.
    VxAlignEdit::SetNumberFormat('.', '.');
    VxAlignEdit same;
    EXPECT_EQ(errorOf([&] { same.HandleNeeded(); }),
              prefix + "Dezimal- und Tausendertrennzeichen dürfen nicht identisch sein!");
}

TEST_F(AlignEditTest, ConvertErrMsgAndWindowCreation)
{
    EXPECT_EQ(edit->ConvertErrMsg(), "Diese Eingabe ist ungültig!");
    edit->SetConvertErrMsg("  Falsch  ");
    EXPECT_EQ(edit->ConvertErrMsg(), "Falsch");
    // Blanks around the message are trimmed, and a message of nothing but blanks brings the
    // default back.
    edit->SetConvertErrMsg("   ");
    EXPECT_EQ(edit->ConvertErrMsg(), "Diese Eingabe ist ungültig!");

    // Creating the window reformats a number text and clears one that is none.
    edit->SetTextType(VxAlignEdit::ttNumeric);
    edit->SetPrec(1);
    // Stays as typed until the window is created; then it is rounded to one decimal, with the half
    // going up to 2.3.
    edit->setText("2.25");
    edit->HandleNeeded();
    EXPECT_EQ(edit->text(), "2.3");
    edit->setText("zz");
    edit->SetShowThousands(true); // recreates the window
    EXPECT_EQ(edit->text(), "");
}

} // namespace
