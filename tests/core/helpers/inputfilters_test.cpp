#include "core/helpers/inputfilters.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Types each character of text as a key press carrying that character.
void type(QWidget *w, const QString &text)
{
    for (QChar c : text) {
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
    type(&edit, QStringLiteral("aäé€b"));
    EXPECT_EQ(edit.text(), "ab");
}

TEST(NameFilterTest, EditingKeysWorkClipboardShortcutsAreDiscarded)
{
    QLineEdit edit;
    installNameFilter(&edit);
    type(&edit, "abc");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "ab");
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "b");

    QApplication::clipboard()->setText("XY");
    edit.setText("name");
    edit.selectAll();
    ctrl(&edit, Qt::Key_X);
    ctrl(&edit, Qt::Key_V);
    ctrl(&edit, Qt::Key_C);
    EXPECT_EQ(edit.text(), "name");
    EXPECT_EQ(QApplication::clipboard()->text(), "XY");
}

TEST(NameFilterTest, PastedAndComposedTextLosesWhatCannotBeTyped)
{
    QLineEdit edit;
    installNameFilter(&edit);
    QApplication::clipboard()->setText("a&b<c>ä{d}");
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), "abcd");

    QInputMethodEvent compose;
    compose.setCommitString(QStringLiteral("é1&"));
    QApplication::sendEvent(&edit, &compose);
    EXPECT_EQ(edit.text(), "abcd1");
    EXPECT_FALSE(edit.acceptDrops());
}

TEST(NameFilterTest, TextSetByCodeIsKept)
{
    QLineEdit edit;
    installNameFilter(&edit);
    edit.setText(QStringLiteral("Müller & <Co>"));
    EXPECT_EQ(edit.text(), QStringLiteral("Müller & <Co>"));
    QTest::keyClick(&edit, Qt::Key_End);
    type(&edit, "x");
    EXPECT_EQ(edit.text(), QStringLiteral("Müller & <Co>x"));
}

TEST(NumberFilterTest, OnlyDigitsOnEditAndEditableDropDown)
{
    QLineEdit edit;
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({"10", "200"});
    combo.setCurrentIndex(-1);
    installNumberFilter(&edit);
    installNumberFilter(&combo);

    for (QWidget *w : {static_cast<QWidget *>(&edit), static_cast<QWidget *>(&combo)}) {
        type(w, "-12.5a 3");
        QTest::keyClick(w, Qt::Key_Backspace);
        QApplication::clipboard()->setText("4x5");
        ctrl(w, Qt::Key_V);
        QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
    }
    EXPECT_EQ(edit.text(), "12545");
    EXPECT_EQ(combo.currentText(), "12545");

    // Keys sent to the drop-down's own edit are filtered too.
    combo.setEditText("");
    type(combo.lineEdit(), "7,8");
    EXPECT_EQ(combo.currentText(), "78");
}

TEST(EmptyToZeroTest, LeavingAnEmptyEditPutsZero)
{
    QLineEdit edit;
    installEmptyToZero(&edit);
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const QString &text : {QString(), QStringLiteral("35")}) {
        combo->setFocus(Qt::TabFocusReason);
        combo->setEditText(text);
        other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(combo->currentText(), text.isEmpty() ? QStringLiteral("0") : text);
    }
}
