/*
 * Drives real line edits and editable drop-downs with synthetic key, paste, input method and focus
 * events and compares the text that is left. Each test installs its filter on a fresh widget and
 * then sends input, either to the line edit or to the drop-down around it. The clipboard is shared
 * by the whole application, so the tests put their own text there before they paste.
 */
#include "core/helpers/inputfilters.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// GoogleTest finds this through the argument's namespace, so it has to stay in the global one,
// beside QString, and not move into the unnamed namespace below.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Types each character of text as a key press carrying that character.
void type(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        // Small letters count up from Qt::Key_A, so "c" gives Key_A + 2, which is Key_C; other
        // characters use their upper-case code, which equals Qt's key value for printable ASCII.
        // The event still carries the original character, so its case survives, and no Shift is
        // reported even for capitals.
        const int key = (c >= u'a' && c <= u'z') ? Qt::Key_A + (c.unicode() - u'a') : c.toUpper().unicode();
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(key), QString(c), Qt::NoModifier);
    }
}

void ctrl(QWidget *w, Qt::Key key)
{
    QTest::keyClick(w, key, Qt::ControlModifier);
}

} // namespace

TEST(NameFilterTest, TypedCharacters)
{
    const struct {
        const char *typed;
        const char *kept;
    } cases[] = {
        {"Alpha 1_z", "Alpha 1_z"},
        {"a&b", "ab"},
        {"<x>", "x"},
        {"{|}~", ""},
        {"[\\]^`", "[\\]^`"},
        {"!\"#$%'()*+,-./:;=?@", "!\"#$%'()*+,-./:;=?@"},
    };
    for (const auto &c : cases) {
        QLineEdit edit;
        installNameFilter(&edit);
        type(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.kept)) << c.typed;
    }
    QLineEdit edit;
    installNameFilter(&edit);
    // Each character is judged by itself: ä, é and € go, while the plain letters on both sides of
    // them stay.
    type(&edit, QStringLiteral("aäé€b"));
    EXPECT_EQ(edit.text(), "ab");
}

// The filters judge typed characters only: the platform's editing keys do
// what they do in any edit, in every kind of filtered field.
TEST(EditFiltersTest, EditingKeysAreLeftToTheEdit)
{
    // dropDown decides whether install gets the combo box or the line edit. Installers that cast
    // to QLineEdit are valid only with dropDown false, as the cast is not checked.
    struct Field {
        const char *name;
        std::function<void(QWidget *)> install;
        bool dropDown;
    };
    const Field fields[] = {
        {"name", [](QWidget *w) { installNameFilter(static_cast<QLineEdit *>(w)); }, false},
        {"number", [](QWidget *w) { installNumberFilter(w); }, false},
        {"number drop-down", [](QWidget *w) { installNumberFilter(w); }, true},
        {"number, 4 typed",
         [](QWidget *w) {
             // Three helpers are stacked on one edit here, and none of them may swallow an editing
             // key that the others let through.
             installNumberFilter(w);
             installTypedLengthLimit(static_cast<QLineEdit *>(w), 4);
             installEmptyToZero(w);
         },
         false},
        {"typed length only", [](QWidget *w) { installTypedLengthLimit(static_cast<QLineEdit *>(w), 4); }, false},
        {"radius", [](QWidget *w) { installRadiusKeyFilter(static_cast<QLineEdit *>(w), 3); }, false},
    };
    for (const Field &f : fields) {
        SCOPED_TRACE(f.name);
        QLineEdit plain;
        QComboBox combo;
        combo.setEditable(true);
        // Keys go to w and results are read from edit. For the drop-down these differ, so a key
        // sent to the combo box also has to reach its inner line edit.
        QWidget *w = f.dropDown ? static_cast<QWidget *>(&combo) : &plain;
        QLineEdit *edit = f.dropDown ? combo.lineEdit() : &plain;
        f.install(w);
        edit->setText("12");

        // Select all, then typing replaces the text.
        ctrl(w, Qt::Key_A);
        EXPECT_EQ(edit->selectedText(), "12");
        type(w, "3");
        EXPECT_EQ(edit->text(), "3");
        type(w, "4");

        // Copy and cut what Shift+arrows selected; paste it back at the end.
        QTest::keyClick(w, Qt::Key_Home);
        // The text is "34" by now. Shift+Right from the start selects the 3, cutting it leaves
        // "4", and pasting at the end gives "43".
        QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier);
        ctrl(w, Qt::Key_C);
        EXPECT_EQ(QApplication::clipboard()->text(), "3");
        ctrl(w, Qt::Key_X);
        EXPECT_EQ(edit->text(), "4");
        QTest::keyClick(w, Qt::Key_End);
        ctrl(w, Qt::Key_V);
        EXPECT_EQ(edit->text(), "43");
        // One undo takes back the paste alone, not the cut before it, so a filtered paste has to
        // be a single undo step of its own.
        ctrl(w, Qt::Key_Z);
        EXPECT_EQ(edit->text(), "4");

        // Delete, Backspace and Ctrl+Backspace.
        edit->setText("1234");
        // Delete takes the 1 and Backspace the 4 of "1234"; Ctrl+Backspace then removes the
        // remaining "23" as one word.
        QTest::keyClick(w, Qt::Key_Home);
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClick(w, Qt::Key_End);
        QTest::keyClick(w, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), "23");
        QTest::keyClick(w, Qt::Key_Backspace, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), "");
    }
}

