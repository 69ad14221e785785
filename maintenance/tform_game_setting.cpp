/*
 * Carries the game's configuration between its file and the form's controls, driven by the table
 * of rules from gamecfg. Controls() collects the values by object name and SetControls() puts them
 * back, both choosing the widget class from the rule's kind. Each program-made show loads the file
 * through that pair, and Save1Click hands a fresh collection to the writer. m_heldTexts links the
 * two directions: SetControls fills it with the texts as read, and Controls returns those for
 * controls whose text has not changed since.
 */
#include "maintenance/tform_game_setting.h"

#include "core/helpers/inputfilters.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "ui_game_setting.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSlider>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>

#include <optional>

TForm_Game_setting *Form_Game_setting = nullptr;

using gamecfg::RuleKind;

namespace {

// Gives null when no child has both this name and this class. The callers use the result without a
// test, so a rule's names must exist in the form, each with the widget class its kind implies.
template <typename T> T *control(const QWidget *form, const QString &name)
{
    return form->findChild<T *>(name);
}

} // namespace

TForm_Game_setting::TForm_Game_setting(OpenProject &project, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::GameSetting>()), m_project(project)
{
    Form_Game_setting = this;
    ui->setupUi(this);
    // A plain dialog has no place for a menu bar; the layout sets it above the contents and
    // reserves its height.
    layout()->setMenuBar(ui->MainMenu1);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    FormCreate();
    // A tool window keeps the size it is drawn at.
    fixWindowSize(this);
}

TForm_Game_setting::~TForm_Game_setting()
{
    if (Form_Game_setting == this)
        Form_Game_setting = nullptr;
}

