#pragma once
// What the plug-in's three windows share: their owner, dialog-unit geometry,
// the single-byte texts of the editor, the sound of the About box, and the
// list of live windows that lets the library unload cleanly.

#include "editor_plugin/morlextension.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QDialog;
class QWidget;

namespace brennik {

// The editor's window behind a handle from GetParentWindow (may be null).
QWidget *OwnerWidget(morl::WindowHandle handle);

// Dialog units to pixels: a quarter of the font's average character width
// across, an eighth of its height down, as dialog templates measure.
QRect DialogRect(const QFont &font, int x, int y, int width, int height);

// The plug-in's forms give places and sizes in dialog units, as dialog
// templates do. Turns the widget's size and its direct children's places
// into pixels for the widget's font; returns the widget's new size.
QSize PlaceInDialogUnits(QWidget *widget);

// Palette names are Windows-1252 texts.
QString FromSingleByte(const char *text);

// Every plug-in window registers itself while it lives, so that unloading
// the library destroys what is still open before the code behind it goes.
void TrackWindow(QDialog *window);
void UntrackWindow(QDialog *window);

// Hides a plug-in window and destroys it; from inside one of its own event
// handlers the destruction waits for the event loop.
void DestroyPluginWindow(QDialog *window, bool insideOwnHandler);

// Plays a wave carried in the library's resources in the background; when
// it cannot be played the platform's default sound stands in.
void PlayResourceSound(const QString &resourcePath);

} // namespace brennik