// A paste by key or from the edit's menu meets the rules typing meets: the
// characters, "," as "." in a radius and the typed length.
TEST(EditFiltersTest, PasteIsFilteredLikeTyping)
{
    struct Case {
        const char *name;
        std::function<void(QLineEdit *)> install;
        // The paste lands behind the text in before, because setText leaves the cursor at the end.
        const char *before, *clipboard, *after;
    };
    const Case cases[] = {
        {"name", installNameFilter, "x", "a&b<c>ä{d}", "xabcd"},
        {"number", [](QLineEdit *e) { installNumberFilter(e); }, "1", "4x5.6", "1456"},
        {"number, 4 typed",
         [](QLineEdit *e) {
             // Characters are filtered before the length is counted: "2a3456" becomes "23456", and
             // the "1" already there leaves room for three, giving "1234". Cutting first would
             // keep "2a3" and end at "123".
             installNumberFilter(e);
             installTypedLengthLimit(e, 4);
         },
         "1", "2a3456", "1234"},
        {"typed length only", [](QLineEdit *e) { installTypedLengthLimit(e, 4); }, "ab", "cdef", "abcd"},
        {"radius", [](QLineEdit *e) { installRadiusKeyFilter(e, 3); }, "", "1,5x7", "1.5"},
    };
    const struct {
        const char *name;
        std::function<void(QLineEdit *)> paste;
    } ways[] = {
        {"Ctrl+V", [](QLineEdit *e) { ctrl(e, Qt::Key_V); }},
        {"Shift+Insert", [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"menu",
         [](QLineEdit *e) {
             // The line edit answers this event by opening its standard menu without blocking, so
             // the test goes on and has to look for the menu among the top-level widgets.
             QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(1, 1), e->mapToGlobal(QPoint(1, 1)));
             QApplication::sendEvent(e, &open);
             QMenu *menu = nullptr;
             for (QWidget *top : QApplication::topLevelWidgets())
                 if (auto *m = qobject_cast<QMenu *>(top); m && m->isVisible())
                     menu = m;
             // A failed ASSERT leaves only this lambda, which must return void for it. The caller
             // still compares the text and fails too, since every case expects a change.
             ASSERT_TRUE(menu);
             // Only the start of the action's text is compared, because Qt may append the shortcut
             // to it after a tab.
             for (QAction *action : menu->actions())
                 if (action->text().startsWith("&Paste"))
                     action->trigger();
             // trigger() runs the action without dismissing the menu, so it is closed here before
             // the text is compared.
             menu->close();
         }},
    };
    for (const Case &c : cases)
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(c.name) + ", " + way.name);
            QLineEdit edit;
            c.install(&edit);
            edit.setText(QString::fromUtf8(c.before));
            QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
            way.paste(&edit);
            EXPECT_EQ(edit.text(), QString::fromUtf8(c.after));
        }
}

TEST(NameFilterTest, PastedAndComposedTextLosesWhatCannotBeTyped)
{
    QLineEdit edit;
    installNameFilter(&edit);
    QApplication::clipboard()->setText("a&b<c>ä{d}");
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), "abcd");

    // Composed text arrives as a commit string and not as key presses, so a filter that watched
    // keys alone would miss it. Of "é1&" only the 1 may get in.
    QInputMethodEvent compose;
    compose.setCommitString(QStringLiteral("é1&"));
    QApplication::sendEvent(&edit, &compose);
    EXPECT_EQ(edit.text(), "abcd1");
    // With drops refused, dragged text has no way into the edit and needs no filtering.
    EXPECT_FALSE(edit.acceptDrops());
}

TEST(NameFilterTest, TextSetByCodeIsKept)
{
    QLineEdit edit;
    installNameFilter(&edit);
    edit.setText(QStringLiteral("Müller & <Co>"));
    EXPECT_EQ(edit.text(), QStringLiteral("Müller & <Co>"));
    QTest::keyClick(&edit, Qt::Key_End);
    // Only the new character is judged. Checking the whole text again at this point would strip
    // the ü, the & and the brackets that code had put there.
    type(&edit, "x");
    EXPECT_EQ(edit.text(), QStringLiteral("Müller & <Co>x"));
}

