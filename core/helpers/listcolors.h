#pragma once
// The colours the lists use to mark their view, and the list's colour as the
// views read it back.

#include <QColor>
#include <QPalette>
#include <QTreeWidget>

inline const QColor clMoneyGreen(0xC0, 0xDC, 0xC0);
inline const QColor clSkyBlue(0xA6, 0xCA, 0xF0);
inline const QColor clRed(0xFF, 0x00, 0x00);
inline const QColor clBlack(0x00, 0x00, 0x00);
inline const QColor clCream(0xFF, 0xFB, 0xF0);

inline void setListColor(QTreeWidget *list, const QColor &color)
{
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, color);
    list->setPalette(palette);
}

inline QColor listColor(const QTreeWidget *list)
{
    return list->palette().color(QPalette::Base);
}

// A label's or check box's font colour.
inline void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

inline QColor textColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::WindowText);
}

// A check box's own background colour.
inline void setBackgroundColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Button, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

inline QColor backgroundColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::Window);
}