void TForm_Game_setting::FormCreate()
{
    connect(ui->Save1, &QAction::triggered, this, [this] { Save1Click(); });
    connect(ui->Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
    // The sliders' handlers run only when the position really changes.
    connect(ui->TrackBar_brightnees, &QSlider::valueChanged, this, [this] { TrackBar_brightneesChange(); });
    for (const gamecfg::ConfigRule &rule : gamecfg::configRules()) {
        if (rule.kind == RuleKind::Volume) {
            QSlider *slider = control<QSlider>(this, rule.control);
            QLabel *label = control<QLabel>(this, rule.label);
            // The label is the connection's context object, so the link ends if the label is
            // destroyed. Each volume rule gets its own pair of slider and label.
            connect(slider, &QSlider::valueChanged, label,
                    [label](int position) { label->setText(QString::number(position)); });
        }
        if (rule.digitsOnly)
            installNumberFilter(control<QLineEdit>(this, rule.control));
    }
    keepTypedLetterCase(ui->ComboBox_Rate);
}

void TForm_Game_setting::TrackBar_brightneesChange()
{
    ui->Label_hell->setText(gamecfg::gammaText(ui->TrackBar_brightnees->value()));
}

// The result is a copy, so later changes in the form do not reach it. It serves both as the data
// to save and as the starting values for a load.
gamecfg::ConfigControls TForm_Game_setting::Controls() const
{
    gamecfg::ConfigControls controls;
    // A list is stored by its position, not its text; without a selection that is -1.
    const auto list = [&](const QString &name) {
        controls.numbers[name] = control<QComboBox>(this, name)->currentIndex();
    };
    for (const gamecfg::ConfigRule &rule : gamecfg::configRules()) {
        switch (rule.kind) {
        case RuleKind::Index:
        case RuleKind::QuotedIndex:
        case RuleKind::Spectators: list(rule.control); break;
        case RuleKind::Text:
        case RuleKind::QuotedText:
            controls.texts[rule.control] = heldOr(rule.control, control<QLineEdit>(this, rule.control)->text());
            break;
        case RuleKind::ListText:
            controls.texts[rule.control] = heldOr(rule.control, control<QComboBox>(this, rule.control)->currentText());
            break;
        case RuleKind::Volume:
        case RuleKind::Gamma:
            controls.numbers[rule.control] = control<QSlider>(this, rule.control)->value();
            // The label's text travels with the slider's position, because after a load it may
            // show the text as read, which the position alone could not give back.
            controls.texts[rule.label] = control<QLabel>(this, rule.label)->text();
            break;
        // This one rule stands for a whole group of lists, so the names come from attributeLists()
        // and not from the rule.
        case RuleKind::Attributes:
            for (const gamecfg::AttributeList &attribute : gamecfg::attributeLists())
                list(attribute.control);
            break;
        case RuleKind::Caption: controls.texts[rule.control] = control<QGroupBox>(this, rule.control)->title(); break;
        }
    }
    return controls;
}

// Suppose the file held 40 characters and the edit can take 32: "read" has 40, "shown" has 32.
// While the edit still shows those 32, the full 40 are returned. After an edit the texts differ
// and the typed one is returned; typing the old text back brings the 40 again.
QString TForm_Game_setting::heldOr(const QString &control, const QString &shown) const
{
    const auto held = m_heldTexts.constFind(control);
    return held != m_heldTexts.cend() && held->shown == shown ? held->read : shown;
}

void TForm_Game_setting::SetControls(const gamecfg::ConfigControls &controls)
{
    // A name missing from the values leaves its control as it is, so a partial set can be applied.
    const auto list = [&](const QString &name) {
        if (controls.numbers.contains(name))
            control<QComboBox>(this, name)->setCurrentIndex(controls.numbers.value(name));
    };
    // The optional keeps "not given" apart from "given but empty": an empty text clears the
    // control, a missing one does not touch it.
    const auto text = [&](const QString &name) -> std::optional<QString> {
        if (!controls.texts.contains(name))
            return std::nullopt;
        return controls.texts.value(name);
    };
    for (const gamecfg::ConfigRule &rule : gamecfg::configRules()) {
        switch (rule.kind) {
        case RuleKind::Index:
        case RuleKind::QuotedIndex:
        case RuleKind::Spectators: list(rule.control); break;
        case RuleKind::Text:
        case RuleKind::QuotedText:
            if (const auto value = text(rule.control)) {
                QLineEdit *edit = control<QLineEdit>(this, rule.control);
                edit->setText(*value);
                // The shown text is read back after setText because the edit may have shortened
                // it. Storing the value itself as "shown" would make a cut text look edited.
                m_heldTexts[rule.control] = {*value, edit->text()};
            }
            break;
        case RuleKind::ListText:
            if (const auto value = text(rule.control)) {
                QComboBox *list = control<QComboBox>(this, rule.control);
                // A combo box that is not editable ignores a text it has no entry for, so what it
                // shows afterwards can differ from the value. Both are recorded, as for the edits.
                list->setCurrentText(*value);
                m_heldTexts[rule.control] = {*value, list->currentText()};
            }
            break;
        case RuleKind::Volume:
        case RuleKind::Gamma:
            // The slider first: its change handler renders the label, which
            // then shows the text as read.
            if (controls.numbers.contains(rule.control))
                control<QSlider>(this, rule.control)->setValue(controls.numbers.value(rule.control));
            if (const auto value = text(rule.label))
                control<QLabel>(this, rule.label)->setText(*value);
            break;
        case RuleKind::Attributes:
            for (const gamecfg::AttributeList &attribute : gamecfg::attributeLists())
                list(attribute.control);
            break;
        case RuleKind::Caption:
            if (const auto value = text(rule.control))
                control<QGroupBox>(this, rule.control)->setTitle(*value);
            break;
        }
    }
}

void TForm_Game_setting::FormShow()
{
    QString error;
    bool read = false;
    {
        WaitCursor wait;
        ui->PageControl1->setCurrentIndex(0);
        // The loader works on a copy of the present values, and the form is written only after a
        // successful read, so a failed one leaves the controls alone. Controls() already gives
        // held texts in full, so a text the loader does not replace comes back uncut.
        gamecfg::ConfigControls controls = Controls();
        read = gamecfg::loadGameConfig(gamecfg::gameConfigPath(m_project.gameFolder()), controls, &error);
        if (read)
            SetControls(controls);
    }
    if (!read)
        Dialogs::instance().messageBox(error, windowTitle(), dlg::Buttons::Ok, dlg::Icon::Error);
}

void TForm_Game_setting::Save1Click()
{
    QString error;
    bool saved = false;
    {
        WaitCursor wait;
        // Saving changes neither the controls nor the held texts, so after a failure the same
        // values can be saved again.
        saved = gamecfg::saveGameConfig(gamecfg::gameConfigPath(m_project.gameFolder()), Controls(), &error);
    }
    if (saved)
        Dialogs::instance().showMessage(QStringLiteral("Configuration saved !"));
    else
        Dialogs::instance().messageBox(QStringLiteral("The game configuration was not saved !\n") + error,
                                       windowTitle(), dlg::Buttons::Ok, dlg::Icon::Error);
}

void TForm_Game_setting::Exit1Click()
{
    close();
}

void TForm_Game_setting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as restoring the minimized window, must not reload the file over
    // edits not yet saved.
    if (!event->spontaneous())
        FormShow();
}

bool TForm_Game_setting::event(QEvent *event)
{
    // The hint of the control under the mouse goes to the status bar, as a
    // main window's would.
    if (event->type() == QEvent::StatusTip) {
        // When the mouse leaves a control the tip arrives empty, which clears the bar. Returning
        // true ends the event here, so it does not travel on to the parent.
        ui->StatusBar1->showMessage(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}
