#pragma once
// Input filters shared by the edits of many forms. A filter decides which
// typed characters an edit takes; the platform's editing keys (select all,
// copy, cut, paste, undo, Home/End, Shift+arrows, Delete, Backspace) stay the
// edit's own. A paste, whether by key, menu or middle button, and a composed
// text are filtered like typing, so a digits-only edit never holds a letter.
// Text set by code is left alone. Each install function configures the one
// filter object of the control (owned by it); they may be combined.

#include <QChar>

class QComboBox;
class QLineEdit;
class QWidget;

// Names and notes: a typed character passes when its code is 32 to 122 and it
// is none of "&", "<" and ">"; backspace passes. "&" would be rewritten on the
// next open and "<" ">" would come back from the file as entities.
bool nameCharacterPasses(QChar c);
void installNameFilter(QLineEdit *edit);

// Numbers: only "0" to "9" and backspace pass. Takes a QLineEdit or an
// editable QComboBox (editable before the call).
bool numberCharacterPasses(QChar c);
void installNumberFilter(QWidget *edit);

// When the focus leaves the edit for another control and the edit is empty,
// its text becomes "0". Takes a QLineEdit or an editable QComboBox.
void installEmptyToZero(QWidget *edit);

// Typing (and pasting) stops at maxLength characters; text set by code is not
// cut (which QLineEdit::setMaxLength would do).
void installTypedLengthLimit(QLineEdit *edit, int maxLength);

// The radius edits (objects, waypoint lists): a typed "," becomes "."; only
// digits, "." and backspace pass; typing stops at maxLength characters (0: no
// limit).
void installRadiusKeyFilter(QLineEdit *edit, int maxLength);

// An editable drop-down keeps the letter case of what was typed: its
// completion and the match to an item on Enter or on leaving compare letter
// case, so "go" typed beside an item "Go" stays "go". Call it after the
// drop-down became editable (a new edit brings a new completer).
void keepTypedLetterCase(QComboBox *combo);