TEST(NumberFilterTest, OnlyDigitsOnEditAndEditableDropDown)
{
    QLineEdit edit;
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({"10", "200"});
    // Adding items to an empty drop-down makes the first one current, so without this the typing
    // would start behind "10".
    combo.setCurrentIndex(-1);
    installNumberFilter(&edit);
    installNumberFilter(&combo);

    for (QWidget *w : {static_cast<QWidget *>(&edit), static_cast<QWidget *>(&combo)}) {
        // Typing keeps "1253" and Backspace makes it "125". The two pastes of "4x5" add "45" each,
        // which gives "1254545".
        type(w, "-12.5a 3");
        QTest::keyClick(w, Qt::Key_Backspace);
        QApplication::clipboard()->setText("4x5");
        ctrl(w, Qt::Key_V);
        QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
    }
    EXPECT_EQ(edit.text(), "1254545");
    EXPECT_EQ(combo.currentText(), "1254545");

    // Keys sent to the drop-down's own edit are filtered too.
    combo.setEditText("");
    type(combo.lineEdit(), "7,8");
    EXPECT_EQ(combo.currentText(), "78");
}

TEST(EmptyToZeroTest, LeavingAnEmptyEditPutsZero)
{
    QLineEdit edit;
    installEmptyToZero(&edit);
    // Sending the event directly lets the test choose the focus reason without showing a window or
    // moving the focus.
    const auto leave = [&edit](Qt::FocusReason reason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(&edit, &out);
    };
    leave(Qt::TabFocusReason);
    EXPECT_EQ(edit.text(), "0");

    edit.setText("15");
    leave(Qt::MouseFocusReason);
    EXPECT_EQ(edit.text(), "15");

    // Switching to another window or opening a menu does not leave the edit.
    edit.clear();
    leave(Qt::ActiveWindowFocusReason);
    leave(Qt::PopupFocusReason);
    EXPECT_EQ(edit.text(), "");
    // The edit is still empty, so an ordinary leave now puts the zero: the two ignored reasons
    // have not used up the rule.
    leave(Qt::OtherFocusReason);
    EXPECT_EQ(edit.text(), "0");
}

TEST(EmptyToZeroTest, LeavingAnEmptyEditableDropDownPutsZero)
{
    // The focus really moves: the drop-down holds it, not its line edit.
    QWidget window;
    auto *combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->addItems({"10", "20"});
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    installEmptyToZero(combo);
    window.show();
    window.activateWindow();
    // Focus events follow setFocus only in an active window, so the loop below would prove nothing
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The second text is not among the items, which shows that leaving replaces an empty text
    // only.
    for (const QString &text : {QString(), QStringLiteral("35")}) {
        combo->setFocus(Qt::TabFocusReason);
        combo->setEditText(text);
        other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(combo->currentText(), text.isEmpty() ? QStringLiteral("0") : text);
    }
}

// A typed text that differs from an item only in letter case stays as typed,
// whether the drop-down is left or Enter is pressed; the item's own spelling
// still picks the item.
TEST(TypedLetterCaseTest, EditableDropDownKeepsWhatWasTyped)
{
    const struct {
        const char *typed;
        int index; // of the item picked, -1 none
    } cases[] = {{"go", -1}, {"boat.aip", -1}, {"Go", 0}};
    const struct {
        const char *name;
        std::function<void(QComboBox *)> commit;
    } ways[] = {
        {"leaving",
         [](QComboBox *combo) {
             QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
             QApplication::sendEvent(combo, &out);
         }},
        {"Enter", [](QComboBox *combo) { QTest::keyClick(combo, Qt::Key_Return); }},
    };
    for (const auto &c : cases)
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(c.typed) + ", " + way.name);
            QComboBox combo;
            combo.setEditable(true);
            // Otherwise Enter could add the typed text to the list as a new item.
            combo.setInsertPolicy(QComboBox::NoInsert);
            combo.addItems({"Go", "BOAT.AIP"});
            keepTypedLetterCase(&combo);
            // Adding the items made "Go" current, so its text is cleared before typing starts.
            combo.setEditText(QString());
            // Qt's own completer for an editable drop-down ignores letter case by default, which
            // is how "go" could turn into "Go" without keepTypedLetterCase.
            QTest::keyClicks(&combo, QString::fromLatin1(c.typed));
            way.commit(&combo);
            EXPECT_EQ(combo.currentText(), QString::fromLatin1(c.typed));
            if (c.index >= 0) {
                EXPECT_EQ(combo.currentIndex(), c.index);
            }
        }
}
