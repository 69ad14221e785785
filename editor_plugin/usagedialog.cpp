/*
 * Shows the usage text from the library's resources in a fixed-size window placed at the owner's
 * top left corner. The OK button and reject both lead to Close, which starts the destruction once;
 * the destructor takes the window off the list of live ones.
 */
#include "editor_plugin/usagedialog.h"

#include "editor_plugin/pluginwindows.h"
#include "ui_brennik_usage.h"

#include <QFile>
#include <QPushButton>
#include <QTextEdit>

namespace brennik {

UsageDialog::UsageDialog(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::BrennikUsage>())
{
    TrackWindow(this);
    ui->setupUi(this);
    setFixedSize(PlaceInDialogUnits(this));
    connect(ui->ok, &QPushButton::clicked, this, [this] { Close(); });

    // Light grey behind the text; pure red when the text is missing.
    QFile usage(QStringLiteral(":/brennik/usage.html"));
    QPalette colours = ui->usageText->palette();
    if (usage.open(QIODevice::ReadOnly)) {
        ui->usageText->setHtml(QString::fromUtf8(usage.readAll()));
        colours.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    } else {
        colours.setColor(QPalette::Base, QColor(0xFF, 0x00, 0x00));
    }
    ui->usageText->setPalette(colours);

    ui->ok->setFocus();
    if (owner)
        move(owner->mapToGlobal(QPoint(0, 0)));
}

UsageDialog::~UsageDialog()
{
    UntrackWindow(this);
}

void UsageDialog::Close()
{
    // A second click or Escape can arrive while the destruction is still waiting.
    if (closing)
        return;
    closing = true;
    // Passes true because Close is reached from the button's click and from reject, both inside
    // the dialog's own event handling.
    DestroyPluginWindow(this, true);
}

void UsageDialog::reject()
{
    Close();
}

} // namespace brennik
