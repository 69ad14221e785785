/*
 * Fills and runs the About box, whose contact part is built from a support address kept in the
 * settings. prepare() writes the texts and closes the contact part, so it has to run before the
 * box is shown. supportAddress() decides whether a link or a hint about the missing setting
 * appears; a click on the link passes its bare address through mailLink() to the shell.
 */
#include "script_editor/aboutbox.h"

#include "script_editor/tform1.h"

#include "core/platform/registry.h"
#include "core/platform/shell.h"
#include "ui_quillet_about.h"

#include <QPushButton>
#include <QStyle>

namespace quillet {

namespace {

const QString QuilletKey = QStringLiteral("SOFTWARE\\Tollan\\Quillet");
const QString Greeting = QStringLiteral("Hello,");

} // namespace

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::QuilletAbout>())
{
    ui->setupUi(this);
    ui->Icon->setPixmap(QIcon(QStringLiteral(":/quillet/icon_48.png")).pixmap(48, 48));
    ui->FooterIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    // The button and the contact part are kept in step through this signal, whoever changes the
    // button.
    connect(ui->ExpandButton, &QToolButton::toggled, this, &TAboutBox::setExpanded);
    connect(ui->ExpandedText, &QLabel::linkActivated, this, &TAboutBox::AdvTaskDialog1DialogHyperlinkClick);
    connect(ui->Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

TAboutBox::~TAboutBox() = default;

// An unset, blank or refused value all come back as the empty string, which prepare() treats as no
// address. The value is rejected whole, not repaired.
QString TAboutBox::supportAddress()
{
    const QString address = ReadMachineString(QuilletKey, SupportAddressValue).trimmed();
    // A mail address only: nothing that would add to the link's query or
    // make it another kind of link.
    static const QString refused = QStringLiteral(" \t?&#/\\:<>\"%");
    if (!address.contains(QLatin1Char('@')))
        return QString();
    for (const QChar c : address)
        if (refused.contains(c) || c.unicode() < 0x20)
            return QString();
    return address;
}

// The target is the bare address from the link, so the scheme is added here. The %0A in the body
// is an encoded line break.
QString TAboutBox::mailLink(const QString &target)
{
    return QStringLiteral("mailto:") + target + QStringLiteral("?subject=") + ApplicationTitle
           + QStringLiteral("&body=") + Greeting + QStringLiteral(" follow problem:%0A%A0");
}

void TAboutBox::prepare()
{
    ui->Instruction->setText(ApplicationTitle + QStringLiteral("  V") + FileVersion);
    ui->Content->setText(QStringLiteral("The script editor for the ZRC scripts of your maps.\n") + LegalCopyright);
    const QString address = supportAddress();
    if (address.isEmpty()) {
        ui->ExpandedText->setText(
            QStringLiteral("E-Mail: no support address is set. Write it into the program setting \"%1\" of "
                           "HKEY_LOCAL_MACHINE\\%2.")
                .arg(SupportAddressValue, QuilletKey)
                .toHtmlEscaped());
    } else {
        ui->ExpandedText->setText(QStringLiteral("<a href=\"%1\">E-Mail</a>").arg(address.toHtmlEscaped()));
    }
    // Reopening the box after another prepare() starts with the contact part closed, whatever its
    // last state was.
    setExpanded(false);
}

void TAboutBox::setExpanded(bool expanded)
{
    // A change here emits toggled and calls this method again with the same value; that inner call
    // changes nothing on the button, so it ends there.
    ui->ExpandButton->setChecked(expanded);
    ui->ExpandButton->setText(expanded ? QStringLiteral("click to hide") : QStringLiteral("Contact"));
    ui->ExpandButton->setArrowType(expanded ? Qt::UpArrow : Qt::DownArrow);
    ui->ExpandedText->setVisible(expanded);
}

void TAboutBox::AdvTaskDialog1DialogHyperlinkClick(const QString &target)
{
    // What the mail program makes of it is not ours to check.
    Shell::instance().openDocument(mailLink(target));
}

} // namespace quillet
