#pragma once
// The Briefing tab: the mission briefing as coloured rich text over a picture
// of the game's mission screen, the mission name in its colour, in-game names
// for the map's friendly AIs, and "create a bin-file", which writes the
// briefing file the game reads with the page's own files beside it.

#include "core/helpers/filedialogsettings.h"
#include "core/helpers/projectpage.h"
#include "core/platform/rtf.h"
#include "mapviews/briefingnames.h"

#include "ui_briefing_page.h"

#include <QList>
#include <QWidget>

class OpenProject;
class QMenu;
class VxColorButton;

class BriefingPage : public QWidget, public ProjectPage, public Ui::BriefingPage {
    Q_OBJECT
public:
    explicit BriefingPage(OpenProject &project, QWidget *parent = nullptr);

    // --- The project's life ---
    // No map: an empty editor and no AI names, nothing unsaved.
    void projectReset() override;

    // --- The page ---
    // Shown: the title, the briefing text from the map's own file (else the
    // default briefing), the AI names and title colour from the names file,
    // the colour buttons; nothing unsaved afterwards.
    void TabSheet_BriefingShow();
    // "create a bin-file": the briefing file, the briefing text, the names
    // file and, with AI names, the script's ssnname block. A failed write is
    // shown and keeps the unsaved flag and the AI names as they were.
    void Button1Click();
    // "load old briefing", "load default", "save as default", "clear briefing".
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    // The title label's click and "edit mission name".
    void Label_Briefing_MissionsNameClick();
    void RichEdit_BriefingChange();

    // --- Colours ---
    // The selected text in the default look: plain, the default colour,
    // "MS Sans Serif" at 8 pt.
    void LMDButton1Click();
    // The selected text bold in the clicked button's colour.
    void LMDButton5Click(VxColorButton *sender);
    // "custom": picks the own colour.
    void LMDButton0Click();
    // Picks the title colour.
    void LMDButton9Click();

    // --- AI names ---
    void CheckBox_Briefing_AI_NamesClick();
    void ListView_Briefing_AI_NamesKeyDown(int key);
    void PopupMenu_briefing_AINamesPopup();
    void AllthesameName1Click();
    void Namenumbering1Click();
    void NametoID1Click();
    void AllgettheRealName1Click();
    void AllgetNoName1Click();
    void Delete2Click();

    // The editor's content with a format per character, and back.
    rtf::RichText editorText() const;
    void setEditorText(const rtf::RichText &text);
    // The AI names list's rows in order.
    QList<briefing::AiName> aiNameRows() const;

    // 1 while the briefing text has changes not yet written; the page-change
    // guard then asks to write the briefing file.
    int RichEdit_Briefing_Tag = 0;
    FileDialogSettings OpenDialog_Briefing;
    QMenu *PopupMenu_briefing_AINames;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Loads an RTF file into the editor; false when it cannot be read (the
    // user has been told).
    bool loadEditorFile(const QString &path);
    // Unchecks the switch; the list is emptied and hidden in any case.
    void switchAiNamesOff();
    void addAiNameRow(const briefing::AiName &name);
    // The title label's font colour.
    void setTitleColor(const QColor &color);
    // The selected rows, or every row when none is selected.
    QList<QTreeWidgetItem *> rowsToRename() const;
    QString proposedName() const;

    OpenProject &m_project;
};
