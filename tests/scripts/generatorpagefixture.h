#pragma once
// The Events tab's generator pages in the real main window, on a map opened
// through File > Open beside its ZRC and script files.

#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/shared/tform_ai_obj_auswahl.h"
#include "scripts/tform_quillet.h"
#include "scripts/zrc_page.h"
#include "scripts/zrcmemo.h"
#include "tests/support/listrows.h"
#include "tests/support/mainwindowfixture.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>

class GeneratorPageTest : public MainWindowTest {
protected:
    void beforeForms() override { Installation::setSetting(QStringLiteral("Fade"), QStringLiteral("0")); }

    // Opens maps/river.ktv holding the lines between its root's tags.
    void openRiver(const QByteArray &items)
    {
        map = writeFile(QStringLiteral("maps/river.ktv"), "<MORL_PROJECT>\r\n" + items + "</MORL_PROJECT>\r\n");
        openMap(map);
        ASSERT_EQ(Form1->FProjectPath, map);
        zrc = filePath(QStringLiteral("maps/river.zrc"));
        script = filePath(QStringLiteral("maps/river.Brask_Script"));
    }

    // Shows the page as the user does: the Events tab, then its sub-page.
    void showPage(QWidget *page)
    {
        Form1->show();
        Form1->PageControl1->setCurrentWidget(Form1->zrcPage);
        Form1->zrcPage->PageControl_Events->setCurrentWidget(page);
    }

    // A drop-down choice as the user makes it: its change handler runs.
    static void choose(QComboBox *list, int index)
    {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    struct PickerCall {
        QString title;
        bool aisAllowed = false;
    };
    // Clicks the button; in the picker that opens, lists the category
    // (Button_AIClick, Button4Click, ...) and takes the row with the ID.
    PickerCall pick(QPushButton *button, void (TForm_AI_Obj_Auswahl::*category)(), const QString &id)
    {
        PickerCall call;
        dialogs.answerShowModal([&](QDialog *) {
            TForm_AI_Obj_Auswahl *picker = Form_AI_Obj_Auswahl;
            call = {picker->windowTitle(), picker->Button_AI->isEnabled()};
            (picker->*category)();
            QTreeWidgetItem *row = listRow(picker->ListView_Auswahl, id);
            ASSERT_NE(row, nullptr) << id.toStdString();
            picker->ListView_Auswahl->setCurrentItem(row);
            picker->Button_OKClick();
        });
        button->click();
        EXPECT_TRUE(dialogs.allAnswered());
        return call;
    }

    // Runs the click while recording the editor's text when it is shown.
    QString editorTextOf(QPushButton *button)
    {
        QString text = QStringLiteral("<not shown>");
        dialogs.answerShowModal([&](QDialog *form) {
            EXPECT_EQ(form, Form_QUILLET);
            EXPECT_EQ(Form_QUILLET->SaveDialog1.FileName, script);
            EXPECT_EQ(Form_QUILLET->SaveDialog1.DefaultExt, QStringLiteral("Brask_Script"));
            text = Form_QUILLET->RichEdit1->editorText();
        });
        button->click();
        return text;
    }

    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QString map, zrc, script;
};
