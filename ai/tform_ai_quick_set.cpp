/*
 * Recodes the TEAM element of the AI elements directly under the document's root from the choice
 * in ComboBox1 to the choice in ComboBox2, then brings the AIs tab's counters in line. The combo
 * box indexes are used as the team codes themselves, so the order of their items must match the
 * stored codes. A missing TEAM counts as code 0. The combo box handlers keep the two choices apart
 * by going back to the last accepted index, which FormShow records at each showing.
 */
#include "ai/tform_ai_quick_set.h"

#include "ai/ais_page.h"
#include "core/document/elementnames.h"
#include "core/document/xmldocument.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

TForm_AI_QUICK_SET *Form_AI_QUICK_SET = nullptr;

namespace {

// The index in ComboBox1 that matches every AI, one past the codes 0 to 4 that have a counter.
constexpr int kAll = 5;

// The AIs tab's counter of a team code.
QLabel *counterOf(AisPage &page, int code)
{
    switch (code) {
    case 0: return page.Label_AIs_Neutral;
    case 1: return page.Label_AIs_Friend;
    case 2: return page.Label_AIs_enemy;
    case 3: return page.Label_AIs_Violet;
    case 4: return page.Label_AIs_YellowT;
    default: return nullptr;
    }
}

// The label's own text is the running count; a code without a counter is ignored.
void addToCounter(AisPage &page, int code, int delta)
{
    if (QLabel *counter = counterOf(page, code))
        counter->setText(QString::number(counter->text().toInt() + delta));
}

} // namespace

TForm_AI_QUICK_SET::TForm_AI_QUICK_SET(OpenProject &project, AisPage &ais, QWidget *parent)
    : QDialog(parent), m_project(project), m_ais(ais)
{
    Form_AI_QUICK_SET = this;
    setupUi(this);
    setWindowFlag(Qt::Tool);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Drawn at the size its contents need, and kept so.
    adjustSize();
    fixWindowSize(this);

    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Click(); });
    connect(Button_ok, &QPushButton::clicked, this, [this] { Button_okClick(); });
    connect(Button_cancel, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate();
}

TForm_AI_QUICK_SET::~TForm_AI_QUICK_SET()
{
    // Cleared only while it still points here, since a dialog built later may have taken the
    // pointer over.
    if (Form_AI_QUICK_SET == this)
        Form_AI_QUICK_SET = nullptr;
}

void TForm_AI_QUICK_SET::FormCreate()
{
    SetFormColor(this, m_project.pageSettings().formColor);
}

void TForm_AI_QUICK_SET::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as a restore after minimising, and are
    // no new showing.
    if (!event->spontaneous())
        FormShow();
}

void TForm_AI_QUICK_SET::FormShow()
{
    SetFormColor(this, m_project.pageSettings().formColor);
    FIndex1 = ComboBox1->currentIndex();
    FIndex2 = ComboBox2->currentIndex();
}

// A choice equal to the other box is taken back: with the boxes at 2 and 0, picking 0 here returns
// to 2. setCurrentIndex does not emit activated, so this handler is not entered again.
void TForm_AI_QUICK_SET::ComboBox1Click()
{
    if (ComboBox1->currentIndex() == ComboBox2->currentIndex())
        ComboBox1->setCurrentIndex(FIndex1);
    else
        FIndex1 = ComboBox1->currentIndex();
}

void TForm_AI_QUICK_SET::ComboBox2Click()
{
    if (ComboBox2->currentIndex() == ComboBox1->currentIndex())
        ComboBox2->setCurrentIndex(FIndex2);
    else
        FIndex2 = ComboBox2->currentIndex();
}

void TForm_AI_QUICK_SET::Button_okClick()
{
    XmlDocument &document = m_project.projectDocument();
    if (!document.isActive())
        return;
    m_project.UndoAction();
    const int x = ComboBox1->currentIndex();
    const int y = ComboBox2->currentIndex();
    const QString c = QString::number(y);
    const QString xCode = QString::number(x);
    int changed = 0;
    int total = 0;
    XmlNode root = document.documentElement();
    for (XmlNode ai = root.firstChild(); !ai.isNull(); ai = ai.nextSibling()) {
        if (ai.nodeName() != element::AI)
            continue;
        ++total;
        XmlNode team = ai.findChild(element::TEAM);
        const bool hasTeam = !team.isNull();
        if (x == 0) {
            if (!hasTeam || team.text() == QLatin1String("0")) {
                ai.child(element::TEAM).setText(c);
                ++changed;
            }
        } else if (x == kAll) {
            // Code 0 is stored by removing TEAM, not by writing "0".
            if (y == 0) {
                if (hasTeam)
                    ai.removeChild(team);
            } else {
                ai.child(element::TEAM).setText(c);
            }
        } else if (hasTeam && team.text() == xCode) {
            if (y == 0)
                ai.removeChild(team);
            else
                team.setText(c);
            ++changed;
        }
    }
    // With 12 AIs and y = 3, the violet counter becomes 12 and the other four 0. This uses total,
    // as changed is not counted in the kAll branch.
    if (x == kAll) {
        for (int code = 0; code < 5; ++code)
            if (QLabel *counter = counterOf(m_ais, code))
                counter->setText(code == y ? QString::number(total) : QStringLiteral("0"));
    } else {
        addToCounter(m_ais, x, -changed);
        addToCounter(m_ais, y, changed);
    }
    m_ais.ListView_AIsClick();
    accept();
}
