#pragma once
// Input filters shared by the edits of many forms. Each install function
// attaches a filter object to the control (owned by it) and may be called once
// per control.

#include <QChar>

class QLineEdit;
class QWidget;

// Names and notes: a typed character passes when its code is 32 to 122 and it
// is none of "&", "<" and ">"; backspace passes. "&" would be rewritten on the
// next open and "<" ">" would come back from the file as entities. Control
// characters (Ctrl+C, Ctrl+V, Ctrl+X, ...) are discarded; text pasted or
// dropped in some other way loses the characters that could not be typed.
bool nameCharacterPasses(QChar c);
void installNameFilter(QLineEdit *edit);

// Numbers: only "0" to "9" and backspace pass, with the same treatment of
// control characters and pasted text. Takes a QLineEdit or an editable
// QComboBox (editable before the call).
bool numberCharacterPasses(QChar c);
void installNumberFilter(QWidget *edit);

// When the focus leaves the edit for another control and the edit is empty,
// its text becomes "0". Takes a QLineEdit or an editable QComboBox.
void installEmptyToZero(QWidget *edit);

// Typing stops at maxLength characters; text set by code is not cut (which
// QLineEdit::setMaxLength would do).
void installTypedLengthLimit(QLineEdit *edit, int maxLength);

// The radius edits (objects, waypoint lists): a typed "," becomes "."; only
// digits, "." and backspace pass; typing stops at maxLength characters (0: no
// limit).
void installRadiusKeyFilter(QLineEdit *edit, int maxLength);
