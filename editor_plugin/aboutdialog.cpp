/*
 * Runs the About window from opening to deletion. The constructor registers the window, lays out
 * the form and loads its pictures. A click on OK, Enter and a rejection such as Escape all end in
 * Command, which acts on the first request only, plays the sound for OK and has the window
 * destroyed.
 */
#include "editor_plugin/aboutdialog.h"

#include "editor_plugin/pluginwindows.h"
#include "ui_brennik_about.h"

#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>

namespace brennik {

namespace {

QPixmap LoadPicture(const char *path)
{
    // Through QImage: the picture is the window's own, not a shared cache entry.
    return QPixmap::fromImage(QImage(QString::fromLatin1(path)));
}

// The icon's three images; the label shows the one of 32 pixels.
constexpr const char *kIconImages[] = {":/brennik/icon_48.png", ":/brennik/icon_32.png", ":/brennik/icon_16.png"};

} // namespace

AboutDialog::AboutDialog(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::BrennikAbout>())
{
    TrackWindow(this);
    ui->setupUi(this);
    // PlaceInDialogUnits converts the form's geometry to pixels in place, so it must follow
    // setupUi and run once; a second pass would scale again.
    setFixedSize(PlaceInDialogUnits(this));

    releasedPicture = LoadPicture(":/brennik/about_released.bmp");
    pressedPicture = LoadPicture(":/brennik/about_pressed.bmp");
    ui->ok->SetPictures(&releasedPicture, &pressedPicture);
    connect(ui->ok, &QAbstractButton::clicked, this, [this] { Command(1); });

    QIcon images;
    for (const char *image : kIconImages)
        images.addFile(QString::fromLatin1(image));
    ui->icon->setPixmap(images.pixmap(QSize(32, 32)));

    ui->ok->setFocus();
    if (owner)
        move(owner->mapToGlobal(QPoint(0, 0)));
}

AboutDialog::~AboutDialog()
{
    UntrackWindow(this);
}

void AboutDialog::Command(int id)
{
    if (closing || (id != 1 && id != 2))
        return;
    closing = true;
    if (id == 1)
        PlayResourceSound(QStringLiteral(":/brennik/about.wav"));
    // Deletion is deferred because the button's click signal or a key handler may still be
    // running.
    DestroyPluginWindow(this, true);
}

void AboutDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter chooses the dialog's default command, OK.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Command(1);
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutDialog::reject()
{
    Command(2);
}

} // namespace brennik
