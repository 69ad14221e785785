#pragma once
#include "core/helpers/projectpage.h"

#include <QWidget>

#include "core/helpers/filedialogsettings.h"

class QTextEdit;

// The Briefing tab. The page-change guard asks to write the briefing file
// while RichEdit_Briefing_Tag is 1.
class BriefingPage : public QWidget, public ProjectPage {
    Q_OBJECT
public:
    explicit BriefingPage(QWidget *parent = nullptr);

    // "create a bin-file": writes the map's briefing file.
    void Button1Click();

    QTextEdit *RichEdit_Briefing;
    // 1 while the briefing text has changes not yet written.
    int RichEdit_Briefing_Tag = 0;
    FileDialogSettings OpenDialog_Briefing;
};
